// A stand-in for the framework's tools program in the command tests: when
// started, writes "started.txt" into its own directory and exits.
#include <windows.h>

#include <fstream>
#include <string>

int main() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  std::string directory(path, length);
  directory.erase(directory.find_last_of('\\') + 1);
  std::ofstream(directory + "started.txt") << "started\n";
  return 0;
}
