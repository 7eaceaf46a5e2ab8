#include "runtime/guarded_section.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace morvane {
namespace {

// Ways in which a body can fail.  Every one is a separate non-inlined
// function, so the failure really arises in a callee of the body.
[[gnu::noinline]] void ThrowRuntimeError() { throw std::runtime_error("body failed"); }
[[gnu::noinline]] void ThrowInteger() { throw 42; }

#if defined(_WIN32)
[[gnu::noinline]] void WriteThroughNull() {
  volatile int* volatile target = nullptr;
  *target = 1;
}
[[gnu::noinline]] void DivideByZero() {
  volatile int divisor = 0;
  volatile int quotient = 10 / divisor;
  (void)quotient;
}
[[gnu::noinline]] void ExecuteIllegalInstruction() { __builtin_trap(); }
[[gnu::noinline]] void RaiseContinuableException() { ::RaiseException(0xE04D0001, 0, 0, nullptr); }

// The head of this thread's exception-registration list.
void* RegistrationHead() {
  void* head;
  asm volatile("movl %%fs:0, %0" : "=r"(head));
  return head;
}
void SetRegistrationHead(void* head) { asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory"); }
#endif

struct Failure {
  const char* name;
  void (*raise)();
};

constexpr Failure kFailures[] = {
    {"C++ exception of a class type", &ThrowRuntimeError},
    {"C++ exception of a scalar type", &ThrowInteger},
#if defined(_WIN32)
    {"access violation", &WriteThroughNull},
    {"integer division by zero", &DivideByZero},
    {"illegal instruction", &ExecuteIllegalInstruction},
    {"continuable software exception", &RaiseContinuableException},
#endif
};

// Gives every level a frame of its own; the failure arises at depth 0.
[[gnu::noinline]] int Descend(int depth, void (*raise)()) {
  volatile int local[8] = {depth};
  if (depth == 0) {
    raise();
  } else {
    local[1] = Descend(depth - 1, raise);
  }
  return local[0] + local[1];
}

[[gnu::noinline]] int Opaque(int value) { return value; }

// Checks that the exception-registration list is the same before and after
// a test; without handler frames (non-Windows builds) there is nothing to check.
class RegistrationListCheck {
 public:
#if defined(_WIN32)
  RegistrationListCheck() : head_(RegistrationHead()) {}
  ~RegistrationListCheck() { EXPECT_EQ(RegistrationHead(), head_) << "a handler frame was left behind"; }

 private:
  void* head_;
#else
  ~RegistrationListCheck() {}
#endif
};

TEST(GuardedSection, ACompletedBodyAnswersItsResultWithoutRecovery) {
  RegistrationListCheck check;
  int recoveries = 0;
  EXPECT_EQ(RunGuarded(-1, [] { return 42; }, [&] { ++recoveries; }), 42);
  EXPECT_EQ(recoveries, 0);
  EXPECT_EQ(RunGuarded(-1, [] { return 43; }), 43);
}

TEST(GuardedSection, AFailureAnswersTheFailureResultAndRunsTheRecovery) {
  for (const Failure& failure : kFailures) {
    SCOPED_TRACE(failure.name);
    RegistrationListCheck check;
    int recoveries = 0;
    EXPECT_EQ(RunGuarded(-1, [&] { failure.raise(); return 1; }, [&] { ++recoveries; }), -1);
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(RunGuarded(-7, [&] { failure.raise(); return 1; }), -7);
  }
}

// A routine may keep its body and recovery in named variables.
TEST(GuardedSection, TakesANamedBodyAndRecovery) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failing body" : "completing body");
    RegistrationListCheck check;
    int recoveries = 0;
    const auto body = [&] {
      if (fails) ThrowRuntimeError();
      return 8;
    };
    const auto recover = [&] { ++recoveries; };
    EXPECT_EQ(RunGuarded(-1, body, recover), fails ? -1 : 8);
    EXPECT_EQ(RunGuarded(-2, body), fails ? -2 : 8);
    EXPECT_EQ(recoveries, fails ? 1 : 0);
  }
}

