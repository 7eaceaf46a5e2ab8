// SplitWindowsCommandLine: the arguments a Windows console program finds in
// its command line, split by the C runtime's rules.  The program name ends
// at the next quote when it starts with one, else at a blank; after it,
// blanks (space, tab) outside quotes separate the arguments, 2n backslashes
// and a quote give n backslashes and open or close a quoted part, 2n + 1
// backslashes and a quote give n backslashes and a literal quote, other
// backslashes are literal, and "" inside a quoted part is a literal quote.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::test_support {

inline std::vector<std::string> SplitWindowsCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  const auto isBlank = [&](std::size_t at) { return at < line.size() && (line[at] == ' ' || line[at] == '\t'); };

  std::string program;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    program = std::string(line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
    i = close == std::string_view::npos ? line.size() : close + 1;
  }
  while (i < line.size() && !isBlank(i)) program += line[i++];
  arguments.push_back(program);

  for (;;) {
    while (isBlank(i)) ++i;
    if (i >= line.size()) break;
    std::string argument;
    bool quoted = false;
    while (i < line.size() && (quoted || !isBlank(i))) {
      std::size_t backslashes = 0;
      while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == '"') {
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          argument += '"';
        } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          argument += '"';
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        argument.append(backslashes, '\\');
        if (i < line.size() && (quoted || !isBlank(i))) argument += line[i++];
      }
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

}  // namespace morvane::test_support
