// HostAddIn: the open files, the project's files, finding an editor by its
// file, opening a file in the host and adding one to the project.
#include <cstring>

#include "core/framework_paths.h"
#include "core/host_add_in.h"
#include "core/win32_handle.h"

namespace morvane::shell {
namespace {

constexpr std::size_t kPathBufferSize = MAX_PATH;  // 260: paths of at most 259 characters

template <typename Visit>
BOOL CALLBACK VisitWindow(HWND window, LPARAM context) {
  return (*reinterpret_cast<Visit*>(context))(window) ? TRUE : FALSE;
}

// Visits every descendant of parent in the window manager's order until
// visit answers false.  A null parent has no descendants (EnumChildWindows
// would walk the top-level windows instead).
template <typename Visit>
void ForEachDescendant(HWND parent, Visit visit) {
  if (parent == nullptr) return;
  ::EnumChildWindows(parent, &VisitWindow<Visit>, reinterpret_cast<LPARAM>(&visit));
}

// Visits the MDI children that show files.
template <typename Visit>
void ForEachFileWindow(HWND mdiClient, Visit visit) {
  ForEachDescendant(mdiClient, [&](HWND window) {
    return IsFileWindowId(::GetDlgCtrlID(window)) ? visit(window) : true;
  });
}

std::string WindowText(HWND window) {
  char text[kPathBufferSize] = {};
  const int length = ::GetWindowTextA(window, text, static_cast<int>(kPathBufferSize));
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The form in which two names of one file compare equal: the full path in
// its long form ("(Untitled)" as it is).  The full path stands when the long
// form cannot be had, the name itself when not even the full path can.
std::string ExpandedFileName(const std::string& name) {
  if (name == kUntitledFileName) return name;
  std::string expanded = FullLongPathName(name.c_str());
  return expanded.empty() ? name : expanded;
}

bool FileOrDirectoryExists(const char* path) {
  WIN32_FIND_DATAA data{};
  const FindHandle search(::FindFirstFileA(path, &data));
  return static_cast<bool>(search);
}

}  // namespace

void HostAddIn::EnumOpenFiles(FileCallback callback) {
  ForEachFileWindow(hostHandles_.Get(handle_record::kMdiClient), [&](HWND window) {
    const std::string path = WindowText(window);
    return callback(*this, path.c_str()) != 0;
  });
}

std::uint32_t HostAddIn::EnumProjectFiles(FileCallback callback) {
  // Entries "key=path", one after another, each with its terminator; the
  // list ends at an entry whose first four bytes are zero.  An entry without
  // "=" ends the walk too; one with an empty path is skipped.
  const char* entry = hostData_.Get(data_record::kProjectFiles);
  if (entry == nullptr) return 0;
  constexpr char kEnd[4] = {};
  while (std::memcmp(entry, kEnd, sizeof(kEnd)) != 0) {
    const char* equals = std::strchr(entry, '=');
    if (equals == nullptr) break;
    const char* path = equals + 1;
    if (*path != '\0' && callback(*this, path) == 0) break;
    entry += std::strlen(entry) + 1;
  }
  return 0;
}

std::uint32_t HostAddIn::OpenFileInHost(const char* path) {
  if (path == nullptr) {
    ReportError(nullptr, host_error::kNullPath);
    return 0;
  }
  char* const buffer = hostData_.Get(data_record::kFileNameBuffer);
  if (buffer == nullptr) return 0;
  // A full path that does not fit is not written at all: the host would
  // otherwise open whatever name its buffer still holds.
  char full[kPathBufferSize] = {};
  const DWORD length = ::GetFullPathNameA(path, kPathBufferSize, full, nullptr);
  if (length == 0 || length >= kPathBufferSize) return 0;
  std::memcpy(buffer, full, length + 1);
  CallHost(procedure_record::kOpenFile, std::uint32_t{1});
  return 1;
}

std::uint32_t HostAddIn::AddFileToProject(const char* path) {
  if (path == nullptr) {
    ReportError(nullptr, host_error::kNullPath);
    return 0;
  }
  if (!FileOrDirectoryExists(path)) {
    const UniqueHandle created(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  CallHost(procedure_record::kAddToProject, path, std::uint32_t{1}, std::uint32_t{0});
  return 1;
}

HWND HostAddIn::FindEditorControl(HWND parent) const {
  HWND found = nullptr;
  ForEachDescendant(parent, [&](HWND window) {
    char className[256] = {};
    ::GetClassNameA(window, className, sizeof(className));
    if (std::strcmp(className, kEditorClassName) != 0) return true;
    found = window;
    return false;
  });
  return found;
}

HWND HostAddIn::FindEditorByFile(const char* path) const {
  if (path == nullptr) return nullptr;
  const std::string wanted = ExpandedFileName(path);
  HWND found = nullptr;
  ForEachFileWindow(hostHandles_.Get(handle_record::kMdiClient), [&](HWND window) {
    if (ExpandedFileName(WindowText(window)) != wanted) return true;
    found = window;
    return false;
  });
  return found;
}

}  // namespace morvane::shell
