// MethodReadings: what the fix engine reads of a text's methods besides
// their layout (method_layout.h): header lines (method_header.h), LOCAL
// lines' shapes (local_declaration.h) and the words of a method's lines
// (hidden_uses.h).  Each is read when first asked for and kept, however
// many fixes are planned and verified over the text.  The lines and the
// layout must outlive it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "fixes/hidden_uses.h"
#include "fixes/local_declaration.h"
#include "fixes/method_header.h"
#include "fixes/method_layout.h"

namespace morvane::fixes {

class MethodReadings {
 public:
  // layout: the lines' own.
  MethodReadings(std::span<const std::string_view> lines, const MethodLayout& layout) : lines_(lines), layout_(layout) {}
  MethodReadings(const MethodReadings&) = delete;
  MethodReadings& operator=(const MethodReadings&) = delete;

  std::span<const std::string_view> Lines() const noexcept { return lines_; }
  const MethodLayout& Layout() const noexcept { return layout_; }

  const MethodHeader& Header(std::uint32_t line);
  // declaration: one of the layout's.
  const std::optional<DeclarationShape>& Shape(const LocalDeclaration& declaration);
  // group: one of the layout's.
  const MethodWords& Words(const MethodGroup& group);

 private:
  std::span<const std::string_view> lines_;
  const MethodLayout& layout_;
  std::map<std::uint32_t, MethodHeader> headers_;
  std::map<const LocalDeclaration*, std::optional<DeclarationShape>> shapes_;
  std::map<const MethodGroup*, MethodWords> words_;
};

}  // namespace morvane::fixes
