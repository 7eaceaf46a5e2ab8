// DefinitionOutline: where a source file's definitions and methods stand,
// line by line.
//
// The walk reads the file as the definition parser does (first words of
// lines, a word matching a keyword it begins, with letter case), so an
// object, interface or member it finds is exactly one the database holds
// for the file, in the same order:
// - "Object" name ...: an object, its body up to the line whose first word
//   matches "ObjectEnd" (a line starting with "Object" ends it too); members
//   on lines starting with StaticMethod, RedefineMethod, DynamicMethod,
//   InterfaceMethod, StaticAbstract, DynamicAbstract (methods) or
//   DefineVariable, RedefineVariable (variables), tested in this order;
// - "BEGIN_INTERFACE" name ...: an interface up to "END_INTERFACE", its
//   members on "STDMETHOD" lines;
// and as the method checks do, on any line:
// - "Method" Owner.Method ...: a method block up to the next line whose
//   first word matches "MethodEnd", or else up to the line before the next
//   header or the last line; its name as the checks' reports write it.
// Headers and members without a name are passed over.
//
// Lines are 0-based; columns count UTF-16 code units of the line's bytes
// (text_document.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "checks/source_scanner.h"
#include "lsp/text_document.h"

namespace morvane::lsp {

enum class BlockKind { Object, Interface, Method };
enum class MemberKind { Method, Variable, InterfaceMethod };

struct NameSpan {
  std::uint32_t line = 0;
  std::uint32_t start = 0;  // UTF-16 columns of the name on its line
  std::uint32_t end = 0;
};

inline Range NameRange(const NameSpan& where) { return {{where.line, where.start}, {where.line, where.end}}; }

struct OutlineMember {
  MemberKind kind;
  std::string name;
  NameSpan where;
  std::uint32_t lineEnd = 0;  // the member line's length
};

struct OutlineBlock {
  BlockKind kind;
  std::string name;
  NameSpan where;            // the name on the header line
  std::uint32_t endLine = 0;  // the block's last line
  std::uint32_t endColumn = 0;  // the length of that line
  std::vector<OutlineMember> members;
};

struct DefinitionOutline {
  std::vector<OutlineBlock> blocks;  // in the order of their header lines
};

// Walks what the scanner reads, from its next line to the end.
DefinitionOutline OutlineOf(checks::SourceScanner& scanner);

}  // namespace morvane::lsp
