// A console program for the child-process tests: writes COUNT bytes of the
// repeating pattern of 100-byte lines, 98 digits "0123456789..." and CR LF,
// and exits with EXITCODE (read unsigned, so every 32-bit code can be asked
// for).
//   print_bytes COUNT EXITCODE [out|err|both|zero]
// out (the default) writes to standard output, err to standard error, both
// writes the lines alternately to standard output and standard error, zero
// writes to standard output with every "0" of the pattern a zero byte.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 3) return 100;
  const long count = std::strtol(argv[1], nullptr, 10);
  const auto exitCode = static_cast<int>(std::strtoul(argv[2], nullptr, 10));
  const char* mode = argc > 3 ? argv[3] : "out";
  const bool both = std::strcmp(mode, "both") == 0;
  const bool zero = std::strcmp(mode, "zero") == 0;
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::FILE* out = std::strcmp(mode, "err") == 0 ? stderr : stdout;
  for (long i = 0; i < count; ++i) {
    if (both && i % 100 == 0) {
      std::fflush(out);
      out = (i / 100) % 2 == 0 ? stdout : stderr;
    }
    const long column = i % 100;
    const int digit = static_cast<int>(i % 10);
    std::fputc(column == 98 ? '\r' : column == 99 ? '\n' : zero && digit == 0 ? 0 : '0' + digit, out);
  }
  std::fflush(out);
  return exitCode;
}
