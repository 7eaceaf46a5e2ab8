// CompletionListPainter: subclasses the stand-in host's frame window the
// way the add-in's frame procedure does, so that the completion list box's
// entries are drawn by DrawCompletionItem with a given icon list; the host's
// own frame procedure then no longer sees WM_DRAWITEM for list boxes.  The
// frame's previous procedure comes back at scope end.  One at a time.
//
// FillCompletionList puts one entry per completion icon into a list box
// (names that suit the kinds, and a last entry without icon), each with its
// record as item data.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "host/standin_host.h"
#include "ui/completion_item.h"

namespace morvane::ui_test {

class CompletionListPainter {
 public:
  CompletionListPainter(standin::StandinHost& host, const ui::IconList& icons) : frame_(host.FrameWindow()) {
    current_ = this;
    icons_ = &icons;
    mdiClient_ = host.Handles().mdiClient;
    previous_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CompletionListPainter::FrameProc)));
  }
  CompletionListPainter(const CompletionListPainter&) = delete;
  CompletionListPainter& operator=(const CompletionListPainter&) = delete;
  ~CompletionListPainter() {
    ::SetWindowLongPtrA(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    current_ = nullptr;
  }

  int EntriesDrawn() const noexcept { return entriesDrawn_; }

 private:
  static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CompletionListPainter* self = current_;
    if (message == WM_DRAWITEM && self != nullptr &&
        ui::DrawCompletionItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), self->icons_)) {
      ++self->entriesDrawn_;
      return ::DefFrameProcA(window, self->mdiClient_, message, wParam, lParam);
    }
    return ::CallWindowProcA(self->previous_, window, message, wParam, lParam);
  }

  static inline CompletionListPainter* current_ = nullptr;
  HWND frame_;
  HWND mdiClient_ = nullptr;
  const ui::IconList* icons_ = nullptr;
  WNDPROC previous_ = nullptr;
  int entriesDrawn_ = 0;
};

// What the list's item data points at: a record that begins with its
// IconIndex.
struct ListRecord {
  std::int32_t iconIndex;
  const char* name;
};

inline constexpr std::array<ListRecord, 14> kListRecords = {{
    {0, "Rectangle"},
    {1, "IDrawable"},
    {2, "Init"},
    {3, "Draw"},
    {4, "Paint"},
    {5, "Store"},
    {6, "dWidth"},
    {7, "Move"},
    {8, "Show"},
    {9, "Invalidate"},
    {10, "Load"},
    {11, "dX"},
    {12, "dColour"},
    {-1, "Kind unknown"},
}};

inline void FillCompletionList(HWND listBox) {
  ::SendMessageA(listBox, LB_RESETCONTENT, 0, 0);
  for (const ListRecord& record : kListRecords) {
    const LRESULT entry = ::SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(record.name));
    ::SendMessageA(listBox, LB_SETITEMDATA, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(&record));
  }
}

}  // namespace morvane::ui_test
