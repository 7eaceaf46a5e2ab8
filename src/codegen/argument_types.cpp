/*
 * Builds the arguments text within its length limit and takes it apart again at the commas. The
 * split types are views into the text passed in, which must outlive them.
 */
#include "codegen/argument_types.h"

namespace morvane::codegen {
namespace {

void AppendUpTo(std::string& text, std::string_view addition) {
  // Keeps the subtraction below from wrapping when the box is already over the limit.
  if (text.size() >= kArgumentsBoxLimit) return;
  text.append(addition.substr(0, kArgumentsBoxLimit - text.size()));
}

}  // namespace

std::string AppendArgumentType(std::string_view box, std::string_view type) {
  std::string text(box);
  // A box of 1022 characters gets only the comma, and then nothing of the type.
  if (!text.empty()) AppendUpTo(text, ", ");
  AppendUpTo(text, type);
  return text;
}

std::string_view TrimArgumentText(std::string_view text) noexcept {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> SplitArgumentTypes(std::string_view arguments) {
  std::vector<std::string_view> types;
  // Without this exit the loop would answer one empty type for an empty text.
  if (arguments.empty()) return types;
  for (;;) {
    const std::size_t comma = arguments.find(',');
    types.push_back(arguments.substr(0, comma));
    if (comma == std::string_view::npos) return types;
    arguments.remove_prefix(comma + 1);
    while (!arguments.empty() && arguments.front() == ' ') arguments.remove_prefix(1);
  }
}

}  // namespace morvane::codegen
