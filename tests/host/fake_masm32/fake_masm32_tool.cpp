// A stand-in for the MASM32 assembler and librarian in the compile tests.
// Copied as Bin\ML.EXE and Bin\LINK.EXE; it takes its part from its own file
// name.
//
//   ML.EXE   /nologo /c /coff SOURCE            writes NAME.obj into the
//                                               current directory
//   LINK.EXE -lib OBJECT /nologo /out:LIBRARY   reads OBJECT from the current
//                                               directory, writes LIBRARY
//
// Every run appends two lines to its own path + ".log": "command=" and the
// command line exactly as it came, "directory=" and the current directory.
// It writes to standard output "<PART>: " and its arguments joined by "|",
// then "<PART>: to standard error" to standard error, then "<PART>: done" to
// standard output, each line ending in CR LF.  Then it exits with the code
// in MORVANE_FAKE_ML_EXIT or MORVANE_FAKE_LINK_EXIT (default 0), making its
// output file only for 0.  Arguments other than the above, or an input file
// it cannot read, end it with code 90 and a line on standard error.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Write(DWORD stream, std::string_view text) {
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

bool AppendToFile(const std::string& path, std::string_view text) {
  const HANDLE file = ::CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
  return ok && written == text.size();
}

bool Readable(const std::string& path) {
  const HANDLE file =
      ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

bool CreateWithText(const std::string& path, std::string_view text) {
  ::DeleteFileA(path.c_str());
  return AppendToFile(path, text);
}

std::string OwnPath() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length < MAX_PATH ? length : 0);
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

int Refuse(const std::string& part, const std::string& why) {
  Write(STD_ERROR_HANDLE, part + ": " + why + "\r\n");
  return 90;
}

// NAME.obj for SOURCE: its file name with the extension replaced.
std::string ObjectFileFor(const std::string& source) {
  std::string name = source.substr(source.find_last_of('\\') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return name + ".obj";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string self = OwnPath();
  const std::string file = Upper(self.substr(self.find_last_of('\\') + 1));
  const std::string part = file == "ML.EXE" ? "ML" : file == "LINK.EXE" ? "LINK" : "";
  if (part.empty()) return Refuse(file, "named neither ML.EXE nor LINK.EXE");

  char directory[MAX_PATH] = {};
  ::GetCurrentDirectoryA(MAX_PATH, directory);
  if (!AppendToFile(self + ".log", "command=" + std::string(::GetCommandLineA()) + "\r\ndirectory=" + directory + "\r\n")) {
    return Refuse(part, "cannot write the log");
  }

  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string joined;
  for (const std::string& argument : arguments) joined += (joined.empty() ? "" : "|") + argument;
  Write(STD_OUTPUT_HANDLE, part + ": " + joined + "\r\n");
  Write(STD_ERROR_HANDLE, part + ": to standard error\r\n");
  Write(STD_OUTPUT_HANDLE, part + ": done\r\n");

  const char* chosen = std::getenv(part == "ML" ? "MORVANE_FAKE_ML_EXIT" : "MORVANE_FAKE_LINK_EXIT");
  // Read unsigned, so that any 32-bit exit code can be chosen.
  const auto exitCode = static_cast<int>(chosen != nullptr ? std::strtoul(chosen, nullptr, 10) : 0);

  constexpr std::string_view kOut = "/out:";
  if (part == "ML") {
    if (arguments.size() != 4 || arguments[0] != "/nologo" || arguments[1] != "/c" || arguments[2] != "/coff") {
      return Refuse(part, "bad arguments");
    }
    if (!Readable(arguments[3])) return Refuse(part, "cannot open " + arguments[3]);
    if (exitCode == 0 && !CreateWithText(ObjectFileFor(arguments[3]), "object of " + arguments[3])) {
      return Refuse(part, "cannot write the object file");
    }
  } else {
    if (arguments.size() != 4 || arguments[0] != "-lib" || arguments[2] != "/nologo" ||
        arguments[3].compare(0, kOut.size(), kOut) != 0) {
      return Refuse(part, "bad arguments");
    }
    if (!Readable(arguments[1])) return Refuse(part, "cannot open " + arguments[1]);
    if (exitCode == 0 && !CreateWithText(arguments[3].substr(kOut.size()), "library of " + arguments[1])) {
      return Refuse(part, "cannot write the library");
    }
  }
  return exitCode;
}
