// standin-host.exe: the stand-in host as a program.
//
//   standin-host.exe ADDIN.dll [--options N] [--project FILE]...
//                    [--command "Menu>Item>..."] [--dump-output N]
//                    [--stay-ms MS] [--dialog-ms MS] [--hidden]
//                    [--caret-line N] [--type KEYS] [--version-info] [FILE...]
//
// With --version-info it first writes the add-in DLL's version resource to
// standard output, one "NAME: VALUE" line each for FileVersion,
// ProductVersion and the fixed block's FixedFileVersion and
// FixedProductVersion (file_version_info.h).  Then it loads the add-in ("-" for none) with option word N (default 3), opens the
// project files and then the files, chooses the menu command (captions from
// the menu bar down, "&" marks and shortcut texts optional), writes output
// window N's text unchanged to standard output, and says "standin-host:
// ready" on standard error.  With --stay-ms it closes itself after MS
// milliseconds (0: at once); without, it runs until its window is closed.
// With --dialog-ms, a dialog that the command opens is shown for MS
// milliseconds and then cancelled; while it shows, "standin-host: dialog
// CAPTION at X Y WIDTH HEIGHT" (its screen rectangle) is said on standard
// error.  --hidden keeps the frame hidden: under Wine without a window
// manager a dialog over the shown frame is not painted, alone it is.
// --caret-line puts the caret at the end of line N (from 1) of the active
// editor, and --type then types KEYS into its first pane as
// StandinHost::TypeKeys does ({Tab}, {Down}, ... in braces), after the
// command.
//
// Exit codes: 0 done, 2 bad command line (or KEYS), 3 add-in not loaded (or,
// with --version-info, without a version resource), 4 a
// file not opened (or no editor to type into), 5 command missing or grayed.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_version_info.h"
#include "host/standin_host.h"

namespace {

using morvane::standin::HostSettings;
using morvane::standin::StandinHost;

struct CommandLine {
  std::string addIn;
  DWORD options = 3;
  std::vector<std::string> projectFiles;
  std::vector<std::string> files;
  std::vector<std::string> command;
  std::optional<int> dumpOutput;
  std::optional<DWORD> stayMilliseconds;
  std::optional<DWORD> dialogMilliseconds;
  bool hidden = false;
  bool versionInfo = false;
  std::optional<long> caretLine;
  std::optional<std::string> keys;
};

std::vector<std::string> SplitCaptions(std::string_view path) {
  std::vector<std::string> captions;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = path.find('>', start);
    captions.emplace_back(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return captions;
}

std::optional<long> ParseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  const long value = std::strtol(copy.c_str(), &end, 0);
  if (end == nullptr || *end != '\0' || value < 0) return std::nullopt;
  return value;
}

std::optional<CommandLine> Parse(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  CommandLine line;
  line.addIn = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--options" && hasValue) {
      const auto value = ParseNumber(argv[++i]);
      if (!value) return std::nullopt;
      line.options = static_cast<DWORD>(*value);
    } else if (argument == "--project" && hasValue) {
      line.projectFiles.emplace_back(argv[++i]);
    } else if (argument == "--command" && hasValue) {
      line.command = SplitCaptions(argv[++i]);
    } else if (argument == "--dump-output" && hasValue) {
      const auto value = ParseNumber(argv[++i]);
      if (!value || *value < 1 || *value > 3) return std::nullopt;
      line.dumpOutput = static_cast<int>(*value);
    } else if (argument == "--stay-ms" && hasValue) {
      const auto value = ParseNumber(argv[++i]);
      if (!value) return std::nullopt;
      line.stayMilliseconds = static_cast<DWORD>(*value);
    } else if (argument == "--dialog-ms" && hasValue) {
      const auto value = ParseNumber(argv[++i]);
      if (!value) return std::nullopt;
      line.dialogMilliseconds = static_cast<DWORD>(*value);
    } else if (argument == "--caret-line" && hasValue) {
      const auto value = ParseNumber(argv[++i]);
      if (!value || *value < 1) return std::nullopt;
      line.caretLine = *value;
    } else if (argument == "--type" && hasValue) {
      line.keys = argv[++i];
    } else if (argument == "--hidden") {
      line.hidden = true;
    } else if (argument == "--version-info") {
      line.versionInfo = true;
    } else if (argument.starts_with("--")) {
      return std::nullopt;
    } else {
      line.files.emplace_back(argument);
    }
  }
  return line;
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH] = {};
  const DWORD length = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return length > 0 && length < MAX_PATH ? std::string(full, length) : path;
}

// Handles messages for the given time, or until the window is gone.
void StayFor(StandinHost& host, DWORD milliseconds) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    if (!host.Frame().PumpPending() || host.FrameWindow() == nullptr) return;
    const DWORD elapsed = ::GetTickCount() - start;
    if (elapsed >= milliseconds) return;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
  }
}

// --dialog-ms: timers that run inside the dialog's modal loop.
DWORD g_dialogMilliseconds = 0;

BOOL CALLBACK CollectVisibleDialog(HWND window, LPARAM dialogs) {
  char name[16] = {};
  ::GetClassNameA(window, name, sizeof(name));
  if (::IsWindowVisible(window) && std::string_view(name) == "#32770") {
    reinterpret_cast<std::vector<HWND>*>(dialogs)->push_back(window);
  }
  return TRUE;
}

