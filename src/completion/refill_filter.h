// RefillFilter: the completion list box as the engine speaks to it, in front
// of the real one (the host's list box, or one in memory), passing a refill
// on only where it changes the entries.
//
// Every text change of a completion refills the list: Reset, then
// AddString and SetItemData for each entry.  Typing that narrows the prefix
// often lists exactly the entries shown already, and a refill costs the
// host's list box a repaint of its entries and its scroll bar.  So a refill
// is held back while it repeats, entry by entry (text and record), what the
// list box holds, provided the list box is as the last refill left it: as
// many entries, the records where they were, nothing selected, the same top
// and caret entries.  The refill ends at the next call of another kind:
// - one that repeated every entry changes nothing, unless an entry's icon
//   changed (the IconIndex at the start of its record): then the entries
//   are repainted;
// - one that fell short, or that listed another text, is passed on whole
//   from there: Reset, the entries repeated so far, then the rest as they
//   come.  So the list box always ends exactly as after the refill passed on
//   as it came.
// While entries are held back, FindStringExact is asked of the list box, and
// a match beyond them counts as none: the search answers the first match,
// and the entries held back are the list box's first ones.
//
// Calls outside a refill go through unchanged.  An entry the filter did not
// add (the host's own use of the list box) makes the next refill pass on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "completion/completion_list_box.h"

namespace morvane::completion {

class RefillFilter final : public CompletionListBox {
 public:
  explicit RefillFilter(CompletionListBox& target) noexcept : target_(target) {}

  void Reset() override;
  std::int32_t AddString(std::string_view text) override;
  void SetItemData(std::int32_t index, const void* record) override;
  const void* ItemData(std::int32_t index) override;
  std::int32_t FindStringExact(std::string_view text) override;
  std::int32_t Selection() override;
  void SetSelection(std::int32_t index) override;
  std::int32_t Count() override;
  std::int32_t TextLength(std::int32_t index) override;
  std::int32_t GetText(std::int32_t index, std::span<char> destination) override;
  std::int32_t TopIndex() override;
  std::int32_t CaretIndex() override;
  void RepaintEntries() override;
  bool IsVisible() override;
  void ShowAtCaret() override;
  void Hide() override;
  void PostKeyDown(std::uint32_t virtualKey, std::uint32_t keyData) override;

 private:
  enum class Refill { None, Held, PassedOn };
  struct Entry {
    std::string text;
    const void* record = nullptr;
    std::int32_t icon = -1;  // the record's IconIndex when last drawn
  };

  // Whether the list box is as the last refill passed on left it.
  bool AsLeft();
  // The held refill goes to the list box: Reset and the entries so far.
  void PassOn();
  // Ends a refill before a call of another kind.
  void Finish();
  // Takes the icons of the entries' records; true when any changed.
  bool TakeIcons();

  CompletionListBox& target_;
  std::vector<Entry> entries_;  // what the list box holds, as the filter put it there
  bool known_ = false;          // entries_ holds what the last refill left
  Refill refill_ = Refill::None;
  std::size_t held_ = 0;        // entries repeated so far in a held refill
  bool emptySinceReset_ = false;  // no entry the filter does not know of since its last Reset
  std::int32_t topAfter_ = 0;   // the list box's top and caret entries after that refill
  std::int32_t caretAfter_ = 0;
};

}  // namespace morvane::completion
