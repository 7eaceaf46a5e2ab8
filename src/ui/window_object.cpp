/*
 * Routes a window message through a constant table to a member function, with one entry that leads
 * to the default handler, and gives window objects an empty stored form.
 */
#include "ui/window_object.h"

#include <array>
#include <span>

#include "runtime/message_map.h"

namespace morvane::ui {
namespace {

using Entry = MessageEntry<WindowObject, WPARAM, LPARAM>;

constexpr std::array<Entry, 1> kMessageMap{{
    {0x7FFF, &MethodTarget<&WindowObject::DefaultHandler, WindowObject, WPARAM, LPARAM>},
}};

}  // namespace

// Reads nothing, in step with Store, which writes nothing.
void WindowObject::Load(Stream&, ObjectBase* owner) { RecordOwner(owner); }

void WindowObject::Store(Stream&) const {}

std::uint32_t WindowObject::DefaultHandler(WPARAM, LPARAM) { return 1; }

std::uint32_t WindowObject::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(std::span<const Entry>(kMessageMap), *this, std::uint32_t{message}, wParam, lParam);
}

}  // namespace morvane::ui
