// The backward scan for the object of a register or of the method.
#include <gtest/gtest.h>

#include <string>

#include "completion/memory_editor.h"
#include "completion/source_context.h"

namespace morvane::completion {
namespace {

struct Found {
  ScanOutcome outcome;
  std::string name;
  bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& found) {
  return out << static_cast<int>(found.outcome) << " '" << found.name << "'";
}

// The source's last line is the caret's; the scan reads the lines above it.
Found SetObjectOf(std::string_view source, std::string_view registerText) {
  MemoryEditor editor(source);
  checks::SourceScanner scanner(nullptr, editor);
  BoundedText name;
  const ScanOutcome outcome = SetObjectType(scanner, editor.LineCount() - 1, registerText, name);
  return {outcome, outcome == ScanOutcome::Found ? std::string(name.View()) : std::string()};
}

Found MethodObjectOf(std::string_view source) {
  MemoryEditor editor(source);
  checks::SourceScanner scanner(nullptr, editor);
  BoundedText name;
  const ScanOutcome outcome = EnclosingMethodObject(scanner, editor.LineCount() - 1, name);
  return {outcome, outcome == ScanOutcome::Found ? std::string(name.View()) : std::string()};
}

constexpr auto kFound = ScanOutcome::Found;
constexpr auto kNotFound = ScanOutcome::NotFound;

TEST(SetObjectTypeTest, TheNearestSetObjectOfTheRegisterBelowTheMethodHeader) {
  struct Row {
    const char* source;
    const char* registerText;
    Found found;
  };
  const Row rows[] = {
      {"Method A.B\n SetObject esi, Point\n\n", "esi.", {kFound, "Point"}},
      {"Method A.B\n SetObject esi, Point\n SetObject esi, Ring\n\n", "esi.", {kFound, "Ring"}},
      {"Method A.B\n SetObject edi, Point\n\n", "esi.", {kNotFound, ""}},
      // Only the Method header's own SetObject lines count.
      {"SetObject esi, Point\nMethod A.B\n mov eax, 1\n\n", "esi].", {kNotFound, ""}},
      // The register is compared over the SetObject word's length.
      {"Method A.B\n SetObject es, Point\n\n", "esi].", {kFound, "Point"}},
      {"Method A.B\n SetObject esix, Point\n\n", "esi", {kNotFound, ""}},
      // Without a type: the object of the Method header above.
      {"Method Obj.Run, uses esi\n SetObject esi\n\n", "esi.", {kFound, "Obj"}},
      {" SetObject esi\n\n", "esi.", {kNotFound, ""}},
      {"Method\n SetObject esi\n\n", "esi.", {kNotFound, ""}},
      // Keywords match by their leading part, with letter case.
      {"Meth A.B\n SetObj esi, Point\n\n", "esi.", {kFound, "Point"}},
      {"Method A.B\n setobject esi, Point\n\n", "esi.", {kNotFound, ""}},
      {"Method A.B\n SetObjects esi, Point\n\n", "esi.", {kNotFound, ""}},
      // A first word without characters is no keyword; an empty second word
      // names no register.
      {"Method A.B\n SetObject esi, Point\n .if eax\n [esi].x\n\n", "esi.", {kFound, "Point"}},
      {"Method A.B\n SetObject ((esi, Point\n\n", "esi.", {kNotFound, ""}},
      // The bracket ends SetObject, so esi is its second word; the third is
      // the empty word at the comma after "]": an empty name.
      {"Method A.B\n SetObject [esi], Point\n\n", "esi.", {kFound, ""}},
      {"\n", "esi.", {kNotFound, ""}},
  };
  for (const Row& row : rows) EXPECT_EQ(SetObjectOf(row.source, row.registerText), row.found) << row.source;
}

TEST(EnclosingMethodObjectTest, TheSecondWordOfTheNearestMethodLine) {
  EXPECT_EQ(MethodObjectOf("Method Point.Move, uses esi\n mov eax, 1\n\n"), (Found{kFound, "Point"}));
  EXPECT_EQ(MethodObjectOf("Method A.B\nMethodEnd\nMethod C.D\n\n"), (Found{kFound, "C"}));
  EXPECT_EQ(MethodObjectOf("Method\n\n"), (Found{ScanOutcome::NoName, ""}));
  EXPECT_EQ(MethodObjectOf("MethodEnd\n\n"), (Found{kNotFound, ""}));
  EXPECT_EQ(MethodObjectOf("\n"), (Found{kNotFound, ""}));
}

}  // namespace
}  // namespace morvane::completion
