/*
 * Checks how a message number is looked up in a table of entries and handed to a target on a
 * window object. A target is either a member function or a routine held in a field of the object.
 * Send passes the shared map to Dispatch, the chosen target writes its name and arguments to the
 * window's log, and its return value comes back as the result. The tests compare both, so a wrong
 * target shows up even where the results agree.
 */
#include "runtime/message_map.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "runtime/dynamic_method.h"
#include "runtime/object_base.h"

namespace morvane {
namespace {

// A window-like class with method targets and one dynamic-method target.
// Each target appends its name and arguments to calls.
class Window : public ObjectBase {
 public:
  using Notify = DynamicMethod<std::uint32_t(Window&, std::uint32_t, std::uint32_t)>;

  virtual std::uint32_t DefaultHandler(std::uint32_t wParam, std::uint32_t lParam) {
    Log("DefaultHandler", wParam, lParam);
    return 1;
  }
  virtual std::uint32_t OnCommand(std::uint32_t wParam, std::uint32_t lParam) {
    Log("OnCommand", wParam, lParam);
    return 0x111;
  }
  // Listed in the map behind OnCommand under the same number, so its name or 0xBAD in a result
  // means that the search did not stop at the first match.
  std::uint32_t OnCommandDuplicate(std::uint32_t wParam, std::uint32_t lParam) {
    Log("OnCommandDuplicate", wParam, lParam);
    return 0xBAD;
  }

  // Static with the window as first parameter, the form that a Notify field calls; it logs through
  // self.
  static std::uint32_t PresetDestroy(Window& self, std::uint32_t wParam, std::uint32_t lParam) {
    self.Log("PresetDestroy", wParam, lParam);
    return 2;
  }
  static std::uint32_t ReplacedDestroy(Window& self, std::uint32_t wParam, std::uint32_t lParam) {
    self.Log("ReplacedDestroy", wParam, lParam);
    return 22;
  }

  // Appends instead of replacing, so a second call in one dispatch would also be seen, for example
  // as "OnCommand(7,9)" followed by another name.
  void Log(const char* target, std::uint32_t wParam, std::uint32_t lParam) {
    calls += std::string(target) + "(" + std::to_string(wParam) + "," + std::to_string(lParam) + ")";
  }

  Notify onDestroy{&PresetDestroy};
  std::string calls;
};

class CustomWindow : public Window {
 public:
  std::uint32_t OnCommand(std::uint32_t wParam, std::uint32_t lParam) override {
    Log("CustomWindow::OnCommand", wParam, lParam);
    return 0x222;
  }
};

using Entry = MessageEntry<Window, std::uint32_t, std::uint32_t>;
// Turns a member function into a plain target pointer at compile time, which lets the map be
// constexpr.
template <auto Method>
constexpr Entry::Target kMethod = &MethodTarget<Method, Window, std::uint32_t, std::uint32_t>;
// Takes a pointer to the field, not to a routine, so the routine is read from the window at the
// time of the call.
template <auto Field>
constexpr Entry::Target kField = &FieldTarget<Field, Window, std::uint32_t, std::uint32_t>;

// The order matters: 0x0111 appears twice and the earlier entry must win. The numbers are not
// sorted, so the table can't be searched by halving.
constexpr std::array<Entry, 4> kWindowMap{{
    {0x7FFF, kMethod<&Window::DefaultHandler>},
    {0x0111, kMethod<&Window::OnCommand>},
    {0x0111, kMethod<&Window::OnCommandDuplicate>},
    {0x0002, kField<&Window::onDestroy>},
}};

std::uint32_t Send(Window& window, std::uint32_t message, std::uint32_t wParam = 7,
                   std::uint32_t lParam = 9) {
  return Dispatch(std::span<const Entry>(kWindowMap), window, message, wParam, lParam);
}

TEST(MessageMap, DispatchComparesTheFullNumberAndTheFirstEqualEntryWins) {
  const struct {
    std::uint32_t message;
    std::uint32_t expectedResult;
    const char* expectedCalls;
  } rows[] = {
      {0x7FFF, 1, "DefaultHandler(7,9)"},
      {0x0111, 0x111, "OnCommand(7,9)"},
      {0x0002, 2, "PresetDestroy(7,9)"},
      {0x0000, 0, ""},
      {0x0110, 0, ""},
      {0x7FFE, 0, ""},
      {0x00017FFF, 0, ""},
      {0x00010111, 0, ""},
      {0xFFFF0002, 0, ""},
      {0xFFFFFFFF, 0, ""},
  };
  // Rows such as 0x00017FFF and 0x00010111 equal a mapped number in their low 16 bits only; they
  // must find nothing, which gives 0 and an empty log.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    // A new window for each row, because the log would otherwise keep the calls of earlier rows.
    Window window;
    EXPECT_EQ(Send(window, row.message), row.expectedResult);
    EXPECT_EQ(window.calls, row.expectedCalls);
  }
}

TEST(MessageMap, AnEmptyMapAnswersZeroAndCallsNothing) {
  Window window;
  EXPECT_EQ(Dispatch(std::span<const Entry>(), window, 0x7FFF, 1u, 2u), 0u);
  EXPECT_EQ(window.calls, "");
}

TEST(MessageMap, AMethodTargetCallsTheOverrideOfADerivedClass) {
  CustomWindow window;
  // The map names Window::OnCommand, but a call through a pointer to a virtual member function
  // picks the override of the actual object.
  EXPECT_EQ(Send(window, 0x0111, 3, 4), 0x222u);
  EXPECT_EQ(window.calls, "CustomWindow::OnCommand(3,4)");
}

TEST(MessageMap, AFieldTargetCallsTheRoutineOfThatInstance) {
  Window replaced;
  Window untouched;
  // Both windows use the same map; only the field of this one changes, so the results differ: 22
  // here and 2 for the other.
  replaced.onDestroy.Replace(&Window::ReplacedDestroy);
  EXPECT_EQ(Send(replaced, 0x0002, 5, 6), 22u);
  EXPECT_EQ(replaced.calls, "ReplacedDestroy(5,6)");
  EXPECT_EQ(Send(untouched, 0x0002, 5, 6), 2u);
  EXPECT_EQ(untouched.calls, "PresetDestroy(5,6)");
}

}  // namespace
}  // namespace morvane
