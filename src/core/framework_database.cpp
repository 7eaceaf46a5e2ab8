// FrameworkAddIn: the object-information database.  Init creates the six
// lists (owned by the add-in object) and builds the database from
// "RuzIvir.stm" and the framework's definition directories; while the host
// runs, notification 0x046E parses the project's files that the lists do
// not know yet, and 0x0473 parses a saved file again; after either the
// completion drops its list, whose entries may name records that are gone.
// The work itself is the portable InformationDatabase's, over the real file
// system and the host's editors (so a file open in the host is read as its
// editor shows it).
#include <string>

#include "core/editor_control_text.h"
#include "core/framework_add_in.h"
#include "core/framework_paths.h"
#include "objinfo/information_database.h"
#include "ports/file_system.h"
#include "runtime/guarded_section.h"

namespace morvane::shell {
namespace {

constexpr std::size_t kTitleBufferSize = MAX_PATH;  // 260: titles of at most 259 characters

// The database over the add-in's lists, the disk and the host's editors.
template <class Work>
void WithDatabase(FrameworkAddIn& addIn, Work work) {
  HostEditorLookup editors(addIn);
  objinfo::InformationDatabase database(&addIn, addIn.Information(), ports::SystemFileSystem(), &editors);
  work(database);
}

// The per-file step of notification 0x046E; the enumeration always goes on.
std::uint32_t ParseProjectFile(HostAddIn& host, const char* path) {
  if (path == nullptr) return 1;
  const std::string fullPath = FullLongPathName(path);
  if (fullPath.empty()) return 1;
  WithDatabase(static_cast<FrameworkAddIn&>(host),
               [&](objinfo::InformationDatabase& database) { database.ParseProjectFile(fullPath); });
  return 1;
}

}  // namespace

void FrameworkAddIn::CreateInformationLists() { information_ = objinfo::InformationLists::Create(this); }

void FrameworkAddIn::BuildInfoDatabase() {
  const std::string root = FrameworkRoot();
  WithDatabase(*this, [&](objinfo::InformationDatabase& database) { database.BuildInfoDatabase(root); });
}

std::uint32_t FrameworkAddIn::ParseDefinitionFile(const char* path, std::uint64_t lastWriteTime) {
  if (path == nullptr) return 1;
  std::uint32_t result = 1;
  WithDatabase(*this, [&](objinfo::InformationDatabase& database) {
    result = database.ParseDefinitionFile(path, lastWriteTime);
  });
  return result;
}

void FrameworkAddIn::RemoveFileInfo(const char* path) {
  if (path == nullptr) return;
  WithDatabase(*this, [&](objinfo::InformationDatabase& database) { database.RemoveFileInfo(path); });
}

std::uint32_t FrameworkAddIn::ScanDefinitionDirectory(const char* directory) {
  if (directory == nullptr) return 0;
  std::uint32_t parsed = 0;
  WithDatabase(*this, [&](objinfo::InformationDatabase& database) {
    parsed = database.ScanDefinitionDirectory(directory);
  });
  return parsed != 0 ? 1 : 0;
}

std::uint32_t FrameworkAddIn::ParseProjectFiles(HWND, WPARAM, LPARAM) {
  EnumProjectFiles(&ParseProjectFile);
  if (completion_) completion_->OnDatabaseChanged();
  return 0;
}

std::uint32_t FrameworkAddIn::ReparseEditorFile(HWND window, WPARAM, LPARAM) {
  // The title is kept outside the guarded body, which a fault abandons.
  char title[kTitleBufferSize] = {};
  return RunGuarded<std::uint32_t>(0, [&] {
    const int length = ::GetWindowTextA(window, title, static_cast<int>(kTitleBufferSize));
    if (length <= 0) return std::uint32_t{0};
    WithDatabase(*this, [&](objinfo::InformationDatabase& database) {
      database.ReparseEditorFile(std::string_view(title, static_cast<std::size_t>(length)));
    });
    // The list box's entries may name records the parse removed.
    if (completion_) completion_->OnDatabaseChanged();
    return std::uint32_t{0};
  });
}

}  // namespace morvane::shell