std::vector<HWND> VisibleDialogs() {
  std::vector<HWND> dialogs;
  ::EnumThreadWindows(::GetCurrentThreadId(), &CollectVisibleDialog, reinterpret_cast<LPARAM>(&dialogs));
  return dialogs;
}

void CALLBACK CancelDialogs(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  for (const HWND dialog : VisibleDialogs()) ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

void CALLBACK AnnounceDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  const std::vector<HWND> dialogs = VisibleDialogs();
  if (dialogs.empty()) return;  // not up yet: the timer fires again
  ::KillTimer(nullptr, timer);
  for (const HWND dialog : dialogs) {
    char caption[128] = {};
    ::GetWindowTextA(dialog, caption, sizeof(caption));
    RECT rect{};
    ::GetWindowRect(dialog, &rect);
    std::fprintf(stderr, "standin-host: dialog %s at %ld %ld %ld %ld\n", caption, rect.left, rect.top,
                 rect.right - rect.left, rect.bottom - rect.top);
  }
  std::fflush(stderr);
  ::SetTimer(nullptr, 0, g_dialogMilliseconds, &CancelDialogs);
}

// The add-in's version resource on standard output; false when it has none.
bool PrintVersionInfo(const std::string& addIn) {
  const std::optional<morvane::standin::FileVersionInfo> info = morvane::standin::ReadFileVersionInfo(addIn);
  if (!info) return false;
  std::printf("FileVersion: %s\nProductVersion: %s\nFixedFileVersion: %s\nFixedProductVersion: %s\n",
              info->fileVersion.c_str(), info->productVersion.c_str(), info->fixedFileVersion.c_str(),
              info->fixedProductVersion.c_str());
  std::fflush(stdout);
  return true;
}

int Run(const CommandLine& line) {
  if (line.versionInfo && (line.addIn == "-" || !PrintVersionInfo(FullPath(line.addIn)))) {
    std::fprintf(stderr, "standin-host: no version resource in %s\n", line.addIn.c_str());
    return 3;
  }
  HostSettings settings;
  settings.visible = !line.hidden;
  settings.quitOnClose = true;
  StandinHost host(settings);

  if (line.addIn != "-" && host.LoadAddIn(FullPath(line.addIn), line.options) == nullptr) {
    std::fprintf(stderr, "standin-host: %s\n", host.LoadError().c_str());
    return 3;
  }
  std::vector<std::string> projectFiles;
  for (const std::string& file : line.projectFiles) projectFiles.push_back(FullPath(file));
  if (!projectFiles.empty()) host.OpenProject(projectFiles);
  for (const std::string& file : line.files) {
    if (host.OpenFile(FullPath(file)) == nullptr) {
      std::fprintf(stderr, "standin-host: cannot open %s\n", file.c_str());
      return 4;
    }
  }
  host.Pump();

  UINT_PTR announcer = 0;
  if (line.dialogMilliseconds) {
    g_dialogMilliseconds = *line.dialogMilliseconds;
    announcer = ::SetTimer(nullptr, 0, 200, &AnnounceDialog);
  }
  const bool chosen = line.command.empty() || host.ChooseMenuCommand(line.command);
  if (announcer != 0) ::KillTimer(nullptr, announcer);
  if (!chosen) {
    std::string shown;
    for (const std::string& caption : line.command) shown += (shown.empty() ? "" : ">") + caption;
    std::fprintf(stderr, "standin-host: no enabled menu command %s\n", shown.c_str());
    return 5;
  }
  host.Pump();
  if (line.caretLine || line.keys) {
    const HWND child = host.ActiveChild();
    const morvane::standin::EditorControl* editor = StandinHost::EditorControlOf(child);
    if (editor == nullptr) {
      std::fprintf(stderr, "standin-host: no editor to type into\n");
      return 4;
    }
    if (line.caretLine) {
      const morvane::standin::EditorTextBuffer& buffer = editor->Buffer();
      const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(*line.caretLine), buffer.LineCount()) - 1;
      const std::size_t end = buffer.LineStart(index) + buffer.LineLength(index);
      host.PlaceCaret(child, end, end);
    }
    if (line.keys && !host.TypeKeys(StandinHost::FirstPaneOf(child), *line.keys)) {
      std::fprintf(stderr, "standin-host: bad keys %s\n", line.keys->c_str());
      return 2;
    }
    host.Pump();
  }
  if (line.dumpOutput) {
    const std::string text = host.OutputText(*line.dumpOutput);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  std::fprintf(stderr, "standin-host: ready\n");
  std::fflush(stderr);

  if (line.stayMilliseconds) {
    StayFor(host, *line.stayMilliseconds);
    host.Close();
    return 0;
  }
  return host.Frame().RunMessageLoop();
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  const std::optional<CommandLine> line = Parse(argc, argv);
  if (!line) {
    std::fprintf(stderr,
                 "usage: standin-host ADDIN.dll|- [--options N] [--project FILE]... [--command \"Menu>Item\"]\n"
                 "                    [--dump-output 1|2|3] [--stay-ms MS] [--dialog-ms MS] [--hidden]\n"
                 "                    [--caret-line N] [--type KEYS] [--version-info] [FILE...]\n");
    return 2;
  }
  return Run(*line);
}
