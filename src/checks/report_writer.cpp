/*
 * Composes each finding in one string that BeginBlock starts, Add extends and EndBlock sends to
 * the output window, so calls must keep that order.
 */
#include "checks/report_writer.h"

#include "runtime/sz.h"

namespace morvane::checks {
namespace {

// Not a limit: a longer block makes the string grow.
constexpr std::size_t kBlockRoom = 256;

}  // namespace

void ReportWriter::ProgressMark() {
  pane_.Append(ports::kCheckOutputWindow, ".");
  pane_.Refresh(ports::kCheckOutputWindow);
}

void ReportWriter::BeginBlock(std::string_view title, std::string_view method, std::uint32_t headerLine) {
  char number[kSzUnsignedBufferSize];
  const std::uint32_t digits = SzFromUnsigned(number, headerLine);
  // Drops the text of a block that was never ended.
  block_.clear();
  // Room for a block's usual lines at once.
  block_.reserve(kBlockRoom);
  block_.append("\r\n").append(title).append("\r\n");
  block_.append("  Method: ").append(method).append(" (").append(fileName_).append(", ");
  block_.append(number, digits).append(")\r\n");
}

void ReportWriter::EndBlock() {
  // No line end follows, so later marks continue this line, as in "Working...".
  block_.append("\r\n").append("Working");
  pane_.Append(ports::kCheckOutputWindow, block_);
  block_.clear();
}

}  // namespace morvane::checks
