// The stand-in host's side of the add-in interface, laid out byte for byte:
// the message numbers an add-in sends to the frame window, the notifications
// the host sends to an add-in's DllProc, the handle, procedure and data
// records the frame window hands out, and the records of the source editor
// control (its private record, the selection-change notification and its
// line record).
//
// Every field sits at the byte offset an add-in reads it from; the
// static_asserts below pin them, so a change that moves a field does not
// build.  Fields nobody relies on are reserved and stay zero.  Only the
// 32-bit Windows build uses these records.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace morvane::standin {

static_assert(sizeof(void*) == 4, "the host's records are 32-bit layouts");

// Messages an add-in sends to the frame window (both parameters 0).
inline constexpr UINT kGetHandleRecordMessage = 0x0432;
inline constexpr UINT kGetProcRecordMessage = 0x0433;
inline constexpr UINT kGetDataRecordMessage = 0x0434;
inline constexpr UINT kNewCommandIdMessage = 0x0435;

// Notifications the host sends to DllProc besides WM_COMMAND,
// WM_INITMENUPOPUP and WM_CLOSE (see notification_masks.h for who gets them).
inline constexpr UINT kOperationEndedNotification = 0x0465;      // frame, 0, status
inline constexpr UINT kProjectOpenedNotification = 0x046E;       // frame, 0, 0
inline constexpr UINT kMenuRefreshNotification = 0x046F;         // frame, 0, 0
inline constexpr UINT kFileSavedNotification = 0x0473;           // MDI child, 0, 0
inline constexpr UINT kChildActivationNotification = 0x0476;     // MDI child, WM_MDIACTIVATE's parameters
inline constexpr UINT kOutputDoubleClickNotification = 0x047F;   // output window, its number, 0
inline constexpr UINT kWindowProcReplacedNotification = 0x0484;  // sent by add-ins through the broadcast

// Host command identifiers of the stand-in's own menu.
inline constexpr UINT kNewFileCommand = 40001;
inline constexpr UINT kSaveFileCommand = 40009;
inline constexpr UINT kCloseFileCommand = 40010;
inline constexpr UINT kExitCommand = 40099;
inline constexpr UINT kUndoCommand = 41001;
inline constexpr UINT kTileCommand = 42001;
inline constexpr UINT kCascadeCommand = 42002;
inline constexpr UINT kBuildCommand = 20005;
inline constexpr UINT kGoCommand = 20006;
inline constexpr UINT kProjectMenuId = 49901;  // the popup add-ins append their items to
inline constexpr UINT kAddNewFileCommand = 49902;
inline constexpr UINT kFirstAddInCommandId = 30001;  // identifiers handed out by kNewCommandIdMessage

// MDI children that show files get control identifiers from here on.
inline constexpr UINT kFirstFileWindowId = 65001;
// Window long 0 of a source-editor MDI child.
inline constexpr LONG kSourceEditorMarker = 0xFFDD;

inline constexpr std::size_t kFileNameBufferSize = 260;

// Host procedures: 32-bit stdcall, every argument and result 32 bits.
using ClearOutputProc = DWORD(WINAPI*)();
using AddFileToProjectProc = DWORD(WINAPI*)(const char* path, DWORD, DWORD);
using OpenFileProc = DWORD(WINAPI*)(DWORD);
using WordAtCaretProc = HGLOBAL(WINAPI*)(HWND editor);
using SelectOutputProc = DWORD(WINAPI*)(DWORD number);
using BroadcastProc = LRESULT(WINAPI*)(HWND window, UINT message, WPARAM, LPARAM, DWORD secondMaskBits);
using RunHostCommandProc = DWORD(WINAPI*)(DWORD command);

// Answer to kGetHandleRecordMessage.
struct HandleRecord {
  HWND frame;      // 0x00
  HMENU mainMenu;  // 0x04
  DWORD reserved08[2];
  HWND mdiClient;     // 0x10
  HWND activeChild;   // 0x14
  HWND activeEditor;  // 0x18
  DWORD reserved1C[13];
  HWND tooltip;  // 0x50
  DWORD reserved54[7];
  HWND currentOutput;  // 0x70
  HWND outputs[3];     // 0x74, 0x78, 0x7C
  DWORD reserved80[7];
  HWND completionList;  // 0x9C
  DWORD reservedA0[5];
  HACCEL accelerators;  // 0xB4, replaced by add-ins
  DWORD reservedB8[18];
};
static_assert(offsetof(HandleRecord, mainMenu) == 0x04);
static_assert(offsetof(HandleRecord, mdiClient) == 0x10);
static_assert(offsetof(HandleRecord, activeChild) == 0x14);
static_assert(offsetof(HandleRecord, activeEditor) == 0x18);
static_assert(offsetof(HandleRecord, tooltip) == 0x50);
static_assert(offsetof(HandleRecord, currentOutput) == 0x70);
static_assert(offsetof(HandleRecord, outputs) == 0x74);
static_assert(offsetof(HandleRecord, completionList) == 0x9C);
static_assert(offsetof(HandleRecord, accelerators) == 0xB4);
static_assert(sizeof(HandleRecord) == 0x100);

