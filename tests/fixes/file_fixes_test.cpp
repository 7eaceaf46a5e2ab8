// morvane-check --fix on one file: the atomic replacement, what it keeps of
// the file, and the files it leaves as they were; and its command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/check_command_line.h"
#include "check/file_fixes.h"
#include "check/file_permissions.h"
#include "support/memory_file_system.h"
#include "support/temp_directory.h"

namespace morvane::check_tool {
namespace {

using test_support::MemoryFileSystem;

// Drives FixFile over an in-memory file system and checks both the outcome it returns and the
// files that remain. The new text goes to a temporary beside the file, which then takes the file's
// place, so on a failure the old contents must still be whole. One test uses the real file system,
// for permissions and links. The table at the end covers only how the command line with --fix is
// parsed.
const char* const kPath = "/src/Point.asm";
// Two findings, ebx not preserved and the local a unused, in a text that mixes CRLF and LF and has
// no line end after its last line.
const std::string kFixable = "Method P.M\r\n  LOCAL a:DWORD\n  mov ebx, 1\r\nMethodEnd";
// The LOCAL line goes together with its LF, so only the two CRLFs remain.
const std::string kFixed = "Method P.M, uses ebx\r\n  mov ebx, 1\r\nMethodEnd";
// A fixable finding beside one whose fix is refused (the .if line).
const std::string kPartlyFixable = "Method P.M, uses esi\r\n  .if esi\r\n  .endif\r\n  mov ebx, 1\r\nMethodEnd\r\n";

// A null filter takes every finding. WrittenPaths holds just the temporary's name, which shows
// that the file itself was not opened for writing, and FilePaths shows that the temporary is gone
// afterwards.
TEST(FixFile, ReplacesTheFileThroughATemporaryKeepingItsLineEnds) {
  MemoryFileSystem files;
  files.AddFile(kPath, kFixable);
  const FileFixOutcome outcome = FixFile(files, kPath, nullptr);
  EXPECT_TRUE(outcome.replaced) << outcome.error;
  EXPECT_EQ(outcome.fixes.fixed.size(), 2u);
  EXPECT_EQ(files.Contents(kPath), kFixed);
  EXPECT_EQ(files.FilePaths(), std::vector<std::string>{kPath});
  EXPECT_EQ(files.WrittenPaths(), std::set<std::string>{std::string(kPath) + ".morvane-fix"});
}

// The fix for ebx could be made alone, but the refused one for esi holds it back, so both count as
// left. Nothing is written, not even a temporary.
TEST(FixFile, LeavesTheWholeFileWhenAnyFixCannotBeMade) {
  MemoryFileSystem files;
  files.AddFile(kPath, kPartlyFixable);
  const FileFixOutcome outcome = FixFile(files, kPath, nullptr);
  EXPECT_FALSE(outcome.replaced);
  EXPECT_TRUE(outcome.fixes.fixed.empty());
  EXPECT_EQ(outcome.fixes.left.size(), 2u);
  EXPECT_EQ(files.Contents(kPath), kPartlyFixable);
  EXPECT_TRUE(files.WrittenPaths().empty());
}

// The header still lacks ebx afterwards: a finding the filter turns down is neither fixed nor a
// reason to leave the file alone.
TEST(FixFile, FixesOnlyTheFindingsTheFilterTakes) {
  MemoryFileSystem files;
  files.AddFile(kPath, kFixable);
  const FileFixOutcome outcome =
      FixFile(files, kPath, [](const Finding& f) { return f.kind == FindingKind::UnusedVariable; });
  EXPECT_TRUE(outcome.replaced);
  EXPECT_EQ(files.Contents(kPath), "Method P.M\r\n  mov ebx, 1\r\nMethodEnd");
}

// The usual temporary name is taken here, and writing to it would destroy a file that has nothing
// to do with the fix.
TEST(FixFile, TakesAFreeTemporaryNameAndLeavesOthersFiles) {
  MemoryFileSystem files;
  files.AddFile(kPath, kFixable);
  files.AddFile(std::string(kPath) + ".morvane-fix", "someone's");
  EXPECT_TRUE(FixFile(files, kPath, nullptr).replaced);
  EXPECT_EQ(files.Contents(std::string(kPath) + ".morvane-fix"), "someone's");
  EXPECT_FALSE(files.HasFile(std::string(kPath) + ".morvane-fix1"));
  EXPECT_EQ(files.Contents(kPath), kFixed);
}

TEST(FixFile, LeavesTheFileWhenTheReplacementFails) {
  struct Case {
    const char* name;
    MemoryFileSystem::Fault fault;
    // When set, no fault is injected and the preparation callback refuses instead.
    bool refusePreparation;
  };
  for (const Case c : {Case{"write", MemoryFileSystem::Fault::Write, false},
                       Case{"rename", MemoryFileSystem::Fault::Rename, false},
                       Case{"preparation", MemoryFileSystem::Fault::Open, true}}) {
    MemoryFileSystem files;
    files.AddFile(kPath, kFixable);
    if (!c.refusePreparation) {
      files.InjectFault(std::string(kPath) + ".morvane-fix", c.fault);
      // The rename fault is set on both names, so it does not matter which of the two paths it is
      // looked up by. In the write row the file itself gets a truncate fault.
      files.InjectFault(kPath, c.fault == MemoryFileSystem::Fault::Rename ? c.fault : MemoryFileSystem::Fault::Truncate);
    }
    // A preparation answers false to stop the replacement and gives its reason through the last
    // parameter.
    const PrepareReplacement refuse = [](const std::string&, const std::string&, std::string& why) {
      why = "it is read-only";
      return false;
    };
    const FileFixOutcome outcome = FixFile(files, kPath, nullptr, c.refusePreparation ? refuse : PrepareReplacement{});
    EXPECT_FALSE(outcome.replaced) << c.name;
    EXPECT_NE(outcome.error, "") << c.name;
    EXPECT_EQ(files.Contents(kPath), kFixable) << c.name;
    // The temporary must be cleaned up on each of these failures too.
    EXPECT_EQ(files.FilePaths(), std::vector<std::string>{kPath}) << c.name;
  }
}

TEST(FixFile, NamesAFileThatCannotBeRead) {
  MemoryFileSystem files;
  const FileFixOutcome outcome = FixFile(files, kPath, nullptr);
  EXPECT_EQ(outcome.error, "cannot read it");
}

#ifndef _WIN32
TEST(FixFile, KeepsThePermissionsAndReplacesTheFileALinkLeadsTo) {
  test_support::TempDirectory directory;
  ASSERT_TRUE(directory.Valid());
  const std::string file = directory.WriteFile("Point.asm", kFixable);
  // Read and write for the owner and read for the group is not what a new file gets under the
  // common umask 022, so a replacement that does not copy the permissions shows up.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  const std::string link = directory / "Link.asm";
  std::filesystem::create_symlink(file, link);

  // FileToReplace follows the link first. Renaming onto the link's own path would put a plain file
  // in the link's place and leave the real file unfixed.
  const FileFixOutcome outcome = FixFile(ports::SystemFileSystem(), FileToReplace(link), nullptr, &KeepPermissions);
  EXPECT_TRUE(outcome.replaced) << outcome.error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(directory.ReadFile("Point.asm"), kFixed);
  // The mask drops the set-id and sticky bits, leaving the nine access bits to compare.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}
#endif

struct FixLineCase {
  const char* name;
  std::vector<std::string_view> arguments;
  bool bothChecks;
  // Compared only when bothChecks is false.
  CheckKind check;
  std::vector<std::string> paths;
  // A part of the expected message. When it is not empty, the test looks at nothing else in the
  // row.
  std::string error;
};

class FixCommandLine : public testing::TestWithParam<FixLineCase> {};

TEST_P(FixCommandLine, IsParsed) {
  const FixLineCase& c = GetParam();
  const CheckCommandLine line = ParseCheckCommandLine(c.arguments);
  if (!c.error.empty()) {
    EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
    return;
  }
  EXPECT_EQ(line.error, "");
  EXPECT_TRUE(line.fix);
  EXPECT_EQ(line.bothChecks, c.bothChecks);
  if (!c.bothChecks) {
    EXPECT_EQ(line.check, c.check);
  }
  EXPECT_EQ(line.paths, c.paths);
}

// A check name counts only ahead of the paths: in CheckNamesOnlyFirst "locals" follows a.asm, so
// it is a path and both checks run. --fix may stand before, between or after the other arguments.
const FixLineCase kFixLines[] = {
    {"BothChecks", {"--fix", "a.asm", "src"}, true, CheckKind::Registers, {"a.asm", "src"}, ""},
    {"OneCheck", {"locals", "--fix", "a.asm"}, false, CheckKind::Locals, {"a.asm"}, ""},
    {"OptionLast", {"registers", "a.asm", "--fix"}, false, CheckKind::Registers, {"a.asm"}, ""},
    {"CheckNamesOnlyFirst", {"--fix", "a.asm", "locals"}, true, CheckKind::Registers, {"a.asm", "locals"}, ""},
    {"NoPath", {"--fix"}, true, CheckKind::Registers, {}, "no PATH given"},
    {"CheckWithoutPath", {"registers", "--fix"}, false, CheckKind::Registers, {}, "no PATH given"},
};
INSTANTIATE_TEST_SUITE_P(Arguments, FixCommandLine, testing::ValuesIn(kFixLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::check_tool
