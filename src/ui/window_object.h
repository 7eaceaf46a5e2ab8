// WindowObject: an object tied to a window.  Handle is the window (null
// until there is one); DefaultHandler does nothing and answers non-zero.
// Window messages reach the object through HandleMessage, which looks them
// up in the class's message map (0x7FFF -> DefaultHandler here; each derived
// class with a map of its own replaces HandleMessage with it).
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/streamable_object.h"

namespace morvane::ui {

class WindowObject : public StreamableObject {
 public:
  static constexpr ObjectId kTypeId = object_id::kWindowObject;

  WindowObject() noexcept = default;
  WindowObject(ObjectBase* owner, HWND window) noexcept : StreamableObject(owner), handle_(window) {}

  ObjectId TypeId() const noexcept override { return kTypeId; }

  HWND Handle() const noexcept { return handle_; }

  // A window object stores nothing: its window cannot outlive the process.
  void Load(Stream& stream, ObjectBase* owner) override;
  void Store(Stream& stream) const override;

  virtual std::uint32_t DefaultHandler(WPARAM wParam, LPARAM lParam);

  // The message-map dispatch: the handler's result, 0 when the map has no
  // entry for message.
  virtual std::uint32_t HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  void SetHandle(HWND window) noexcept { handle_ = window; }

 private:
  HWND handle_ = nullptr;
};

}  // namespace morvane::ui
