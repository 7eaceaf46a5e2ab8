// The processor-fault half of a guarded section on 32-bit Windows.
//
// Entering a section registers a handler frame at the head of the thread's
// exception-registration list (fs:[0]).  Behind the two fields the system
// reads, the frame keeps the stack pointer of the entry code and the
// address of its recovery point.  For an exception raised in the body the
// system calls the handler, which
//   - declines a non-continuable exception and every call made during an
//     unwind, so that the search goes on outward;
//   - otherwise unwinds the frames registered after its own (their handlers
//     see the unwind, their recovery points never run), and
//   - lets the system resume at its recovery point with the stack pointer of
//     the entry code; the registers the caller expects preserved (ebp, ebx,
//     esi, edi) are popped there from the entry code's own stack area.
// The recovery point then removes the frame and answers false.
//
// C++ exceptions are unwound with DWARF tables, not with these frames, so
// abandoning the body's frames leaves no C++ runtime state behind, and a C++
// exception thrown in the body is caught inside the body's frames.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "runtime/guarded_section.h"

namespace morvane::detail {

bool InvokeWithFaultFrame(GuardedBody body, void* context) noexcept;

// Called by the system with the C calling convention.
using FaultHandler = EXCEPTION_DISPOSITION(EXCEPTION_RECORD* record, void* establisherFrame,
                                           CONTEXT* context, void* dispatcherContext);

// One exception-registration record.  It lives on the stack of the caller
// of the entry code, above every frame the body creates.
struct FaultFrame {
  FaultFrame* next;  // the frame registered before this one
  FaultHandler* handler;
  std::uint32_t resumeEsp;  // written by the entry code
  std::uint32_t resumeEip;  // written by the entry code: its recovery point
};
static_assert(offsetof(FaultFrame, next) == 0 && offsetof(FaultFrame, handler) == 4 &&
                  offsetof(FaultFrame, resumeEsp) == 8 && offsetof(FaultFrame, resumeEip) == 12,
              "the entry code below uses these offsets");

// Defined in assembly below.  CallInFaultFrame registers frame, calls
// body(context), removes the frame and answers true; after a fault it
// resumes at its recovery point, removes the frame and answers false.
bool CallInFaultFrame(GuardedBody body, void* context, FaultFrame* frame) noexcept
    asm("morvane_call_in_fault_frame");
// Unwinds the registration list down to frame.  The system's unwind routine
// does not keep ebx, esi and edi, so this saves them around it.
void UnwindToFrame(FaultFrame* frame, EXCEPTION_RECORD* record) noexcept
    asm("morvane_unwind_to_frame");

// Stack on entry: return address, body (+4), context (+8), frame (+12);
// after the four register pushes these are at +20, +24 and +28.
asm(R"(
    .text
    .p2align 4
morvane_call_in_fault_frame:
    pushl   %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi
    movl    28(%esp), %eax      # frame
    movl    %esp, 8(%eax)       # resumeEsp
    movl    $1f, 12(%eax)       # resumeEip
    movl    %fs:0, %ecx
    movl    %ecx, (%eax)        # next = the current head
    movl    %eax, %fs:0         # the frame becomes the head
    pushl   24(%esp)            # context
    call    *24(%esp)           # body
    addl    $4, %esp
    movl    $1, %edx            # completed
    jmp     2f
1:                              # recovery point: esp is resumeEsp again
    xorl    %edx, %edx          # ended by a fault
2:
    movl    28(%esp), %eax
    movl    (%eax), %ecx
    movl    %ecx, %fs:0         # remove the frame
    movl    %edx, %eax
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    ret

    .p2align 4
morvane_unwind_to_frame:
    pushl   %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi
    pushl   $0                  # return value
    pushl   28(%esp)            # record
    pushl   $1f                 # target address
    pushl   32(%esp)            # frame
    call    *__imp__RtlUnwind@16
1:
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    ret
)");

namespace {

constexpr DWORD kDeclinedFlags = EXCEPTION_NONCONTINUABLE | EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND;
constexpr DWORD kDirectionFlag = 0x400;

EXCEPTION_DISPOSITION OnFault(EXCEPTION_RECORD* record, void* establisherFrame, CONTEXT* context,
                              void* /*dispatcherContext*/) {
  if ((record->ExceptionFlags & kDeclinedFlags) != 0) return ExceptionContinueSearch;
  auto* frame = static_cast<FaultFrame*>(establisherFrame);
  UnwindToFrame(frame, record);
  context->Esp = frame->resumeEsp;
  context->Eip = frame->resumeEip;
  context->EFlags &= ~kDirectionFlag;  // the calling convention expects it clear
  return ExceptionContinueExecution;
}

}  // namespace

bool InvokeWithFaultFrame(GuardedBody body, void* context) noexcept {
  FaultFrame frame{nullptr, &OnFault, 0, 0};
  return CallInFaultFrame(body, context, &frame);
}

}  // namespace morvane::detail
