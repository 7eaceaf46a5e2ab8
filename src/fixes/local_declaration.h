// DeclarationShape: the columns of a LOCAL declaration's names and commas,
// for the fix that removes names from it.
//
//   LOCAL hFile:HANDLE, buf[260]:BYTE, \     ; the first line
//         dCount:DWORD                       ; a continuation line
//
// Each line holds items separated by commas (a name, its type and size);
// every line but the last continues with a comma at its end, or a comma and
// a backslash.  The shape is read from the raw text and taken only when its
// names are exactly those the locals check reads from the same lines
// (method_layout.h); forms outside this one (quotes, an empty item, a
// backslash elsewhere, a continuation the check does not follow) give none.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "fixes/method_layout.h"
#include "fixes/text_edit.h"

namespace morvane::fixes {

struct DeclaredItem {
  std::uint32_t line = 0;
  ColumnSpan span;  // the item without the blanks around it
  std::string_view name;
};

struct DeclarationLine {
  std::uint32_t line = 0;
  std::size_t firstItem = 0;  // into the shape's items
  std::size_t itemCount = 0;
  bool continues = false;
  // The comma that continues the line, and the end of what marks the
  // continuation (after the comma, or after the backslash that follows it).
  std::uint32_t continuationBegin = 0;
  std::uint32_t continuationEnd = 0;
};

struct DeclarationShape {
  std::vector<DeclarationLine> lines;
  std::vector<DeclaredItem> items;
};

std::optional<DeclarationShape> ReadDeclarationShape(std::span<const std::string_view> lines,
                                                     const LocalDeclaration& declaration);

// The edits that remove the items for which removed(name) is true, each
// with its comma; the whole lines when no item is left.  What is left of a
// line stays as written.  Line i of the shape is lines[i] of the text.
template <typename Removed>
std::vector<TextEdit> RemoveDeclaredItems(std::span<const std::string_view> lines, const DeclarationShape& shape,
                                          Removed removed);

// The implementation behind the template: kept[i] tells whether item i stays.
std::vector<TextEdit> RemoveDeclaredItems(std::span<const std::string_view> lines, const DeclarationShape& shape,
                                          const std::vector<bool>& kept);

template <typename Removed>
std::vector<TextEdit> RemoveDeclaredItems(std::span<const std::string_view> lines, const DeclarationShape& shape,
                                          Removed removed) {
  std::vector<bool> kept;
  kept.reserve(shape.items.size());
  for (const DeclaredItem& item : shape.items) kept.push_back(!removed(item.name));
  return RemoveDeclaredItems(lines, shape, kept);
}

}  // namespace morvane::fixes
