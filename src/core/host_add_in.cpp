// HostAddIn: initialisation, shortcuts and the host state the commands read.
// The other operations live beside this file, one responsibility each:
// host_output.cpp, host_menu.cpp, host_files.cpp, host_editor.cpp,
// host_process.cpp.
#include "core/host_add_in.h"

#include <vector>

namespace morvane::shell {

void HostAddIn::Init(HWND frame, std::uint32_t options) {
  hostWindow_ = frame;
  options_ = options;
  hostHandles_ = HostRecord(static_cast<std::uintptr_t>(::SendMessageA(frame, kGetHandleRecord, 0, 0)));
  hostProcs_ = HostRecord(static_cast<std::uintptr_t>(::SendMessageA(frame, kGetProcedureRecord, 0, 0)));
  hostData_ = HostRecord(static_cast<std::uintptr_t>(::SendMessageA(frame, kGetDataRecord, 0, 0)));
}

void HostAddIn::AddAccelerator(BYTE flags, WORD key, WORD command) {
  const HACCEL old = hostHandles_.Get(handle_record::kAccelerators);
  const int count = old != nullptr ? ::CopyAcceleratorTableA(old, nullptr, 0) : 0;

  std::vector<ACCEL> entries(static_cast<std::size_t>(count) + 1, ACCEL{});
  entries[0] = ACCEL{flags, key, command};
  if (count > 0) ::CopyAcceleratorTableA(old, entries.data() + 1, count);

  // The new table is made before the old one goes, so that a failure leaves
  // the host with the table it had rather than with a destroyed handle.
  UniqueAccelerators table(::CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size())));
  if (!table) return;
  hostHandles_.Set(handle_record::kAccelerators, table.Release());
  if (old != nullptr) ::DestroyAcceleratorTable(old);
}

std::string HostAddIn::ActiveFilePath() const {
  const HWND child = hostHandles_.Get(handle_record::kActiveChild);
  if (child == nullptr) return {};
  char text[MAX_PATH] = {};
  const int length = ::GetWindowTextA(child, text, MAX_PATH);
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace morvane::shell
