#include "completion/refill_filter.h"

#include <cstring>

namespace morvane::completion {

namespace {

// Every record begins with its IconIndex.
std::int32_t IconOf(const void* record) noexcept {
  std::int32_t icon = -1;
  if (record != nullptr) std::memcpy(&icon, record, sizeof icon);
  return icon;
}

}  // namespace

bool RefillFilter::TakeIcons() {
  bool changed = false;
  for (Entry& entry : entries_) {
    const std::int32_t icon = IconOf(entry.record);
    changed = changed || icon != entry.icon;
    entry.icon = icon;
  }
  return changed;
}

bool RefillFilter::AsLeft() {
  return known_ && target_.Count() == static_cast<std::int32_t>(entries_.size()) && target_.Selection() == kError &&
         target_.TopIndex() == topAfter_ && target_.CaretIndex() == caretAfter_;
}

void RefillFilter::Reset() {
  switch (refill_) {
    case Refill::Held: held_ = 0; return;  // starts over; the list box is unchanged
    case Refill::PassedOn:
      if (entries_.empty() && emptySinceReset_) return;  // emptied in this refill, nothing added since
      break;
    case Refill::None:
      if (AsLeft()) {
        refill_ = Refill::Held;
        held_ = 0;
        return;
      }
      refill_ = Refill::PassedOn;
      break;
  }
  target_.Reset();
  entries_.clear();
  emptySinceReset_ = true;
}

void RefillFilter::PassOn() {
  target_.Reset();
  emptySinceReset_ = true;
  for (std::size_t i = 0; i < held_; ++i) {
    const std::int32_t index = target_.AddString(entries_[i].text);
    if (index != kError) target_.SetItemData(index, entries_[i].record);
  }
  entries_.resize(held_);
  refill_ = Refill::PassedOn;
}

std::int32_t RefillFilter::AddString(std::string_view text) {
  if (refill_ == Refill::Held) {
    // The entry repeats the list box's next one, record and all (which is
    // also asked of the list box: another hand may have filled it).
    if (held_ < entries_.size() && entries_[held_].text == text &&
        target_.ItemData(static_cast<std::int32_t>(held_)) == entries_[held_].record) {
      return static_cast<std::int32_t>(held_++);
    }
    PassOn();
  }
  const std::int32_t index = target_.AddString(text);
  if (index == kError) return index;  // refused: the list box holds what it held
  if (refill_ == Refill::PassedOn && index == static_cast<std::int32_t>(entries_.size())) {
    entries_.push_back(Entry{std::string(text), nullptr});
  } else {
    known_ = false;  // an entry outside a refill, or one the list box put elsewhere
    emptySinceReset_ = false;
  }
  return index;
}

void RefillFilter::SetItemData(std::int32_t index, const void* record) {
  const bool ours = index >= 0 && static_cast<std::size_t>(index) < entries_.size();
  if (refill_ == Refill::Held && ours && entries_[static_cast<std::size_t>(index)].record == record) return;
  target_.SetItemData(index, record);
  if (ours) entries_[static_cast<std::size_t>(index)].record = record;
}

std::int32_t RefillFilter::FindStringExact(std::string_view text) {
  const std::int32_t found = target_.FindStringExact(text);
  if (refill_ == Refill::Held && found != kError && static_cast<std::size_t>(found) >= held_) return kError;
  return found;
}

void RefillFilter::Finish() {
  if (refill_ == Refill::Held) {
    if (held_ == entries_.size()) {
      refill_ = Refill::None;
      if (TakeIcons()) target_.RepaintEntries();
      return;
    }
    PassOn();
  }
  if (refill_ == Refill::PassedOn) {
    refill_ = Refill::None;
    known_ = target_.Count() == static_cast<std::int32_t>(entries_.size());
    TakeIcons();
    topAfter_ = target_.TopIndex();
    caretAfter_ = target_.CaretIndex();
  }
}

const void* RefillFilter::ItemData(std::int32_t index) {
  Finish();
  return target_.ItemData(index);
}

std::int32_t RefillFilter::Selection() {
  Finish();
  return target_.Selection();
}

void RefillFilter::SetSelection(std::int32_t index) {
  Finish();
  target_.SetSelection(index);
}

std::int32_t RefillFilter::Count() {
  Finish();
  return target_.Count();
}

std::int32_t RefillFilter::TextLength(std::int32_t index) {
  Finish();
  return target_.TextLength(index);
}

std::int32_t RefillFilter::GetText(std::int32_t index, std::span<char> destination) {
  Finish();
  return target_.GetText(index, destination);
}

std::int32_t RefillFilter::TopIndex() {
  Finish();
  return target_.TopIndex();
}

std::int32_t RefillFilter::CaretIndex() {
  Finish();
  return target_.CaretIndex();
}

void RefillFilter::RepaintEntries() {
  Finish();
  target_.RepaintEntries();
}

bool RefillFilter::IsVisible() {
  Finish();
  return target_.IsVisible();
}

void RefillFilter::ShowAtCaret() {
  Finish();
  target_.ShowAtCaret();
}

void RefillFilter::Hide() {
  Finish();
  target_.Hide();
}

void RefillFilter::PostKeyDown(std::uint32_t virtualKey, std::uint32_t keyData) {
  Finish();
  target_.PostKeyDown(virtualKey, keyData);
}

}  // namespace morvane::completion
