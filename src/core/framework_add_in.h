// FrameworkAddIn: the add-in object.  There is exactly one, statically
// allocated (Instance()); it is never copied and never torn down, not even
// when the library is unloaded, so it and everything it owns live until the
// host process ends.
//
// InstallDll runs Init once; from then on every host notification comes in
// through Notify, which looks the message up in the class's message map:
//
//   WM_CLOSE          OnClose               the host is closing
//   WM_COMMAND        OnMenuCommand         menu and host commands
//   0x0473            ReparseEditorFile     re-parse an editor's file
//   WM_INITMENUPOPUP  OnInitMenuPopup       enable the menu items
//   0x0465            OnHostOperationEnded  second half of "&Hide on Run"
//   0x0476            OnEditorActivation    an MDI child was (de)activated
//   0x046F            OnMenuRefresh         create or remove the menu
//   0x047F            OnReportDoubleClick   jump to a reported method
//   0x046E            ParseProjectFiles     parse the project's new files
//   0x0484            OnWindowProcReplaced  another add-in unsubclassed
//
// A handler answers 0 so that the host and the other add-ins go on handling
// the message, except OnMenuCommand (1 for the add-in's own commands) and
// OnWindowProcReplaced (1 when it updated a subclass record).
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "completion/completion_engine.h"
#include "core/host_add_in.h"
#include "core/host_argument_tip.h"
#include "core/host_completion_list_box.h"
#include "core/option_table.h"
#include "ui/icon_list.h"
#include "ui/icon_strip.h"
#include "objinfo/information_lists.h"

namespace morvane::shell {

// The command identifiers that the host handed out for the add-in's menu
// items, in the order of the menu tree.  ObjectMenuId is 0 while the menu is
// not present.
struct AddInMenuIds {
  std::uint32_t ObjectMenuId = 0;
  std::uint32_t CompileObjectId = 0;
  std::uint32_t FirstSeparatorId = 0;
  std::uint32_t LocalsMenuId = 0;
  std::uint32_t LocalsProjectId = 0;
  std::uint32_t LocalsCurrentId = 0;
  std::uint32_t LocalsOpenId = 0;
  std::uint32_t RegistersMenuId = 0;
  std::uint32_t RegistersProjectId = 0;
  std::uint32_t RegistersCurrentId = 0;
  std::uint32_t RegistersOpenId = 0;
  std::uint32_t SecondSeparatorId = 0;
  std::uint32_t InsertMenuId = 0;
  std::uint32_t InsertLineId = 0;
  std::uint32_t InsertMethodId = 0;
  std::uint32_t InsertFloatId = 0;
  std::uint32_t ThirdSeparatorId = 0;
  std::uint32_t ToolsId = 0;
  std::uint32_t HelpId = 0;
  std::uint32_t OpenObjectId = 0;
  std::uint32_t AddObjectId = 0;
};

// Host commands tied to "&Hide on Run".
inline constexpr std::uint32_t kHostRunCommand = 20005;
inline constexpr std::uint32_t kHostRunNowCommand = 20006;

// Host notifications of the message map.
namespace notification {
inline constexpr UINT kReparseEditorFile = 0x0473;
inline constexpr UINT kHostOperationEnded = 0x0465;
inline constexpr UINT kEditorActivation = 0x0476;
inline constexpr UINT kMenuRefresh = 0x046F;
inline constexpr UINT kReportDoubleClick = 0x047F;
inline constexpr UINT kParseProjectFiles = 0x046E;
inline constexpr UINT kWindowProcReplaced = 0x0484;
}  // namespace notification

// One host window whose window procedure the add-in replaced: the window
// (null while it is not subclassed), the add-in's procedure for it and the
// procedure it had before, which gets every message the add-in does not
// consume.
struct SubclassRecord {
  HWND window = nullptr;
  WNDPROC replacement = nullptr;
  WNDPROC previous = nullptr;
  // The removal left the window to an add-in that subclassed it later and
  // chains past this one since the announcement; the record stays.
  bool handedOver = false;
};

class FrameworkAddIn final : public HostAddIn {
 public:
  static constexpr ObjectId kTypeId = object_id::kFrameworkAddIn;
  ObjectId TypeId() const noexcept override { return kTypeId; }

