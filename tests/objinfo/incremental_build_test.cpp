// The bytes of the database after a sequence of start-up builds: files
// added, changed, deleted, all of them changed at once, one that comes to
// declare nothing.  Record order and every list's capacity follow from the
// order in which a build removes and parses, so the stored bytes after each
// build are compared with golden files (tests/golden/db/incremental/
// step-N.stm).  A mismatch writes step-N.stm.new beside the golden file, to
// review and, when right, to rename over it.
//
// The framework root is "C:/fw": natively its paths have '/', in the Windows
// build '\', at the same places and with the same lengths, so one set of
// golden files serves both (the Windows bytes are compared with '\' read as
// '/'; no generated text holds a backslash).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "objinfo/framework_layout.h"
#include "objinfo/information_database.h"
#include "support/memory_file_system.h"

namespace morvane::objinfo {
namespace {

namespace fs = std::filesystem;
using test_support::MemoryFileSystem;

const std::string kSequenceRoot = std::string("C:") + kPathSeparator + "fw";

fs::path IncrementalGoldenDirectory() {
  std::string directory = MORVANE_GOLDEN_DIR;
#ifdef _WIN32
  // Under Wine the build's Unix paths are reachable through drive Z:.
  if (!directory.empty() && directory.front() == '/') {
    std::replace(directory.begin(), directory.end(), '/', '\\');
    directory = "Z:" + directory;
  }
#endif
  return fs::path(directory) / "db" / "incremental";
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where a file of the generated framework lies: below COM from 100, below
// DirectX from 200, below Objects otherwise.
std::string DirectoryOf(int file) { return file >= 200 ? "DirectX" : file >= 100 ? "COM" : "Objects"; }

std::string PathOf(int file) {
  return DefinitionDirectory(kSequenceRoot, DirectoryOf(file)) + "F" + std::to_string(file) + ".inc";
}

// A definition file of some shape: interfaces below COM, objects with
// methods and variables elsewhere, nothing at all for every eleventh file;
// how many records depends on the file and its version.
std::string DefinitionText(int file, int version) {
  const std::string id = std::to_string(file);
  std::string text = "; file " + id + ", version " + std::to_string(version) + "\r\n";
  if ((file + version) % 11 == 10) return text + "Macro MACRO\r\nENDM\r\n";
  if (DirectoryOf(file) == "COM") {
    const int methods = 1 + (file * 3 + version * 5) % 6;
    text += "BEGIN_INTERFACE I" + id + ", IUnknown\r\n";
    for (int m = 0; m < methods; ++m) text += "STDMETHOD Call" + std::to_string(m) + ", :DWORD\r\n";
    return text + "END_INTERFACE\r\n";
  }
  constexpr std::string_view kKinds[] = {"StaticMethod", "DynamicMethod", "RedefineMethod", "InterfaceMethod"};
  const int objects = 1 + (file + version) % 3;
  for (int o = 0; o < objects; ++o) {
    const std::string name = "F" + id + "O" + std::to_string(o);
    text += "Object " + name + ", " + name + "ID, " + (o == 0 ? std::string("Primer") : "F" + id + "O0") + "\r\n";
    const int methods = 2 + (file * 5 + version * 3 + o) % 9;
    for (int m = 0; m < methods; ++m) {
      text += std::string(kKinds[(m + file) % 4]) + " Do" + std::to_string(m) + ", DWORD, POINTER\r\n";
    }
    const int variables = (file + version * 2 + o) % 5;
    for (int v = 0; v < variables; ++v) text += "DefineVariable d" + std::to_string(v) + ", DWORD, 0\r\n";
    text += "ObjectEnd\r\n";
  }
  return text;
}

class IncrementalBuildSequence : public ::testing::Test {
 protected:
  void Write(int file, int version) { files_.AddFile(PathOf(file), DefinitionText(file, version)); }
  void Delete(int file) { files_.RemoveFile(PathOf(file)); }

  BuildReport Start() {
    lists_ = InformationLists::Create(&owner_);
    return InformationDatabase(&owner_, lists_, files_).BuildInfoDatabase(kSequenceRoot);
  }

  // The database as it is now against step-N.stm.
  void ExpectGolden(int step) {
    std::string stored = files_.Contents(DatabasePath(kSequenceRoot)).value_or("");
    std::replace(stored.begin(), stored.end(), '\\', '/');
    const fs::path golden = IncrementalGoldenDirectory() / ("step-" + std::to_string(step) + ".stm");
    const fs::path fresh = fs::path(golden).concat(".new");
    if (ReadWhole(golden) == stored) {
      fs::remove(fresh);
      return;
    }
    std::ofstream(fresh, std::ios::binary).write(stored.data(), static_cast<std::streamsize>(stored.size()));
    ADD_FAILURE() << "the database after step " << step << " differs from " << golden.string() << " (" << stored.size()
                  << " bytes written to " << fresh.string() << ")";
  }

  ObjectBase owner_;
  InformationLists lists_;
  MemoryFileSystem files_;
};

TEST_F(IncrementalBuildSequence, StoresTheSameBytesAfterEveryBuild) {
  std::vector<int> framework;
  for (int file = 0; file < 40; ++file) framework.push_back(file);
  for (int file = 100; file < 108; ++file) framework.push_back(file);
  for (int file = 200; file < 204; ++file) framework.push_back(file);
  for (const int file : framework) Write(file, 0);

  // 1: no database yet.
  BuildReport report = Start();
  EXPECT_TRUE(report.saved);
  ExpectGolden(1);

  // 2: three changed, two new, two deleted.
  for (const int file : {3, 17, 104}) Write(file, 1);
  for (const int file : {40, 41}) Write(file, 0);
  for (const int file : {5, 101}) Delete(file);
  report = Start();
  EXPECT_EQ(report.filesParsed, 8u);  // and 10, 21 and 32, which declare nothing
  EXPECT_EQ(report.filesSwept, 2u);
  ExpectGolden(2);

  // 3: only a deletion; the files that declare nothing are parsed again,
  // so the deleted one is swept.
  Delete(22);
  report = Start();
  EXPECT_EQ(report.filesParsed, 3u);
  EXPECT_EQ(report.filesSwept, 1u);
  ExpectGolden(3);

  // 4: every file changed, three deleted and three new ones.
  framework.erase(std::remove_if(framework.begin(), framework.end(),
                                 [](int file) { return file == 5 || file == 101 || file == 22; }),
                  framework.end());
  framework.insert(framework.end(), {40, 41});
  for (const int file : framework) Write(file, 2);
  for (const int file : {9, 30, 106}) Delete(file);
  for (const int file : {50, 108, 204}) Write(file, 2);
  report = Start();
  EXPECT_EQ(report.filesSwept, 3u);
  ExpectGolden(4);

  // 5: every file touched again, with its text as it was.
  framework.erase(std::remove_if(framework.begin(), framework.end(),
                                 [](int file) { return file == 9 || file == 30 || file == 106; }),
                  framework.end());
  framework.insert(framework.end(), {50, 108, 204});
  for (const int file : framework) Write(file, 2);
  Start();
  ExpectGolden(5);

  // 6: a few changed, one of them to declare nothing, one new below
  // DirectX, one deleted.
  for (const int file : {0, 12, 102, 201}) Write(file, 3);
  Write(7, 3);  // (7 + 3) % 11 == 10: nothing declared
  Write(205, 0);
  Delete(39);
  report = Start();
  // (the files that declare nothing are parsed at every start: 8, 19, 41, 107)
  EXPECT_EQ(report.filesParsed, 10u);
  EXPECT_EQ(report.filesSwept, 1u);
  ExpectGolden(6);
}

}  // namespace
}  // namespace morvane::objinfo
