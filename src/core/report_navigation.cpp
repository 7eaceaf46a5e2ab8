// FrameworkAddIn: a double click on a line of a check report (notification
// 0x047F) opens the file the line names and puts the editor's caret at the
// start of the method's header line.  Any other line does nothing.  The
// handler is guarded and always answers 0.
//
// A report on a file never saved names it "(Untitled)".  That is no file
// name, so the host is not asked to open it: its editor is looked for among
// the open ones only.
#include <cstring>
#include <string>
#include <string_view>

#include "checks/report_line.h"
#include "core/framework_add_in.h"
#include "runtime/guarded_section.h"

namespace morvane::shell {
namespace {

constexpr WORD kLineRoom = 1023;

// The output window's line that holds the start of its selection, cut at
// 1023 characters.
std::string ClickedLine(HWND output) {
  DWORD start = 0;
  ::SendMessageA(output, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  const LRESULT line = ::SendMessageA(output, EM_LINEFROMCHAR, start, 0);
  char buffer[kLineRoom + 1] = {};
  std::memcpy(buffer, &kLineRoom, sizeof(kLineRoom));
  const auto copied = static_cast<std::size_t>(
      ::SendMessageA(output, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
  return std::string(buffer, copied < kLineRoom ? copied : kLineRoom);
}

}  // namespace

std::uint32_t FrameworkAddIn::OnReportDoubleClick(HWND window, WPARAM, LPARAM) {
  // Outside the guarded body, so that a fault still releases them.
  std::string line;
  std::string file;
  return RunGuarded(std::uint32_t{0}, [&] {
    line = ClickedLine(window);
    const auto location = checks::ParseReportLine(line);
    if (!location) return std::uint32_t{0};

    file.assign(location->file);
    if (file != kUntitledFileName) OpenFileInHost(file.c_str());
    const HWND editor = FindEditorControl(FindEditorByFile(file.c_str()));
    if (editor == nullptr || !location->line || *location->line == 0) return std::uint32_t{0};

    const LRESULT start = ::SendMessageA(editor, EM_LINEINDEX, *location->line - 1, 0);
    ::SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(start), start);
    ::SendMessageA(editor, EM_SCROLLCARET, 0, 0);
    ::SetFocus(editor);
    return std::uint32_t{0};
  });
}

}  // namespace morvane::shell
