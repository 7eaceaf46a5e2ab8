// EditedViews: lines after edits (text_edit.h), as views.  A line that no
// edit touches is a view of the line it was; only the lines the edits
// change are held, so verifying a fix over a method's lines copies the
// header or LOCAL lines it edits and none of the others.  It takes and
// refuses the same edits as EditedLines, with the same texts.  The lines
// given must outlive it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fixes/text_edit.h"

namespace morvane::fixes {

class EditedViews {
 public:
  EditedViews() = default;
  // A copy's views would still show the original's changed lines.
  EditedViews(const EditedViews&) = delete;
  EditedViews& operator=(const EditedViews&) = delete;
  EditedViews(EditedViews&&) noexcept = default;
  EditedViews& operator=(EditedViews&&) noexcept = default;

  // The lines with the edits applied, whose positions count from firstLine
  // (the text the lines were taken from); false, and no lines, when an edit
  // lies outside the lines, its end comes before its start, or two overlap.
  bool Apply(std::span<const std::string_view> lines, std::span<const TextEdit> edits, std::uint32_t firstLine = 0);

  std::span<const std::string_view> Views() const noexcept { return views_; }

 private:
  std::vector<std::string_view> views_;
  // The changed lines.  Reserved before they are made: the views of them
  // stay valid.
  std::vector<std::string> held_;
};

}  // namespace morvane::fixes
