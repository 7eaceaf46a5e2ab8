// MethodLayout: where the methods of a text are, as each of the two checks
// walks it, read in one pass.
//
// Both checks take a line whose first word matches "Method" for a header and
// one whose first word matches "MethodEnd" for the end; a header before the
// end of the method adds to it (a group of headers; its findings name the
// last one).  They differ in one thing: the locals check reads a LOCAL line
// of a method together with the lines that continue it (after a trailing
// comma, or a backslash after a comma), which the register check reads as
// lines of their own.  So the two walks may see different groups, and the
// layout holds both.
//
// Lines are 0-based.  A group that the text ends in has no end line: the
// checks do not report it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::fixes {

inline constexpr std::uint32_t kNoLine = 0xFFFFFFFFu;

// A LOCAL line and the lines that continue it, as the locals check reads them.
struct LocalDeclaration {
  std::uint32_t firstLine = 0;
  std::uint32_t lastLine = 0;
  // The names it declares, in line order, as the check takes them.
  std::vector<std::string> names;
};

struct MethodGroup {
  std::uint32_t firstLine = 0;  // the first header
  std::uint32_t lastHeader = 0;
  std::uint32_t endLine = kNoLine;
  std::vector<std::uint32_t> headers;
  std::vector<LocalDeclaration> declarations;  // the locals walk's groups only

  bool Ends() const noexcept { return endLine != kNoLine; }
  // The group's last line: its end, or the text's last line.
  std::uint32_t LastLine(std::uint32_t lineCount) const noexcept {
    return Ends() ? endLine : (lineCount == 0 ? 0 : lineCount - 1);
  }
};

struct MethodLayout {
  std::uint32_t lineCount = 0;
  std::vector<MethodGroup> registerGroups;
  std::vector<MethodGroup> localsGroups;
};

MethodLayout ReadMethodLayout(std::span<const std::string_view> lines);

// The group of groups whose last header is headerLine and that ends; null
// when there is none.
const MethodGroup* GroupOfHeader(std::span<const MethodGroup> groups, std::uint32_t headerLine) noexcept;

// The smallest line range around [first, last] that holds every group of
// both walks it meets whole: the checks read those lines alone as they read
// them inside the text, since the range starts at a header that no walk is
// inside a method before.
struct LineRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};
LineRange WholeGroupsAround(const MethodLayout& layout, LineRange lines) noexcept;

}  // namespace morvane::fixes
