// HostAddIn: the bridge to the host.  Everything the add-in does to the host
// goes through this class: shortcuts, the output windows, menu items, the
// open and project files, editors, opening files and adding them to the
// project, a list at the caret, and console commands whose output goes to an
// output window.
//
// Init records the frame window and the option word and fetches the
// addresses of the host's three records (host_records.h); every operation
// reads the records afresh, so it always sees the host's current state.
//
// Errors are recorded with ReportError(nullptr, code) and the operation
// answers 0: 1100 a null path, 1101 a menu item or popup not found or not
// deleted, 1102 a menu item not appended.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/host_records.h"
#include "core/win32_global_text.h"
#include "runtime/object_base.h"

namespace morvane::shell {

namespace host_error {
inline constexpr std::uint32_t kNullPath = 1100;
inline constexpr std::uint32_t kMenuItemNotFound = 1101;
inline constexpr std::uint32_t kMenuItemNotAppended = 1102;
}  // namespace host_error

// The host's main-menu item whose popup receives the add-in's two host items.
inline constexpr UINT kHostPopupItemId = 49901;

// Parent identifier of AddMenuItem that means the menu bar itself.
inline constexpr std::uint32_t kMenuBar = 0xFFFFFFFF;

// Whether child is an MDI child that holds a source editor (window long 0).
inline bool IsSourceEditorChild(HWND child) noexcept {
  return child != nullptr && ::GetWindowLongPtrA(child, 0) == kSourceEditorChildMark;
}

class HostAddIn : public ObjectBase {
 public:
  static constexpr ObjectId kTypeId = object_id::kHostAddIn;
  ObjectId TypeId() const noexcept override { return kTypeId; }

  // A callback of the file enumerations: the add-in object and a file path;
  // non-zero to go on, 0 to stop.
  using FileCallback = std::uint32_t (*)(HostAddIn& addIn, const char* path);

  HostAddIn() noexcept = default;

  void Init(HWND frame, std::uint32_t options);

  std::uint32_t Options() const noexcept { return options_; }
  HWND HostWindow() const noexcept { return hostWindow_; }
  HostRecord HostData() const noexcept { return hostData_; }
  HostRecord HostHandles() const noexcept { return hostHandles_; }
  HostRecord HostProcs() const noexcept { return hostProcs_; }

  // --- Shortcuts -------------------------------------------------------------

  // Puts a new entry in front of the host's accelerator table.
  void AddAccelerator(BYTE flags, WORD key, WORD command);

  // --- Output windows (n = 1 to 3) ------------------------------------------

  void ClearOutput(std::uint32_t n);
  // Makes window n the current one; answers the number that was current.
  std::uint32_t SelectOutput(std::uint32_t n);
  void RefreshOutput(std::uint32_t n);
  // Appends text at the end of window n.
  void WriteOutput(std::uint32_t n, const char* text);

  // --- Menus -----------------------------------------------------------------

  // Appends an item to the menu bar (parent kMenuBar) or to the popup of the
  // main-menu item parent.  With MF_POPUP the item gets an empty popup, whose
  // handle is the result; otherwise 1.  0 on failure.
  std::uintptr_t AddMenuItem(std::uint32_t parent, std::uint32_t id, UINT flags, const char* caption);
  // The same on the popup of the host's item 49901; non-zero on success.
  std::uintptr_t AddHostMenuItem(std::uint32_t id, UINT flags, const char* caption);
  std::uint32_t EnableMenuItem(std::uint32_t id, std::uint32_t enable);
  std::uint32_t EnableHostMenuItem(std::uint32_t id, std::uint32_t enable);
  std::uint32_t RemoveMenuItem(std::uint32_t id);
  std::uint32_t RemoveHostMenuItem(std::uint32_t id);

  // --- Files -----------------------------------------------------------------

  // Calls back with the path of every MDI child that shows a file.
  void EnumOpenFiles(FileCallback callback);
  // Calls back with every path of the project file list; answers 0.
  std::uint32_t EnumProjectFiles(FileCallback callback);
  std::uint32_t OpenFileInHost(const char* path);
  // Creates the file empty when it does not exist, then adds it.
  std::uint32_t AddFileToProject(const char* path);

  // --- Editors ---------------------------------------------------------------

  // The first descendant of parent of window class "RAEdit", or null.
  HWND FindEditorControl(HWND parent) const;
  // The MDI child that shows the file at path, or null.
  HWND FindEditorByFile(const char* path) const;
  // The selected text, or the word at the caret when nothing is selected.
  UniqueGlobalText GetEditorText(HWND editor) const;
  // Shows list 3 pixels below the caret's line of editor, or 3 pixels above
  // the caret when it would end past the screen's bottom there, with its
  // size unchanged, drawing again (WM_SETREDRAW) and not activated; hides it
  // when editor is null.
  void ShowListAtCaret(HWND list, HWND editor) const;

  // --- Child processes -------------------------------------------------------

  // Runs a console command hidden, appends its standard output and standard
  // error to window n as they come, answers its exit code.  When the pipe or
  // the process cannot be created it shows a message box and answers
  // nothing, so that its caller can tell a command that never ran.
  std::optional<std::uint32_t> RunProcess(const char* commandLine, std::uint32_t n);

  // --- Host state read by the commands ----------------------------------------

  // The active MDI child's text (its file path), at most 259 characters.
  std::string ActiveFilePath() const;

 protected:
  // Calls a host procedure; 0 when the host has none at that position.
  template <typename Procedure, typename... Args>
  std::uint32_t CallHost(HostField<Procedure> field, Args... args) const {
    const Procedure procedure = hostProcs_.Get(field);
    return procedure != nullptr ? static_cast<std::uint32_t>(procedure(args...)) : 0;
  }

 private:
  std::uintptr_t AddItemTo(HMENU target, std::uint32_t id, UINT flags, const char* caption);
  std::uint32_t SetItemEnabled(std::uint32_t id, std::uint32_t enable);
  std::uint32_t DeleteItem(std::uint32_t id);
  HMENU MainMenu() const noexcept { return hostHandles_.Get(handle_record::kMainMenu); }
  HWND OutputWindow(std::uint32_t n) const noexcept { return hostHandles_.Get(handle_record::OutputWindow(n)); }

  std::uint32_t options_ = 0;
  HWND hostWindow_ = nullptr;
  HostRecord hostData_;
  HostRecord hostHandles_;
  HostRecord hostProcs_;
};

}  // namespace morvane::shell
