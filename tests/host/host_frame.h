// The stand-in host itself: its frame window with menu bar and accelerator
// table, the MDI client with its file windows, the three output windows, the
// tooltip window and the owner-draw completion list box; the handle, data and
// procedure records it hands to add-ins; the host's own commands; the
// project file list; and the notifications it sends through an AddInSet.
//
// One HostFrame lives at a time (the host procedures, plain stdcall
// routines, reach it through Current()).  Everything runs on the thread that
// made it.
//
// Windows: the frame is held by an OwnedWindow; its children (MDI client,
// file windows, output windows) and the windows it owns (tooltip, list box)
// go with it.  The main menu is held by an OwnedMenu and taken back from the
// frame before the frame is destroyed.  The accelerator table in the handle
// record (which add-ins replace) is destroyed with the host.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/addin_loader.h"
#include "host/editor_control.h"
#include "host/host_records.h"
#include "host/win32_owned.h"

namespace morvane::standin {

struct HostSettings {
  // Show the frame window.  Under Wine without a window manager, showing a
  // frame costs about two seconds at its end, so tests keep it hidden; focus,
  // caret and popups work either way.
  bool visible = false;
  bool addInMenuWanted = true;  // data record 0xB0
  bool quitOnClose = false;     // post WM_QUIT when the frame is destroyed
};

enum class ChildKind {
  SourceEditor,  // window long 0 = 0xFFDD, user data = its "RAEdit" control
  OtherWindow,   // a file window without a source editor
};

// One call of a host procedure: its offset in the procedure record and its
// arguments.
struct ProcedureCall {
  std::size_t offset;
  std::array<DWORD, 5> arguments;
};

class HostFrame {
 public:
  HostFrame(AddInSet& addIns, HostSettings settings);
  HostFrame(const HostFrame&) = delete;
  HostFrame& operator=(const HostFrame&) = delete;
  ~HostFrame();

  static HostFrame* Current() noexcept;

  HWND Frame() const noexcept { return frame_.Get(); }
  HWND MdiClient() const noexcept { return handles_.mdiClient; }
  HMENU MainMenu() const noexcept { return mainMenu_.Get(); }
  HandleRecord& Handles() noexcept { return handles_; }
  const HandleRecord& Handles() const noexcept { return handles_; }
  DataRecord& Data() noexcept { return data_; }
  ProcRecord& Procs() noexcept { return procs_; }
  AddInSet& AddIns() noexcept { return addIns_; }
  HINSTANCE Instance() const noexcept { return instance_; }

  // File windows.
  HWND OpenEditor(std::string_view title, std::string_view text, ChildKind kind = ChildKind::SourceEditor);
  // Opens the file whose path is in the file-name buffer (data record 0x14),
  // or activates its window when it is open; null when it cannot be read.
  HWND OpenFileFromBuffer();
  HWND OpenFile(std::string_view path);
  HWND FindChildByTitle(std::string_view title) const;
  // Writes the editor's text to the file its title names and sends the
  // file-saved notification; false for "(Untitled)" or a failed write.
  bool SaveFile(HWND child);
  void CloseChild(HWND child);
  void ActivateChild(HWND child);
  std::vector<HWND> Children() const;

  // Output windows 1 to 3.
  HWND Output(int number) const noexcept;
  int CurrentOutputNumber() const noexcept;
  bool SelectOutput(int number);
  void ClearCurrentOutput();
  void NotifyOutputDoubleClick(HWND output);

  // Project file list (data record 0x80).  raw is the list exactly as the
  // host hands it out, its end mark included; the host keeps four more zero
  // bytes behind it.  Both send the project-opened notification.
  void SetProjectFileList(std::string_view raw);
  void OpenProject(const std::vector<std::string>& paths);
  void CloseProject();
  // Appends "n=path" unless the path is listed; false when no project is open.
  bool AddFileToProject(std::string_view path);
  std::string ProjectFileList() const;

  // Command identifiers handed out through kNewCommandIdMessage.
  UINT NewCommandId() noexcept;
  std::size_t CommandIdsHandedOut() const noexcept { return nextCommandId_ - kFirstAddInCommandId; }

  // Puts the host's own accelerator table back into the handle record.
  void ResetAccelerators();
  static std::vector<ACCEL> HostAccelerators();

  // The host's own handling of a command; false for one it does not know.
  bool CarryOutHostCommand(UINT command);
  const std::vector<UINT>& HostCommandsCarriedOut() const noexcept { return hostCommands_; }

  void LogProcedureCall(std::size_t offset, std::array<DWORD, 5> arguments) {
    procedureCalls_.push_back({offset, arguments});
  }
  const std::vector<ProcedureCall>& ProcedureCalls() const noexcept { return procedureCalls_; }

  // Completion list entries the host drew itself (WM_DRAWITEM reaching the
  // host's frame procedure).
  std::size_t ListItemsDrawnByHost() const noexcept { return listItemsDrawn_; }

  // Message loop pieces: MDI system keys, the accelerator table from the
  // handle record, then TranslateMessage and DispatchMessage.
  void DispatchHostMessage(MSG& message);
  // Handles every queued message; false when WM_QUIT came (it is re-posted).
  bool PumpPending();
  int RunMessageLoop();
  // Runs task when the frame window handles a posted message, which modal
  // loops do too.
  void PostTask(std::function<void()> task);

  // Destroys the frame window (after the close notification when notify).
  void Close(bool notify);

 private:
  class RecordedAccelerators {
   public:
    explicit RecordedAccelerators(HACCEL& slot) noexcept : slot_(slot) {}
    RecordedAccelerators(const RecordedAccelerators&) = delete;
    RecordedAccelerators& operator=(const RecordedAccelerators&) = delete;
    ~RecordedAccelerators() { Replace(nullptr); }
    void Replace(HACCEL table) noexcept;

   private:
    HACCEL& slot_;
  };

  static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK TipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK CompletionListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void OnOutputDoubleClick(HWND output);

  LRESULT HandleFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleChildMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void RegisterClasses();
  void BuildMainMenu();
  void CreateChildWindows();
  void LayoutFrame();
  void OnChildActivation(HWND child, WPARAM deactivated, LPARAM activated);
  void DrawListItem(const DRAWITEMSTRUCT& item);
  void PublishProjectList();

  AddInSet& addIns_;
  HostSettings settings_;
  HINSTANCE instance_;

  HandleRecord handles_{};
  DataRecord data_{};
  ProcRecord procs_{};
  std::array<char, kFileNameBufferSize> fileNameBuffer_{};
  std::string projectList_;
  std::string publishedProjectList_;
  bool projectOpen_ = false;

  // Declared before the windows: they must outlive them.
  OwnedFont editorFont_;
  OwnedFont tipFont_;
  RegisteredClass frameClass_;
  RegisteredClass childClass_;
  RegisteredClass tipClass_;
  RegisteredClass outputClass_;
  EditorWindowClasses editorClasses_;
  OwnedMenu mainMenu_;
  RecordedAccelerators accelerators_{handles_.accelerators};
  OwnedWindow frame_;

  UINT nextCommandId_ = kFirstAddInCommandId;
  std::vector<UINT> hostCommands_;
  std::vector<ProcedureCall> procedureCalls_;
  std::deque<std::function<void()>> tasks_;
  std::size_t listItemsDrawn_ = 0;
  WNDPROC listBoxProcedure_ = nullptr;  // the LISTBOX class's own
};

// The procedure record with the host's procedures in place.
ProcRecord MakeProcRecord() noexcept;

}  // namespace morvane::standin
