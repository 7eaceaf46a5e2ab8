#include "completion/memory_list_box.h"

#include <algorithm>
#include <cstring>

namespace morvane::completion {

namespace {

// Bytes outside a to z pass unchanged whatever the locale, so accented letters match only
// themselves.
char FoldCase(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

}  // namespace

void MemoryListBox::Reset() {
  entries_.clear();
  selection_ = kError;
  caret_ = 0;
  ++resets_;
  changedSinceShownOrHidden_ = true;
}

std::int32_t MemoryListBox::AddString(std::string_view text) {
  changedSinceShownOrHidden_ = true;
  if (entries_.size() >= capacity_) return kError;
  entries_.push_back(Entry{std::string(text), nullptr});
  return static_cast<std::int32_t>(entries_.size() - 1);
}

void MemoryListBox::SetItemData(std::int32_t index, const void* record) {
  if (Valid(index)) entries_[static_cast<std::size_t>(index)].data = record;
}

const void* MemoryListBox::ItemData(std::int32_t index) {
  return Valid(index) ? entries_[static_cast<std::size_t>(index)].data : nullptr;
}

std::int32_t MemoryListBox::FindStringExact(std::string_view text) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (EqualNoCase(entries_[i].text, text)) return static_cast<std::int32_t>(i);
  }
  return kError;
}

void MemoryListBox::SetSelection(std::int32_t index) {
  selection_ = Valid(index) ? index : kError;
  if (selection_ != kError) caret_ = selection_;
}

std::int32_t MemoryListBox::TextLength(std::int32_t index) {
  return Valid(index) ? static_cast<std::int32_t>(entries_[static_cast<std::size_t>(index)].text.size()) : kError;
}

std::int32_t MemoryListBox::GetText(std::int32_t index, std::span<char> destination) {
  if (!Valid(index) || destination.empty()) return kError;
  const std::string& text = entries_[static_cast<std::size_t>(index)].text;
  // One byte is kept for the terminator: "Format" into five bytes gives "Form" and returns 4. The
  // check for an empty destination above keeps this subtraction from wrapping.
  const std::size_t n = std::min(text.size(), destination.size() - 1);
  std::memcpy(destination.data(), text.data(), n);
  destination[n] = '\0';
  return static_cast<std::int32_t>(n);
}

void MemoryListBox::ShowAtCaret() {
  visible_ = true;
  changedSinceShownOrHidden_ = false;
  ++shows_;
}

void MemoryListBox::PostKeyDown(std::uint32_t virtualKey, std::uint32_t) {
  if (entries_.empty()) return;
  const auto last = static_cast<std::int32_t>(entries_.size() - 1);
  const std::int32_t from = selection_ == kError ? 0 : selection_;
  switch (virtualKey) {
    case virtual_key::kDown: selection_ = selection_ == kError ? 0 : std::min(from + 1, last); break;
    case virtual_key::kUp: selection_ = selection_ == kError ? 0 : std::max(from - 1, 0); break;
    case virtual_key::kPageDown: selection_ = std::min(from + kPageStep, last); break;
    case virtual_key::kPageUp: selection_ = std::max(from - kPageStep, 0); break;
    default: break;
  }
  if (selection_ != kError) caret_ = selection_;
}

void MemoryArgumentTip::Show(const ArgumentTipText& tip) {
  visible_ = true;
  arguments_.assign(tip.arguments);
  last_ = tip;
  // The copied view still refers to the caller's text, so it is pointed at the member copy, which
  // outlives the call.
  last_.arguments = arguments_;
}

// The highlight's end is exclusive: "a, b" with 3 to 4 shows "a, [[b]]". Offsets must lie within
// the text, as substr throws for a start beyond it.
std::string MemoryArgumentTip::Display() const {
  if (!last_.highlighted) return arguments_;
  std::string shown = arguments_.substr(0, last_.highlightStart);
  shown += "[[";
  shown += arguments_.substr(last_.highlightStart, last_.highlightEnd - last_.highlightStart);
  shown += "]]";
  shown += arguments_.substr(last_.highlightEnd);
  return shown;
}

}  // namespace morvane::completion
