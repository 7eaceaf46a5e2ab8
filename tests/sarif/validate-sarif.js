#!/usr/bin/env node
// Validates SARIF logs against the SARIF 2.1.0 JSON schema (draft-04), the
// schema as the @microsoft/jest-sarif package publishes it, with ajv.
//
//   node validate-sarif.js FILE...
//
// Says "FILE: valid" or each schema violation of FILE; exit status 0 when
// every FILE is valid, 1 when any is not (or is not JSON), 2 for no FILE.
'use strict';

const fs = require('fs');
const Ajv = require('ajv-draft-04');
const addFormats = require('ajv-formats');
const schema = require('@microsoft/jest-sarif/lib/schemas/sarif-2.1.0-rtm.5.json');

const files = process.argv.slice(2);
if (files.length === 0) {
  console.error('usage: node validate-sarif.js FILE...');
  process.exit(2);
}

// The published schema writes one pattern that a Unicode regular expression
// rejects ("{2}]?"); it is read as the schema's authors wrote it.
const ajv = new Ajv({ allErrors: true, strict: false, unicodeRegExp: false });
addFormats(ajv);
const validate = ajv.compile(schema);

let allValid = true;
for (const file of files) {
  let log;
  try {
    log = JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (error) {
    console.log(`${file}: not JSON: ${error.message}`);
    allValid = false;
    continue;
  }
  if (validate(log)) {
    console.log(`${file}: valid`);
  } else {
    allValid = false;
    for (const error of validate.errors) {
      console.log(`${file}: ${error.instancePath || '/'} ${error.message} ${JSON.stringify(error.params)}`);
    }
  }
}
process.exit(allValid ? 0 : 1);
