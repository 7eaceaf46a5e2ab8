// ReportWriter: the text that the method checks write to the output pane.
//
// Per method a progress mark "." (repainted at once).  Per finding a block:
//   "\r\n" title "\r\n"
//   "  Method: " method " (" file ", " header line ")\r\n"
//   the block's own lines
//   "\r\n" "Working"
// The closing "Working" restarts the progress line for the methods that
// follow.  A block is composed whole and appended in one piece.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ports/output_pane.h"

namespace morvane::checks {

class ReportWriter {
 public:
  ReportWriter(ports::OutputPane& pane, std::string_view fileName) : pane_(pane), fileName_(fileName) {}

  void ProgressMark();

  // Starts a block: the title line and the method line.
  void BeginBlock(std::string_view title, std::string_view method, std::uint32_t headerLine);
  // Adds text to the block being composed.
  void Add(std::string_view text) { block_.append(text); }
  // Ends the block and appends it to the pane.
  void EndBlock();

 private:
  ports::OutputPane& pane_;
  std::string_view fileName_;
  std::string block_;
};

}  // namespace morvane::checks
