// morvane-float: writes for each TEXT, or for each line of standard input
// when no TEXT is given, the text that the "Float input" dialog inserts for
// it: the decimal number rounded to Real4 or Real8 and its bit pattern as an
// assembler number ("3F800000h").  Where the dialog inserts nothing (a blank
// or invalid text) the line stays empty and standard error names the text.
//
// Output lines end with LF on every build: the Windows program writes
// standard output in binary mode, so its bytes are the same as the native
// program's.  It reads standard input in binary mode too and removes each
// line's CR LF or LF itself.
//
// Exit status: 0 when every text converted, 1 when any was blank or invalid,
// 2 for a usage error or when standard input or output failed.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "codegen/float_text.h"
#include "float/float_command_line.h"
#include "morvane_version.h"

namespace {

using namespace morvane;
using namespace morvane::float_tool;

constexpr int kAllConverted = 0;
constexpr int kSomeNotConverted = 1;
constexpr int kFailure = 2;

bool StandardInputIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stdin)) != 0;
#else
  return isatty(fileno(stdin)) != 0;
#endif
}

void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void Complain(const std::string& message) {
  std::fflush(stdout);  // so that the message follows the lines before it
  std::fprintf(stderr, "morvane-float: %s\n", message.c_str());
}

class Converter {
 public:
  explicit Converter(const FloatCommandLine& commandLine)
      : format_(commandLine.format), radix_(commandLine.radix) {}

  void Convert(std::string_view text) {
    const std::optional<std::string> inserted = codegen::FloatInsertionText(text, format_, radix_);
    if (inserted) {
      Print(*inserted);
    } else {
      allConverted_ = false;
      const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
      Complain((blank ? "blank text '" : "not a valid number '") + std::string(text) + "'");
    }
    Print("\n");
  }

  bool AllConverted() const { return allConverted_; }

 private:
  codegen::RealFormat format_;
  codegen::OutputRadix radix_;
  bool allConverted_ = true;
};

// Converts every line of standard input; false when it cannot be read.  A
// line typed at a terminal is answered at once.
bool ConvertStandardInput(Converter& converter) {
  const bool interactive = StandardInputIsTerminal();
  std::string line;
  for (int c; (c = std::getc(stdin)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    converter.Convert(line);
    line.clear();
    if (interactive) std::fflush(stdout);
  }
  if (std::ferror(stdin)) return false;
  if (!line.empty()) converter.Convert(line);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const FloatCommandLine commandLine = ParseFloatCommandLine(arguments);
  if (commandLine.help) {
    Print(kUsage);
    return kAllConverted;
  }
  if (commandLine.version) {
    Print("morvane-float " + std::string(kVersion) + "\n");
    return kAllConverted;
  }
  if (!commandLine.error.empty()) {
    Complain(commandLine.error);
    std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
    return kFailure;
  }
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
#endif

  Converter converter(commandLine);
  if (commandLine.texts.empty()) {
    if (!ConvertStandardInput(converter)) {
      Complain("cannot read standard input");
      return kFailure;
    }
  } else {
    for (const std::string& text : commandLine.texts) converter.Convert(text);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "morvane-float: cannot write standard output\n");
    return kFailure;
  }
  return converter.AllConverted() ? kAllConverted : kSomeNotConverted;
}