// Answer to kGetProcRecordMessage.
struct ProcRecord {
  void* reserved00[2];
  ClearOutputProc clearOutput;            // 0x08
  AddFileToProjectProc addFileToProject;  // 0x0C
  OpenFileProc openFile;                  // 0x10
  void* reserved14;
  WordAtCaretProc wordAtCaret;  // 0x18
  void* reserved1C[8];
  SelectOutputProc selectOutput;  // 0x3C
  void* reserved40[6];
  BroadcastProc broadcast;  // 0x58
  void* reserved5C[4];
  RunHostCommandProc runHostCommand;  // 0x6C
  void* reserved70[4];
};
static_assert(offsetof(ProcRecord, clearOutput) == 0x08);
static_assert(offsetof(ProcRecord, addFileToProject) == 0x0C);
static_assert(offsetof(ProcRecord, openFile) == 0x10);
static_assert(offsetof(ProcRecord, wordAtCaret) == 0x18);
static_assert(offsetof(ProcRecord, selectOutput) == 0x3C);
static_assert(offsetof(ProcRecord, broadcast) == 0x58);
static_assert(offsetof(ProcRecord, runHostCommand) == 0x6C);
static_assert(sizeof(ProcRecord) == 0x80);

// Answer to kGetDataRecordMessage.
struct DataRecord {
  DWORD reserved00[5];
  char* fileNameBuffer;  // 0x14, kFileNameBufferSize bytes, filled by add-ins
  DWORD reserved18[11];
  DWORD projectOpen;  // 0x44
  DWORD reserved48[14];
  const char* projectFiles;  // 0x80, "key=path" texts, then four zero bytes
  DWORD reserved84[11];
  DWORD addInMenuWanted;  // 0xB0, 1 when add-ins are to show their menus
  DWORD reservedB4[19];
};
static_assert(offsetof(DataRecord, fileNameBuffer) == 0x14);
static_assert(offsetof(DataRecord, projectOpen) == 0x44);
static_assert(offsetof(DataRecord, projectFiles) == 0x80);
static_assert(offsetof(DataRecord, addInMenuWanted) == 0xB0);
static_assert(sizeof(DataRecord) == 0x100);

// The editor control's private record (its window long 0).
struct EditorPrivateRecord {
  DWORD reserved00[4];
  HWND firstPane;  // 16
  DWORD reserved14[11];
  HWND secondPane;  // 64
  DWORD reserved44[86];
  LONG fontHeight;  // 0x19C; with lineSpacing the height of a text line
  DWORD reserved1A0[4];
  LONG lineSpacing;  // 0x1B0
  DWORD reserved1B4[19];
};
static_assert(offsetof(EditorPrivateRecord, firstPane) == 16);
static_assert(offsetof(EditorPrivateRecord, secondPane) == 64);
static_assert(offsetof(EditorPrivateRecord, fontHeight) == 0x19C);
static_assert(offsetof(EditorPrivateRecord, lineSpacing) == 0x1B0);
static_assert(sizeof(EditorPrivateRecord) == 0x200);

// Notification code of the editor's WM_NOTIFY after a selection change.
inline constexpr UINT kSelectionChangeCode = 0x0702;
// Selection type of an ordinary (stream) selection; the only kind there is.
inline constexpr WORD kStreamSelection = 1;

#pragma pack(push, 1)
// WM_NOTIFY record that the editor control sends its parent.
struct SelectionChange {
  NMHDR header;            // 0
  LONG selectionStart;     // 12
  LONG selectionEnd;       // 16, the caret
  WORD selectionType;      // 20
  LONG line;               // 22, zero-based line of the caret
  LONG lineStart;          // 26, position of that line's first character
  const void* lineRecord;  // 30, LineRecordHeader followed by the characters
  BYTE reserved34[8];
  DWORD textChanged;  // 42, non-zero when the text changed since the last notification
};
#pragma pack(pop)
static_assert(offsetof(SelectionChange, selectionStart) == 12);
static_assert(offsetof(SelectionChange, selectionEnd) == 16);
static_assert(offsetof(SelectionChange, selectionType) == 20);
static_assert(offsetof(SelectionChange, line) == 22);
static_assert(offsetof(SelectionChange, lineStart) == 26);
static_assert(offsetof(SelectionChange, lineRecord) == 30);
static_assert(offsetof(SelectionChange, textChanged) == 42);
static_assert(sizeof(SelectionChange) == 46);

// The line record's fixed part; the line's characters (not terminated)
// follow it at byte offset 16.
struct LineRecordHeader {
  DWORD length;
  DWORD reserved[3];
};
static_assert(sizeof(LineRecordHeader) == 16);

}  // namespace morvane::standin
