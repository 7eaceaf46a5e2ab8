'use strict';
// Waiting on a condition instead of sleeping.

// Calls check() until it answers something other than undefined, null or
// false, and answers that; after timeoutMs it throws, naming what was
// awaited and, when given, what describe() says about the state then.
async function waitFor(what, check, { timeoutMs = 15000, intervalMs = 50, describe } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value !== undefined && value !== null && value !== false) return value;
    if (Date.now() > deadline) break;
    await new Promise((resolve) => setTimeout(resolve, intervalMs));
  }
  const state = describe ? `; ${await describe()}` : '';
  throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}${state}`);
}

module.exports = { waitFor };
