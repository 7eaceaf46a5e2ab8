// The host's three records and the one accessor through which the add-in
// reads and writes them.
//
// The host answers messages 0x0432, 0x0433 and 0x0434 to its frame window
// with the addresses of its handle, procedure and data records.  The records
// belong to the host and change while it runs, so the add-in never copies
// them: every value is read through the record's address when it is needed,
// at the byte offset that the host's add-in interface gives it.  A field is
// named once below, with its offset and its type; HostRecord::Get, Set and
// BytesAt are the only places that turn an offset into an address.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace morvane::shell {

// A field of a host record: its byte offset and the type of its value.
template <typename T>
struct HostField {
  std::size_t offset;
};

class HostRecord {
 public:
  constexpr HostRecord() noexcept = default;
  constexpr explicit HostRecord(std::uintptr_t address) noexcept : address_(address) {}

  std::uintptr_t Address() const noexcept { return address_; }
  bool IsPresent() const noexcept { return address_ != 0; }

  // The field's current value; the type's zero while the host gave no record.
  template <typename T>
  T Get(HostField<T> field) const noexcept {
    T value{};
    if (address_ != 0) std::memcpy(&value, reinterpret_cast<const void*>(address_ + field.offset), sizeof(T));
    return value;
  }

  // The address of the bytes from offset on (a part of the record without a
  // fixed width, such as a line's characters); null while the host gave no
  // record.
  const char* BytesAt(std::size_t offset) const noexcept {
    return address_ != 0 ? reinterpret_cast<const char*>(address_ + offset) : nullptr;
  }

  // Writes the field; nothing while the host gave no record.
  template <typename T>
  void Set(HostField<T> field, T value) const noexcept {
    if (address_ != 0) std::memcpy(reinterpret_cast<void*>(address_ + field.offset), &value, sizeof(T));
  }

 private:
  std::uintptr_t address_ = 0;
};

// The messages that the frame window answers with the records' addresses,
// and the one that hands out a new command identifier.
inline constexpr UINT kGetHandleRecord = 0x0432;
inline constexpr UINT kGetProcedureRecord = 0x0433;
inline constexpr UINT kGetDataRecord = 0x0434;
inline constexpr UINT kAllocateCommandId = 0x0435;

namespace handle_record {
inline constexpr HostField<HMENU> kMainMenu{0x04};
inline constexpr HostField<HWND> kMdiClient{0x10};
inline constexpr HostField<HWND> kActiveChild{0x14};   // its text is the file path
inline constexpr HostField<HWND> kActiveEditor{0x18};  // the child's source editor
inline constexpr HostField<HWND> kTooltip{0x50};       // the argument tip of completion
inline constexpr HostField<HWND> kCurrentOutput{0x70};
inline constexpr HostField<HWND> kCompletionList{0x9C};
inline constexpr HostField<HACCEL> kAccelerators{0xB4};  // written by the add-in

// Output window n (1 to 3); 0 is the current one.
constexpr HostField<HWND> OutputWindow(std::uint32_t n) noexcept { return {0x70 + 4 * std::size_t{n}}; }
}  // namespace handle_record

namespace data_record {
inline constexpr HostField<char*> kFileNameBuffer{0x14};  // 260 bytes, written by the add-in
inline constexpr HostField<std::uint32_t> kProjectOpen{0x44};
inline constexpr HostField<const char*> kProjectFiles{0x80};
inline constexpr HostField<std::uint32_t> kMenuWanted{0xB0};  // 1: the add-in's menu is present
inline constexpr std::uint32_t kFileNameBufferSize = 260;
}  // namespace data_record

// The host's service procedures: 32-bit arguments, stdcall, one 32-bit result.
namespace procedure_record {
using ClearOutput = std::uint32_t(__stdcall*)();
using AddToProject = std::uint32_t(__stdcall*)(const char* path, std::uint32_t, std::uint32_t);
using OpenFile = std::uint32_t(__stdcall*)(std::uint32_t);
using WordAtCaret = char*(__stdcall*)(HWND editor);
using SelectOutput = std::uint32_t(__stdcall*)(std::uint32_t n);
using Broadcast = std::uint32_t(__stdcall*)(HWND, std::uint32_t message, std::uint32_t wParam,
                                            std::uint32_t lParam, std::uint32_t fifth);
using HostCommand = std::uint32_t(__stdcall*)(std::uint32_t command);

inline constexpr HostField<ClearOutput> kClearOutput{0x08};
inline constexpr HostField<AddToProject> kAddToProject{0x0C};
inline constexpr HostField<OpenFile> kOpenFile{0x10};
inline constexpr HostField<WordAtCaret> kWordAtCaret{0x18};
inline constexpr HostField<SelectOutput> kSelectOutput{0x3C};
inline constexpr HostField<Broadcast> kBroadcast{0x58};
inline constexpr HostField<HostCommand> kHostCommand{0x6C};

// The broadcast's fifth argument for notification 0x0484: the add-ins whose
// second notification mask has this bit hear it.
inline constexpr std::uint32_t kWindowProcReplacedAudience = 8;
}  // namespace procedure_record

// The first and last control identifiers of the MDI children that show files.
inline constexpr int kFirstFileWindowId = 65001;
inline constexpr int kLastFileWindowId = 65499;
constexpr bool IsFileWindowId(int id) noexcept { return id >= kFirstFileWindowId && id <= kLastFileWindowId; }

// Window long 0 of an MDI child that holds a source editor.
inline constexpr LONG_PTR kSourceEditorChildMark = 0xFFDD;
inline constexpr char kEditorClassName[] = "RAEdit";
inline constexpr char kUntitledFileName[] = "(Untitled)";

// The editor control's message that copies the selected text.
inline constexpr UINT kEditorGetSelectedText = 0x043E;

// The editor control's private record (its window long 0): the two pane
// windows, and the two parts of a text line's height.
inline constexpr HostField<HWND> kEditorFirstPane{16};
inline constexpr HostField<HWND> kEditorSecondPane{64};
inline constexpr HostField<std::int32_t> kEditorLineHeightPart1{0x19C};
inline constexpr HostField<std::int32_t> kEditorLineHeightPart2{0x1B0};

// The editor's selection-change notification (WM_NOTIFY to its MDI child),
// behind a 12-byte NMHDR that is not examined.
namespace selection_change {
inline constexpr HostField<std::uint32_t> kSelectionStart{12};
inline constexpr HostField<std::uint32_t> kSelectionEnd{16};  // the caret
inline constexpr HostField<std::uint16_t> kSelectionType{20};
inline constexpr HostField<std::uint32_t> kLine{22};
inline constexpr HostField<std::uint32_t> kLineStart{26};
inline constexpr HostField<std::uint32_t> kLineRecord{30};  // the caret line's record
inline constexpr HostField<std::uint32_t> kChanged{42};
}  // namespace selection_change

// The host's record of one line: its length, then (from byte 16) its
// characters, not terminated.
namespace line_record {
inline constexpr HostField<std::uint32_t> kLength{0};
inline constexpr std::size_t kTextOffset = 16;
}  // namespace line_record

}  // namespace morvane::shell
