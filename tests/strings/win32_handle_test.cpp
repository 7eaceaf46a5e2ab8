/*
 * Checks that UniqueHandle keeps one owner per handle through moving, releasing and refilling. The
 * tests wrap real events from NewEvent and ask the system through IsOpen whether the raw handle is
 * still valid.
 */
#include "core/win32_handle.h"

#include <gtest/gtest.h>

#include <utility>

namespace morvane::shell {
namespace {

bool IsOpen(HANDLE handle) {
  DWORD flags = 0;
  return ::GetHandleInformation(handle, &flags) != FALSE;
}

HANDLE NewEvent() { return ::CreateEventA(nullptr, TRUE, FALSE, nullptr); }

TEST(UniqueHandle, ClosesWhatItOwnsOnce) {
  HANDLE raw = NewEvent();
  ASSERT_TRUE(IsOpen(raw));
  {
    UniqueHandle first(raw);
    UniqueHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(second.Get(), raw);
    EXPECT_TRUE(IsOpen(raw));
  }
  // The moved-from holder is empty, so only the second one closes the event.
  EXPECT_FALSE(IsOpen(raw));
}

TEST(UniqueHandle, ReleaseGivesUpAndPutRefills) {
  UniqueHandle holder(NewEvent());
  HANDLE released = holder.Release();
  EXPECT_FALSE(holder);
  EXPECT_TRUE(IsOpen(released));
  *holder.Put() = released;
  EXPECT_EQ(holder.Get(), released);
  // Refilling made the holder the owner again, so Reset closes the event.
  holder.Reset();
  EXPECT_FALSE(IsOpen(released));
}

TEST(UniqueHandle, TreatsNullAndInvalidHandleValueAsEmpty) {
  EXPECT_FALSE(UniqueHandle());
  EXPECT_FALSE(UniqueHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(FindHandle(INVALID_HANDLE_VALUE));
}

}  // namespace
}  // namespace morvane::shell
