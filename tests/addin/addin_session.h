// What the add-in tests share: the stand-in host with MorvaneAddIn.dll
// loaded and installed, the positions of the add-in's menu items, a scoped
// "MORVANE_PATH", and a framework directory tree on disk.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/standin_host.h"
#include "support/temp_directory.h"

namespace morvane::addin_test {

using standin::HostSettings;
using standin::LoadedAddIn;
using standin::MenuEntry;
using standin::StandinHost;

inline constexpr DWORD kNotificationMask1 = 0x4024602D;
inline constexpr DWORD kNotificationMask2 = 0x00000008;
inline constexpr DWORD kNotificationMask3 = 0x00000000;

// The add-in's menu items in the order in which it asks for their command
// identifiers.
enum MenuRow : std::size_t {
  kObjectMenu,
  kCompileObject,
  kFirstSeparator,
  kLocalsMenu,
  kLocalsProject,
  kLocalsCurrent,
  kLocalsOpen,
  kRegistersMenu,
  kRegistersProject,
  kRegistersCurrent,
  kRegistersOpen,
  kSecondSeparator,
  kInsertMenu,
  kInsertLine,
  kInsertMethod,
  kInsertFloat,
  kThirdSeparator,
  kTools,
  kHelp,
  kOpenObject,
  kAddObject,
  kMenuRowCount
};

// A host whose frame stays hidden: hiding a shown window at the end costs
// Wine seconds without a window manager, and nothing here needs it shown.
inline HostSettings HiddenHost(bool menuWanted = true) {
  HostSettings settings;
  settings.visible = false;
  settings.addInMenuWanted = menuWanted;
  return settings;
}

class AddInSession {
 public:
  // Runs beforeInstall on the host, then loads and installs the add-in
  // with optionWord.
  explicit AddInSession(DWORD optionWord = 0, HostSettings settings = HiddenHost(),
                        const std::function<void(StandinHost&)>& beforeInstall = {});
  AddInSession(const AddInSession&) = delete;
  AddInSession& operator=(const AddInSession&) = delete;

  StandinHost& Host() noexcept { return host_; }
  LoadedAddIn& AddIn() noexcept { return *addIn_; }
  bool Loaded() const noexcept { return addIn_ != nullptr; }

  // The command identifier of a menu row, for the menu that the host built
  // with its build-th round of identifiers (0: the first).
  static UINT Id(MenuRow row, std::size_t build = 0) noexcept;

  // DllProc straight from the host's frame window.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT Command(UINT id) { return Send(WM_COMMAND, id, 0); }

  // Opens the add-in's popup the way the menu loop does, so that the items
  // get their states; answers whether the item is grayed.
  bool Grayed(MenuRow row);

  static std::string DllPath();

 private:
  StandinHost host_;
  LoadedAddIn* addIn_ = nullptr;
};

// Sets an environment variable for the life of the scope (null removes it).
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value);
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment();

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// Makes directory the process's current one for the life of the scope.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::string& directory);
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;
  ~ScopedCurrentDirectory();

  static std::string Current();

 private:
  std::string previous_;
};

// A framework root on disk: files below it are created on request.
class FrameworkTree {
 public:
  FrameworkTree();
  // The root in Windows form, without a trailing backslash.
  const std::string& Root() const noexcept { return root_; }
  // Creates root + relative (with its directories); answers the full path.
  std::string Write(std::string_view relative, std::string_view contents = {}) const;

 private:
  test_support::TempDirectory directory_;
  std::string root_;
};

}  // namespace morvane::addin_test
