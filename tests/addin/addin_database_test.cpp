// The add-in's information database at start-up, with the real DLL in the
// stand-in host: the database file written from a framework tree, read back
// as the records the tree defines, byte for byte what morvane-db.exe writes
// for the same tree, and left alone when nothing changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <optional>
#include <string>

#include "addin_session.h"
#include "objinfo/database_file.h"
#include "ports/file_system.h"
#include "support/information_summary.h"

namespace morvane::addin_test {
namespace {

using ::testing::ElementsAre;

std::optional<std::string> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs morvane-db.exe (next to the test program) with the arguments; its
// exit code, or -1 when it could not be started.
int RunDbTool(const std::string& arguments) {
  // Appended piece by piece: a chain of operator+ draws a false -Wrestrict
  // from g++ 12.
  std::string commandLine = "\"";
  commandLine.append(StandinHost::ProgramDirectory()).append("morvane-db.exe\" ").append(arguments);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
    return -1;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}

// The identity of the file at path (the file index), which a replacement
// changes; 0 when it cannot be had.
std::uint64_t FileIdentity(const std::string& path) {
  const HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION information{};
  const BOOL ok = ::GetFileInformationByHandle(file, &information);
  ::CloseHandle(file);
  return ok ? std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow : 0;
}

// A small framework: objects and interfaces in the three definition
// directories, a file without definitions, a directory named like a
// definition file, and files that are not scanned.
void WriteFramework(const FrameworkTree& tree) {
  tree.Write("Code\\Objects\\Figure.inc",
             "Object Figure, FigureID, Primer\r\n  DynamicAbstract Draw, HDC\r\n  DefineVariable dColor, DWORD, 0\r\n"
             "ObjectEnd\r\n");
  tree.Write("Code\\Objects\\Point.inc",
             "Object Point, PointID, Figure\r\n  RedefineMethod Draw, HDC\r\n  StaticMethod Move, SDWORD, SDWORD ; by\r\n"
             "ObjectEnd\r\n");
  tree.Write("Code\\Objects\\Macros.inc", "; no definitions\r\n");
  tree.Write("Code\\Objects\\Point.asm", "Object NotScanned\r\n");
  std::filesystem::create_directories(tree.Root() + "\\Code\\Objects\\Folder.inc");
  tree.Write("Code\\COM\\IShape.inc",
             "BEGIN_INTERFACE IShape, IUnknown\r\n  STDMETHOD Area, :PTR REAL8\r\nEND_INTERFACE\r\n");
  tree.Write("Code\\DirectX\\Surface.inc", "Object Surface\r\nObjectEnd\r\n");
}

TEST(AddInDatabase, StartUpBuildsTheDatabaseFromTheFrameworkTree) {
  FrameworkTree tree;
  WriteFramework(tree);
  const ScopedEnvironment morvanePath("MORVANE_PATH", tree.Root().c_str());
  {
    AddInSession session(0);
    ASSERT_TRUE(session.Loaded());
  }
  const std::string database = tree.Root() + "\\Code\\RuzIvir.stm";
  EXPECT_FALSE(std::filesystem::exists(tree.Root() + "\\Code\\RuzIvir.tmp"));

  ObjectBase owner;
  objinfo::DatabaseLoad load = objinfo::LoadDatabaseFile(&owner, ports::SystemFileSystem(), database);
  ASSERT_EQ(load.state, objinfo::DatabaseState::Loaded) << load.damage;
  const std::string objects = tree.Root() + "\\Code\\Objects\\";
  EXPECT_THAT(test_support::RecordLines(load.lists),
              ElementsAre("object Figure : Primer (" + objects + "Figure.inc)",
                          "object Point : Figure (" + objects + "Point.inc)",
                          "object Surface (" + tree.Root() + "\\Code\\DirectX\\Surface.inc)",
                          "method 2 Figure.Draw [HDC] (" + objects + "Figure.inc)",
                          "method 4 Point.Draw [HDC] (" + objects + "Point.inc)",
                          "method 1 Point.Move [SDWORD, SDWORD] (" + objects + "Point.inc)",
                          "variable 1 Figure.dColor [DWORD, 0] (" + objects + "Figure.inc)",
                          "interface IShape : IUnknown (" + tree.Root() + "\\Code\\COM\\IShape.inc)",
                          "interface method IShape.Area [:PTR REAL8] (" + tree.Root() + "\\Code\\COM\\IShape.inc)"));
  ASSERT_EQ(load.lists.Files->Count(), 4u);
  for (const auto& file : load.lists.Files->Items()) EXPECT_NE(file->LastWriteTime, 0u) << file->Path.View();
}

TEST(AddInDatabase, TheAddInAndMorvaneDbWriteTheSameBytesForTheSameTree) {
  FrameworkTree tree;
  WriteFramework(tree);
  const std::string database = tree.Root() + "\\Code\\RuzIvir.stm";
  const ScopedEnvironment morvanePath("MORVANE_PATH", tree.Root().c_str());
  {
    AddInSession session(0);
    ASSERT_TRUE(session.Loaded());
  }
  const std::optional<std::string> fromAddIn = ReadBytes(database);
  ASSERT_TRUE(fromAddIn);
  ASSERT_GT(fromAddIn->size(), 125u);

  std::filesystem::remove(database);
  ASSERT_EQ(RunDbTool("build \"" + tree.Root() + "\""), 0);
  EXPECT_EQ(ReadBytes(database), fromAddIn);

  // A file without definitions is parsed, and the database replaced, at
  // every start; without it nothing changes and neither writes again.
  const std::uint64_t replaced = FileIdentity(database);
  ASSERT_EQ(RunDbTool("build"), 0);  // the root from MORVANE_PATH
  EXPECT_NE(FileIdentity(database), replaced);
  std::filesystem::remove(tree.Root() + "\\Code\\Objects\\Macros.inc");
  const std::uint64_t kept = FileIdentity(database);
  ASSERT_NE(kept, 0u);
  ASSERT_EQ(RunDbTool("build"), 0);
  {
    AddInSession session(0);
    ASSERT_TRUE(session.Loaded());
  }
  EXPECT_EQ(FileIdentity(database), kept);
  EXPECT_EQ(ReadBytes(database), fromAddIn);
  EXPECT_EQ(RunDbTool("verify \"" + database + "\""), 0);
}

// Loading a database must not pin the library: the host may unload it.
TEST(AddInDatabase, AfterLoadingTheDatabaseTheAddInCanBeUnloaded) {
  FrameworkTree tree;
  WriteFramework(tree);
  const ScopedEnvironment morvanePath("MORVANE_PATH", tree.Root().c_str());
  ASSERT_EQ(RunDbTool("build"), 0);
  {
    AddInSession session(0);
    ASSERT_TRUE(session.Loaded());
  }
  EXPECT_EQ(::GetModuleHandleA(AddInSession::DllPath().c_str()), nullptr);
}

TEST(AddInDatabase, ADamagedDatabaseIsWrittenAnewAtStartUp) {
  FrameworkTree tree;
  WriteFramework(tree);
  const std::string database = tree.Root() + "\\Code\\RuzIvir.stm";
  const ScopedEnvironment morvanePath("MORVANE_PATH", tree.Root().c_str());
  ASSERT_EQ(RunDbTool("build"), 0);
  const std::optional<std::string> good = ReadBytes(database);
  ASSERT_TRUE(good);
  tree.Write("Code\\RuzIvir.stm", good->substr(0, good->size() / 2));
  {
    AddInSession session(0);
    ASSERT_TRUE(session.Loaded());
  }
  EXPECT_EQ(ReadBytes(database), good);
}

}  // namespace
}  // namespace morvane::addin_test