TEST(GuardedSection, TheRecoveryReleasesWhatTheRoutineHolds) {
  for (const Failure& failure : kFailures) {
    SCOPED_TRACE(failure.name);
    std::unique_ptr<int> held;
    const int result = RunGuarded(
        0,
        [&] {
          held = std::make_unique<int>(5);
          failure.raise();
          return 1;
        },
        [&] { held.reset(); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(held, nullptr);
  }
}

TEST(GuardedSection, AFailureInAnInnerSectionNeverReachesTheOuterRecovery) {
  for (const Failure& failure : kFailures) {
    SCOPED_TRACE(failure.name);
    RegistrationListCheck check;
    int innerRecoveries = 0;
    int outerRecoveries = 0;
    const int result = RunGuarded(
        -1,
        [&] {
          return RunGuarded(-2, [&] { failure.raise(); return 2; }, [&] { ++innerRecoveries; });
        },
        [&] { ++outerRecoveries; });
    EXPECT_EQ(result, -2);
    EXPECT_EQ(innerRecoveries, 1);
    EXPECT_EQ(outerRecoveries, 0);
  }
}

TEST(GuardedSection, AFailureAfterACompletedInnerSectionIsTheOuterSectionsOwn) {
  for (const Failure& failure : kFailures) {
    SCOPED_TRACE(failure.name);
    RegistrationListCheck check;
    int innerResult = 0;
    int innerRecoveries = 0;
    int outerRecoveries = 0;
    const int result = RunGuarded(
        -1,
        [&] {
          innerResult = RunGuarded(-2, [] { return 2; }, [&] { ++innerRecoveries; });
          failure.raise();
          return 1;
        },
        [&] { ++outerRecoveries; });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(innerResult, 2);
    EXPECT_EQ(innerRecoveries, 0);
    EXPECT_EQ(outerRecoveries, 1);
  }
}

TEST(GuardedSection, SectionsKeepWorkingAfterAFailure) {
  for (const Failure& failure : kFailures) {
    SCOPED_TRACE(failure.name);
    RegistrationListCheck check;
    ASSERT_EQ(RunGuarded(-1, [&] { failure.raise(); return 1; }), -1);
    EXPECT_EQ(RunGuarded(-1, [] { return 3; }), 3);
    EXPECT_EQ(RunGuarded(-1, [] { ThrowRuntimeError(); return 4; }), -1);
    EXPECT_EQ(RunGuarded(-1, [&] { failure.raise(); return 5; }), -1);
  }
}

TEST(GuardedSection, AFailureDeepInACallChainKeepsTheCallersValues) {
  for (const Failure& failure : kFailures) {
    SCOPED_TRACE(failure.name);
    RegistrationListCheck check;
    // Live across the section, so the optimiser keeps them in the registers
    // that every call must preserve.
    const int a = Opaque(3);
    const int b = Opaque(5);
    const int c = Opaque(7);
    const int d = Opaque(11);
    int recoveries = 0;
    EXPECT_EQ(RunGuarded(-1, [&] { return Descend(6, failure.raise); }, [&] { ++recoveries; }), -1);
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(a * b + c * d, 92);
    EXPECT_EQ(RunGuarded(-1, [] { return Descend(6, [] {}); }), 6 + 5 + 4 + 3 + 2 + 1);
  }
}

#if defined(_WIN32)

using FrameHandler = EXCEPTION_DISPOSITION(EXCEPTION_RECORD*, void*, CONTEXT*, void*);

// What a handler frame of other code saw: the flags of every call.
struct HandlerCalls {
  int count = 0;
  DWORD flags[4] = {};
};

// A handler frame of other code inside a section: it never handles anything.
// It must lie on the stack below the section's frame, as every frame
// registered later does.
struct DecliningFrame {
  void* next;
  FrameHandler* handler;
  HandlerCalls* calls;
};

EXCEPTION_DISPOSITION Decline(EXCEPTION_RECORD* record, void* establisherFrame, CONTEXT*, void*) {
  HandlerCalls& calls = *static_cast<DecliningFrame*>(establisherFrame)->calls;
  if (calls.count < 4) calls.flags[calls.count] = record->ExceptionFlags;
  ++calls.count;
  return ExceptionContinueSearch;
}

[[gnu::noinline]] void FaultUnderDecliningFrame(HandlerCalls& calls) {
  DecliningFrame frame{RegistrationHead(), &Decline, &calls};
  SetRegistrationHead(&frame);
  WriteThroughNull();
  SetRegistrationHead(frame.next);
}

TEST(GuardedSectionFault, FramesRegisteredInsideTheSectionAreUnwound) {
  RegistrationListCheck check;
  HandlerCalls calls;
  int recoveries = 0;
  EXPECT_EQ(RunGuarded(-1, [&] { FaultUnderDecliningFrame(calls); return 1; }, [&] { ++recoveries; }), -1);
  EXPECT_EQ(recoveries, 1);
  ASSERT_EQ(calls.count, 2);
  EXPECT_EQ(calls.flags[0] & EXCEPTION_UNWINDING, 0u) << "first call: the search for a handler";
  EXPECT_NE(calls.flags[1] & EXCEPTION_UNWINDING, 0u) << "second call: the unwind to the section";
}

// A handler frame of other code outside a section: it takes every exception
// and leaves for the point saved in resume.
struct LeavingFrame {
  void* next;
  FrameHandler* handler;
  void* resume[5];
  DWORD code;
};

EXCEPTION_DISPOSITION TakeAndLeave(EXCEPTION_RECORD* record, void* establisherFrame, CONTEXT*, void*) {
  if ((record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) != 0) {
    return ExceptionContinueSearch;
  }
  auto* frame = static_cast<LeavingFrame*>(establisherFrame);
  frame->code = record->ExceptionCode;
  SetRegistrationHead(frame->next);
  __builtin_longjmp(frame->resume, 1);
}

// Raises a non-continuable exception in a section inside a LeavingFrame;
// the code that reached the frame, or 0 when the section answered.
[[gnu::noinline]] DWORD RaiseNonContinuableInSection(int& recoveries) {
  LeavingFrame frame{};
  frame.handler = &TakeAndLeave;
  if (__builtin_setjmp(frame.resume) != 0) return frame.code;
  frame.next = RegistrationHead();
  SetRegistrationHead(&frame);
  RunGuarded(
      0,
      [] {
        ::RaiseException(0xE04D0002, EXCEPTION_NONCONTINUABLE, 0, nullptr);
        return 1;
      },
      [&] { ++recoveries; });
  SetRegistrationHead(frame.next);
  return 0;
}

TEST(GuardedSectionFault, ANonContinuableExceptionPassesTheSection) {
  RegistrationListCheck check;
  int recoveries = 0;
  EXPECT_EQ(RaiseNonContinuableInSection(recoveries), 0xE04D0002u);
  EXPECT_EQ(recoveries, 0);
  EXPECT_EQ(RunGuarded(-1, [] { WriteThroughNull(); return 1; }), -1);
}

#endif  // _WIN32

}  // namespace
}  // namespace morvane
