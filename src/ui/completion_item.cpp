#include "ui/completion_item.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace morvane::ui {
namespace {

// Saves a device context's state and puts it back at scope end.
class SavedDcState {
 public:
  explicit SavedDcState(HDC dc) noexcept : dc_(dc), saved_(::SaveDC(dc)) {}
  SavedDcState(const SavedDcState&) = delete;
  SavedDcState& operator=(const SavedDcState&) = delete;
  ~SavedDcState() {
    if (saved_ != 0) ::RestoreDC(dc_, saved_);
  }

 private:
  HDC dc_;
  int saved_;
};

// The IconIndex at the start of the record the item data points at; -1
// for no record.
std::int32_t IconIndexOf(ULONG_PTR itemData) noexcept {
  if (itemData == 0 || itemData == static_cast<ULONG_PTR>(LB_ERR)) return -1;
  std::int32_t index = -1;
  std::memcpy(&index, reinterpret_cast<const void*>(itemData), sizeof index);
  return index;
}

// The entry's text, cut to its first kCompletionTextLimit characters.
std::string EntryText(HWND listBox, UINT entry) {
  const LRESULT length = ::SendMessageA(listBox, LB_GETTEXTLEN, entry, 0);
  if (length == LB_ERR || length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied = ::SendMessageA(listBox, LB_GETTEXT, entry, reinterpret_cast<LPARAM>(text.data()));
  if (copied == LB_ERR || copied < 0) return {};
  text.resize(std::min<std::size_t>(static_cast<std::size_t>(copied), kCompletionTextLimit));
  return text;
}

// The entry painted with its icon from icons (an IconList or an IconStrip,
// which draw the same pixels).
template <typename Icons>
bool DrawEntry(const DRAWITEMSTRUCT& item, const Icons* icons) {
  if (item.CtlType != ODT_LISTBOX) return false;
  if (item.itemID == static_cast<UINT>(-1)) return true;  // an empty list: nothing to paint
  const SavedDcState restore(item.hDC);
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  ::SetBkColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  ::SetBkMode(item.hDC, TRANSPARENT);

  const std::int32_t iconIndex = IconIndexOf(item.itemData);
  if (icons != nullptr && iconIndex >= 0 && iconIndex < icons->Count()) {
    icons->Draw(iconIndex, item.hDC, item.rcItem.left, item.rcItem.top);
  }

  RECT textArea = item.rcItem;
  textArea.left = kCompletionTextLeft;
  const std::string text = EntryText(item.hwndItem, item.itemID);
  ::ExtTextOutA(item.hDC, kCompletionTextX, item.rcItem.top, ETO_OPAQUE, &textArea, text.data(),
                static_cast<UINT>(text.size()), nullptr);
  return true;
}

}  // namespace

bool DrawCompletionItem(const DRAWITEMSTRUCT& item, const IconList* icons) { return DrawEntry(item, icons); }

bool DrawCompletionItem(const DRAWITEMSTRUCT& item, const IconStrip& icons) { return DrawEntry(item, &icons); }

}  // namespace morvane::ui