  // The one add-in object.
  static FrameworkAddIn& Instance() noexcept;

  // Installation: the host bridge, the menu and shortcuts, the completion
  // list box, the subclassing, the information lists and database, the
  // completion icons, in that order.
  void Init(HWND frame, std::uint32_t options);

  // Dispatches a host notification through the message map; 0 for a
  // message that is not in it.
  std::uint32_t Notify(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  const AddInMenuIds& MenuIds() const noexcept { return menu_; }
  bool RunPending() const noexcept { return runPending_ != 0; }

  // The object-information database: Files, Objects, Methods, Variables,
  // Interfaces and InterfaceMethods, owned by the add-in object.
  objinfo::InformationLists& Information() noexcept { return information_; }
  const objinfo::InformationLists& Information() const noexcept { return information_; }

  // --- The database (framework_database.cpp) ---------------------------------

  // Parses one definition or project file into the lists; answers 1.
  std::uint32_t ParseDefinitionFile(const char* path, std::uint64_t lastWriteTime);
  // Removes a file's records and its FileInfo.
  void RemoveFileInfo(const char* path);
  // Scans one definition directory (a path ending in a backslash); 1 when
  // a file was parsed.
  std::uint32_t ScanDefinitionDirectory(const char* directory);

  // --- The per-file checks; also the callbacks of the file enumerations -----

  std::uint32_t CheckLocalVariables(const char* path);
  std::uint32_t CheckRegisterPreservation(const char* path);

  // "&Compile Object": assembles and archives the object of the active
  // editor's definition file (compile_object.cpp).
  void CompileObject();

  // --- Completion icons (completion_icons.cpp) ------------------------------

  // The 13 completion icons in kCompletionIconNames order; null before Init.
  const ui::MaskedIconList* CompletionIcons() const noexcept { return completionIcons_.get(); }
  // The strip made of them at Init (ui::IconStrip); null before.
  const ui::IconStrip* CompletionIconStrip() const noexcept { return completionIconStrip_.get(); }
  // Paints one entry of the completion list box (ui::DrawCompletionItem)
  // with these icons, from the strip when it holds them; false for anything
  // but a list box entry.  The caller draws through it only while a
  // completion is active.
  bool DrawCompletionItem(const DRAWITEMSTRUCT& item) const;

  // --- Code completion: the subclassing of the host's windows
  // --- (editor_subclassing.cpp) and their window procedures
  // --- (completion_window_procedures.cpp) -----------------------------------
  //
  // Four windows are subclassed, in the records' order: the frame (to draw
  // the completion list's entries), the active source-editor MDI child (the
  // editor's selection-change notifications) and the editor control's two
  // panes (the keys).  A removal is announced to every add-in with 0x0484
  // (window, replacement, previous) through the host's broadcast, and the
  // previous procedure is put back only while the window's procedure is
  // still the add-in's; otherwise the add-in that subclassed the window
  // later chains past it from then on.

  enum SubclassSlot : std::size_t { kFrameSlot, kChildSlot, kFirstPaneSlot, kSecondPaneSlot, kSubclassSlots };

  // The child and its two panes (from the editor control's private record).
  void SubclassEditor(HWND editorChild);
  // RemoveSubclass of the child, then of the first and second pane.
  void UnsubclassEditors();
  void RemoveSubclass(SubclassRecord& record);
  const SubclassRecord& Subclass(SubclassSlot slot) const noexcept { return subclass_[slot]; }

  // The completion engine; null before Init.
  completion::CompletionEngine* Completion() noexcept { return completion_.get(); }

  static LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK EditorChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK EditorPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // --- Menu ----------------------------------------------------------------

  // Creates the menu and prepends the shortcuts when the host's data record
  // asks for the menu; removes the menu when it no longer does.
  void BuildMenu();

  // --- Message-map handlers --------------------------------------------------

  std::uint32_t OnClose(HWND window, WPARAM wParam, LPARAM lParam);
  std::uint32_t OnMenuCommand(HWND window, WPARAM wParam, LPARAM lParam);
  std::uint32_t ReparseEditorFile(HWND window, WPARAM wParam, LPARAM lParam);
  std::uint32_t OnInitMenuPopup(HWND window, WPARAM wParam, LPARAM lParam);
  std::uint32_t OnHostOperationEnded(HWND window, WPARAM wParam, LPARAM lParam);
  std::uint32_t OnEditorActivation(HWND window, WPARAM wParam, LPARAM lParam);
  std::uint32_t OnMenuRefresh(HWND window, WPARAM wParam, LPARAM lParam);
  std::uint32_t OnReportDoubleClick(HWND window, WPARAM wParam, LPARAM lParam);
  std::uint32_t ParseProjectFiles(HWND window, WPARAM wParam, LPARAM lParam);
  std::uint32_t OnWindowProcReplaced(HWND window, WPARAM wParam, LPARAM lParam);

 private:
  FrameworkAddIn() noexcept = default;
  friend union FrameworkAddInStorage;

  // The steps of Init.
  void SubclassFrame();
  void UnsubclassFrame();
  void CreateCompletion();
  void CreateInformationLists();
  void BuildInfoDatabase();
  void LoadCompletionIcons();

  // The commands of OnMenuCommand.
  bool IsCheckCommand(std::uint32_t command) const noexcept;
  void RunCheckCommand(std::uint32_t command);
  void InsertSeparatorLine();
  void ShowMethodSetupDialog();
  void ShowFloatInputDialog();
  void StartToolsProgram();
  void OpenHelpFile();
  void OpenObjectDefinition();
  void AddObjectDefinitionToProject();

  // Subclasses window into record, unless the add-in's procedure is still
  // in its chain: the window's procedure, or below an add-in that
  // subclassed it later (a second subclassing would make the add-in's
  // procedure call itself, or that add-in's, without end).
  void InstallSubclass(SubclassRecord& record, HWND window);
  // The record of the subclassed window among the given slots; null when
  // none holds it.
  const SubclassRecord* RecordOf(HWND window, std::initializer_list<SubclassSlot> slots) const noexcept;
  // The completion list's entries drawn by the frame's procedure; false
  // when the message is not one of them.
  bool DrawCompletionEntry(LPARAM drawItem);
  // The editor's selection-change notification, for the engine; false for
  // one the engine would act on that names no line record.
  bool OnEditorNotification(LPARAM selectionChange);

  bool IsHideOnRun() const noexcept { return (Options() & kOptionHideOnRun) != 0; }
  bool IsIntelisence() const noexcept { return (Options() & kOptionIntelisence) != 0; }
  void MinimiseHost() const;

  AddInMenuIds menu_;
  std::uint32_t runPending_ = 0;
  HWND completionListBox_ = nullptr;
  std::array<SubclassRecord, kSubclassSlots> subclass_{{
      {nullptr, &FrameWindowProc, nullptr},
      {nullptr, &EditorChildProc, nullptr},
      {nullptr, &EditorPaneProc, nullptr},
      {nullptr, &EditorPaneProc, nullptr},
  }};
  // Made at Init, never destroyed (the add-in object never is); they hold
  // no Win32 resource of their own.
  std::unique_ptr<HostCompletionListBox> listBox_;
  std::unique_ptr<HostArgumentTip> tip_;
  std::unique_ptr<completion::CompletionEngine> completion_;
  // Never destroyed: the add-in object itself never is.
  std::unique_ptr<ui::MaskedIconList> completionIcons_;
  std::unique_ptr<ui::IconStrip> completionIconStrip_;
  objinfo::InformationLists information_;
};

}  // namespace morvane::shell
