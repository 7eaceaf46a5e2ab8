/*
 * Walks the edited text line by line with a SourceScanner and collects class names, or the methods
 * of one class, from the first words of the lines. ReadDeclaredMethods tracks whether the scan is
 * inside the wanted class, and stores with each method a number from which its line can be found
 * again. ReadDeclarationArguments can then read that line from the editor and cut the arguments
 * out.
 */
#include "codegen/method_declarations.h"

#include <array>
#include <optional>

#include "checks/source_scanner.h"
#include "codegen/argument_types.h"

namespace morvane::codegen {
namespace {

using checks::MatchesKeyword;
using checks::MatchesKeywordNoCase;
using checks::SourceScanner;
using checks::SourceWord;

struct MethodKeyword {
  const char* keyword;
  std::uint32_t typeFlags;
};

// In the order they are tried: the first keyword that a word matches wins
// ("Static" is a StaticMethod).
constexpr std::array<MethodKeyword, 8> kMethodKeywords{{
    {"StaticMethod", DeclaredMethod::Flags(MethodType::Define, MethodBinding::Static)},
    {"DynamicMethod", DeclaredMethod::Flags(MethodType::Define, MethodBinding::Dynamic)},
    {"InterfaceMethod", DeclaredMethod::Flags(MethodType::Define, MethodBinding::Interface)},
    {"StaticAbstract", DeclaredMethod::Flags(MethodType::Abstract, MethodBinding::Static)},
    {"DynamicAbstract", DeclaredMethod::Flags(MethodType::Abstract, MethodBinding::Dynamic)},
    {"InterfaceAbstract", DeclaredMethod::Flags(MethodType::Abstract, MethodBinding::Interface)},
    {"ObsoleteMethod", DeclaredMethod::Flags(MethodType::Obsolete, MethodBinding::Static)},
    {"RedefineMethod", DeclaredMethod::Flags(MethodType::Redefine, MethodBinding::Static)},
}};

constexpr std::array<const char*, 3> kPassedOverKeywords{"Event", "DefineVariable", "RedefineVariable"};

// Table order settles short words: "Dynamic" gives DynamicMethod, while "DynamicA" goes on to
// DynamicAbstract.
std::optional<std::uint32_t> MethodKeywordFlags(const SourceWord& word) {
  for (const MethodKeyword& entry : kMethodKeywords) {
    if (MatchesKeywordNoCase(word, entry.keyword)) return entry.typeFlags;
  }
  return std::nullopt;
}

bool IsPassedOver(const SourceWord& word) {
  for (const char* keyword : kPassedOverKeywords) {
    if (MatchesKeywordNoCase(word, keyword)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> ReadObjectClasses(ObjectBase* owner, ports::EditorText& editor) {
  std::vector<std::string> classes;
  SourceScanner scanner(owner, editor);
  while (scanner.ReadNextLine()) {
    // Letter case counts here, unlike in ReadDeclaredMethods, so a line starting with "object"
    // adds no class.
    if (!MatchesKeyword(scanner.NextWord(), "Object")) continue;
    const SourceWord name = scanner.NextWord();
    if (name.HasText()) classes.emplace_back(name.View());
  }
  return classes;
}

std::vector<MethodDeclaration> ReadDeclaredMethods(ObjectBase* owner, ports::EditorText& editor,
                                                   std::string_view className) {
  std::vector<MethodDeclaration> methods;
  SourceScanner scanner(owner, editor);
  bool insideClass = false;
  // The count must rise for skipped lines too, so it stands in the loop header, where continue
  // still reaches it.
  for (std::uint32_t line = 0; scanner.ReadNextLine(); ++line) {
    const SourceWord first = scanner.NextWord();
    if (!first.HasText()) continue;
    if (MatchesKeywordNoCase(first, "Object")) {
      const SourceWord name = scanner.NextWord();
      // Another class's Object line only switches the flag off, so a later block of the wanted
      // class adds its methods too. The name must match in full and in letter case.
      insideClass = name.HasText() && name.View() == className;
    } else if (const std::optional<std::uint32_t> flags = MethodKeywordFlags(first)) {
      if (!insideClass) continue;
      const SourceWord name = scanner.NextWord();
      if (name.HasText()) methods.push_back({std::string(name.View()), DeclaredMethod{*flags, line + 1, 0}});
    } else if (!IsPassedOver(first) && insideClass) {
      break;  // the class's definition block is over
    }
  }
  return methods;
}

std::string DeclarationArguments(std::string_view declarationLine) {
  // The comment goes first, so its commas do not count: "StaticMethod A ; x, y" has no arguments.
  // Without ";" find gives npos and the whole line stays.
  std::string_view code = declarationLine.substr(0, declarationLine.find(';'));
  const std::size_t comma = code.find(',');
  if (comma == std::string_view::npos) return {};
  return std::string(TrimArgumentText(code.substr(comma + 1)));
}

// line is what DeclarationLine() returns, not the stored line field, which is one higher.
std::string ReadDeclarationArguments(ports::EditorText& editor, std::uint32_t line) {
  std::array<char, kDeclarationLineLimit> buffer{};
  const std::uint32_t length = editor.GetLine(line, buffer);
  return DeclarationArguments(std::string_view(buffer.data(), length));
}

}  // namespace morvane::codegen
