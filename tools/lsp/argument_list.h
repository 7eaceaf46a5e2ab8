// A method's argument text as the server shows it (signature labels,
// completion details, hovers): its arguments, split at every comma as the
// argument tip splits them, each without the blanks (spaces, tabs) around
// it, joined by ", ".  "SDWORD,     SDWORD" shows as "SDWORD, SDWORD".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::lsp {

struct ShownArguments {
  struct Span {
    std::size_t start = 0;  // bytes of text
    std::size_t end = 0;
  };
  std::string text;
  std::vector<Span> arguments;  // one per argument, in order; never empty
};

ShownArguments ShowArguments(std::string_view argumentText);

}  // namespace morvane::lsp
