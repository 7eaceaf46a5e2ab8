#include "core/editor_control_text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "core/host_add_in.h"

namespace morvane::shell {

std::uint32_t EditorControlText::LineCount() {
  return static_cast<std::uint32_t>(::SendMessageA(editor_, EM_GETLINECOUNT, 0, 0));
}

std::uint32_t EditorControlText::LineStart(std::uint32_t line) {
  return static_cast<std::uint32_t>(::SendMessageA(editor_, EM_LINEINDEX, line, 0));
}

std::uint32_t EditorControlText::LineLength(std::uint32_t charIndex) {
  return static_cast<std::uint32_t>(::SendMessageA(editor_, EM_LINELENGTH, charIndex, 0));
}

std::uint32_t EditorControlText::GetLine(std::uint32_t line, std::span<char> destination) {
  // EM_GETLINE reads its room from the first 16 bits of the buffer, so the
  // room announced is bounded by what that count holds, and a buffer too
  // small for the count itself is served through a small one.
  constexpr std::size_t kMaxRoom = std::numeric_limits<WORD>::max();
  const std::size_t room = std::min(destination.size(), kMaxRoom);
  if (room == 0) return 0;
  char small[sizeof(WORD)] = {};
  char* const buffer = room < sizeof(WORD) ? small : destination.data();
  const auto announced = static_cast<WORD>(room);
  std::memcpy(buffer, &announced, sizeof(announced));
  const auto copied = static_cast<std::size_t>(
      ::SendMessageA(editor_, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer)));
  const std::size_t count = std::min(copied, room);
  if (buffer == small) std::memcpy(destination.data(), small, count);
  return static_cast<std::uint32_t>(count);
}

std::unique_ptr<ports::EditorText> HostEditorLookup::FindEditorByFile(std::string_view path) {
  const std::string name(path);
  const HWND editor = host_.FindEditorControl(host_.FindEditorByFile(name.c_str()));
  if (editor == nullptr) return nullptr;
  return std::make_unique<EditorControlText>(editor);
}

}  // namespace morvane::shell
