// MemoryListBox and MemoryArgumentTip: the list box and the tip in memory,
// for the simulator, the tests, the fuzz target and the benchmark.
//
// MemoryListBox behaves as the host's list box does for completion: entries
// in insertion order (no sorting), an exact search that is linear and folds
// ASCII letters only, no selection after Reset, and the navigation keys
// that the editor posts to it move the selection: Down and Up select entry
// 0 when nothing is selected, else the next or previous entry (stopping at
// the ends); Page Down and Page Up move 8 entries from the selection (or
// from entry 0), stopping at the ends.  Its caret entry is the selected one
// (0 after Reset), its top entry always 0.  A capacity may be set, beyond
// which it refuses entries (as a list box out of memory does).  It counts
// the Reset, RepaintEntries and ShowAtCaret calls, and tells whether its
// entries changed since it was last shown or hidden (the host's list box
// would not be drawing then).
//
// MemoryArgumentTip keeps what was shown last and whether it is visible.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "completion/argument_tip.h"
#include "completion/completion_list_box.h"

namespace morvane::completion {

// Virtual keys of the navigation keys.
namespace virtual_key {
inline constexpr std::uint32_t kPageUp = 0x21;    // VK_PRIOR
inline constexpr std::uint32_t kPageDown = 0x22;  // VK_NEXT
inline constexpr std::uint32_t kUp = 0x26;
inline constexpr std::uint32_t kDown = 0x28;
}  // namespace virtual_key

class MemoryListBox final : public CompletionListBox {
 public:
  static constexpr std::int32_t kPageStep = 8;

  struct Entry {
    std::string text;
    const void* data = nullptr;
  };

  void Reset() override;
  std::int32_t AddString(std::string_view text) override;
  void SetItemData(std::int32_t index, const void* record) override;
  const void* ItemData(std::int32_t index) override;
  std::int32_t FindStringExact(std::string_view text) override;
  std::int32_t Selection() override { return selection_; }
  void SetSelection(std::int32_t index) override;
  std::int32_t Count() override { return static_cast<std::int32_t>(entries_.size()); }
  std::int32_t TextLength(std::int32_t index) override;
  std::int32_t GetText(std::int32_t index, std::span<char> destination) override;
  std::int32_t TopIndex() override { return 0; }
  std::int32_t CaretIndex() override { return caret_; }
  void RepaintEntries() override { ++repaints_; }
  bool IsVisible() override { return visible_; }
  void ShowAtCaret() override;
  void Hide() override {
    visible_ = false;
    changedSinceShownOrHidden_ = false;
  }
  void PostKeyDown(std::uint32_t virtualKey, std::uint32_t keyData) override;

  // Refuse entries beyond this many.
  void SetCapacity(std::size_t capacity) { capacity_ = capacity; }
  const std::vector<Entry>& Entries() const { return entries_; }
  std::uint32_t ResetCount() const { return resets_; }
  std::uint32_t RepaintCount() const { return repaints_; }
  std::uint32_t ShowCount() const { return shows_; }
  bool ChangedSinceShownOrHidden() const { return changedSinceShownOrHidden_; }

 private:
  bool Valid(std::int32_t index) const { return index >= 0 && static_cast<std::size_t>(index) < entries_.size(); }

  std::vector<Entry> entries_;
  std::int32_t selection_ = kError;
  bool visible_ = false;
  std::size_t capacity_ = std::numeric_limits<std::size_t>::max();
  std::int32_t caret_ = 0;
  std::uint32_t resets_ = 0;
  std::uint32_t repaints_ = 0;
  std::uint32_t shows_ = 0;
  bool changedSinceShownOrHidden_ = false;
};

class MemoryArgumentTip final : public ArgumentTip {
 public:
  void Show(const ArgumentTipText& tip) override;
  void Hide() override { visible_ = false; }

  bool IsVisible() const { return visible_; }
  const std::string& Arguments() const { return arguments_; }
  const ArgumentTipText& Last() const { return last_; }
  // The text as shown, the highlighted argument between "[[" and "]]".
  std::string Display() const;

 private:
  bool visible_ = false;
  std::string arguments_;
  ArgumentTipText last_;  // its arguments view points into arguments_
};

}  // namespace morvane::completion
