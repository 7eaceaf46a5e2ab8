// A console program for the child-process tests: writes COUNT bytes of the
// repeating pattern "0123456789" to standard output (to standard error with
// a third argument "err") and exits with EXITCODE.
//   print_bytes COUNT EXITCODE [err]
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 3) return 100;
  const long count = std::strtol(argv[1], nullptr, 10);
  const int exitCode = static_cast<int>(std::strtol(argv[2], nullptr, 10));
  std::FILE* out = argc > 3 && std::strcmp(argv[3], "err") == 0 ? stderr : stdout;
  for (long i = 0; i < count; ++i) std::fputc('0' + static_cast<int>(i % 10), out);
  std::fflush(out);
  return exitCode;
}
