// Helpers for the check tests: run a check over a few source lines and build
// the report blocks the tests expect.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/check_environment.h"
#include "support/memory_file_system.h"
#include "support/memory_output_pane.h"

namespace morvane::checks::testing_support {

using CheckFunction = std::uint32_t (*)(const CheckEnvironment&, std::string_view);

// Runs a check against an in-memory file and returns its result with the text it wrote to window
// 2. The block builders compose the expected text for comparison, and MethodLine supplies the line
// they share. Its default path is the one RunCheckOn stores the source under, so the two agree
// unless a test passes another file.
inline constexpr const char* kCheckedFile = "C:\\src\\Point.asm";

// The last line gets an ending too: {"a", "b"} becomes "a\r\nb\r\n", and an empty list gives an
// empty string.
inline std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineEnd = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text.append(line).append(lineEnd);
  return text;
}

struct CheckOutcome {
  std::uint32_t result = 0;
  std::string text;  // window 2
};

// Runs check over lines stored as kCheckedFile (CR LF line ends).
inline CheckOutcome RunCheckOn(CheckFunction check, const std::vector<std::string>& lines) {
  test_support::MemoryFileSystem files;
  files.AddFile(kCheckedFile, JoinLines(lines));
  test_support::MemoryOutputPane pane;
  const CheckEnvironment environment{nullptr, pane, files, nullptr};
  CheckOutcome outcome;
  outcome.result = check(environment, kCheckedFile);
  outcome.text = pane.Text(2);
  return outcome;
}

inline std::string MethodLine(std::string_view method, std::uint32_t line, std::string_view file = kCheckedFile) {
  return "  Method: " + std::string(method) + " (" + std::string(file) + ", " + std::to_string(line) + ")\r\n";
}

// The registers follow the colon directly, so the caller passes the leading space, as in " ebx".
// The block starts with CR LF and ends without one, so appended blocks each begin on a new line
// after "Working".
inline std::string ErrorBlock(std::string_view method, std::uint32_t line, std::string_view registers) {
  return "\r\nERROR: unpreserved register detected.\r\n" + MethodLine(method, line) + "    Registers:" +
         std::string(registers) + "\r\n\r\nWorking";
}

inline std::string WarningBlock(std::string_view method, std::uint32_t line, std::string_view registers) {
  return "\r\nWARNING: probable unnecessary register preservation detected.\r\n" + MethodLine(method, line) +
         "    Registers:" + std::string(registers) + "\r\n\r\nWorking";
}

// Gives each name its own line, in the order passed.
inline std::string UnusedBlock(std::string_view method, std::uint32_t line, const std::vector<std::string>& names) {
  std::string block = "\r\nWARNING: probable unused variable detected.\r\n" + MethodLine(method, line);
  for (const std::string& name : names) block += "    - Local: " + name + "\r\n";
  return block + "\r\nWorking";
}

}  // namespace morvane::checks::testing_support
