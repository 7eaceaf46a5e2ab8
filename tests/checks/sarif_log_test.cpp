// morvane-check's SARIF log: where each file is said to lie, and what the log
// holds for findings, for none and for a run that failed.  (The whole log is
// also validated against the SARIF schema: tests/sarif.)
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "check/sarif_log.h"
#include "morvane_version.h"

namespace morvane::check_tool {
namespace {

using Json = nlohmann::json;

// A case gives a file name and the current directory to resolve it against, with the URI expected.
// relative tells whether that URI is to be read against the source root or stands alone as a file
// URI. An empty currentDirectory means that none is known.
struct LocationCase {
  const char* name;
  const char* fileName;
  const char* currentDirectory;
  PathStyle style;
  const char* uri;
  bool relative;
};

class ArtifactLocation : public testing::TestWithParam<LocationCase> {};

// The text of the URI and the flag are checked separately, since a name left relative and one made
// absolute need different treatment in the log.
TEST_P(ArtifactLocation, IsRelativeToTheSourceRootWhenBeneathIt) {
  const LocationCase& c = GetParam();
  const ArtifactUri location = ArtifactUriOf(c.fileName, c.currentDirectory, c.style);
  EXPECT_EQ(location.uri, c.uri);
  EXPECT_EQ(location.relativeToSourceRoot, c.relative);
}

constexpr PathStyle kPosix = PathStyle::Posix;
constexpr PathStyle kWindows = PathStyle::Windows;

const LocationCase kLocationCases[] = {
    {"Relative", "samples/Code/Point.asm", "/home/ann/src", kPosix, "samples/Code/Point.asm", true},
    {"DotsAndDoubledSeparators", "./samples//Code/./Point.asm", "/home/ann/src", kPosix, "samples/Code/Point.asm",
     true},
    {"AbsoluteBeneath", "/home/ann/src/a b/G\xC3\xA9om.asm", "/home/ann/src", kPosix, "a%20b/G%C3%A9om.asm", true},
    {"Parent", "../lib/Base.inc", "/home/ann/src", kPosix, "file:///home/ann/lib/Base.inc", false},
    {"ParentsBeyondTheRoot", "sub/../../../../x.asm", "/home/ann", kPosix, "file:///x.asm", false},
    {"SiblingWithTheSamePrefix", "/home/ann/srcx/a.asm", "/home/ann/src", kPosix, "file:///home/ann/srcx/a.asm",
     false},
    {"BeneathTheRoot", "/tmp/a.asm", "/", kPosix, "tmp/a.asm", true},
    {"ReservedCharacters", "a#b?c%d:e\\f;g&h.asm", "/d", kPosix, "a%23b%3Fc%25d%3Ae%5Cf%3Bg%26h.asm", true},
    {"NoCurrentDirectory", "../x/./a.asm", "", kPosix, "../x/a.asm", true},
    {"AbsoluteWithoutCurrentDirectory", "/x/a.asm", "", kPosix, "file:///x/a.asm", false},
    {"WindowsRelative", "samples\\Code\\Point.asm", "C:\\work", kWindows, "samples/Code/Point.asm", true},
    {"WindowsForwardSlashes", "Z:/tmp/x y/a.asm", "Z:\\tmp", kWindows, "x%20y/a.asm", true},
    {"WindowsLetterCase", "c:\\WORK\\Src\\a.asm", "C:\\work", kWindows, "Src/a.asm", true},
    {"WindowsOtherDrive", "d:\\other\\a.asm", "C:\\work", kWindows, "file:///D:/other/a.asm", false},
    {"WindowsNetworkName", "\\\\server\\share\\a.asm", "C:\\work", kWindows, "file://server/share/a.asm", false},
    {"WindowsBeneathNetworkName", "\\\\Server\\share\\src\\a.asm", "\\\\server\\Share", kWindows, "src/a.asm", true},
    {"WindowsDriveRoot", "\\src\\a.asm", "C:\\work", kWindows, "file:///C:/src/a.asm", false},
    {"WindowsDriveCurrentDirectory", "C:a.asm", "C:\\work", kWindows, "a.asm", true},
    {"WindowsOtherDriveCurrentDirectory", "D:a.asm", "C:\\work", kWindows, "file:///D:/a.asm", false},
};

// The row's name becomes part of the test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, ArtifactLocation, testing::ValuesIn(kLocationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SourceRoot, IsTheDirectoryAsAFileUriEndingWithASlash) {
  EXPECT_EQ(DirectoryUri("/home/ann/my src", kPosix), "file:///home/ann/my%20src/");
  EXPECT_EQ(DirectoryUri("/home/ann/src/", kPosix), "file:///home/ann/src/");
  EXPECT_EQ(DirectoryUri("/", kPosix), "file:///");
  EXPECT_EQ(DirectoryUri("c:\\work", kWindows), "file:///C:/work/");
  EXPECT_EQ(DirectoryUri("C:\\", kWindows), "file:///C:/");
  EXPECT_EQ(DirectoryUri("\\\\srv\\share", kWindows), "file://srv/share/");
  EXPECT_EQ(DirectoryUri("relative", kPosix), "");
  EXPECT_EQ(DirectoryUri("", kPosix), "");
}

// The tests compare results with these by index, so the log must keep the order in which findings
// were added. The first two share a method and a line and differ in kind and register.
const std::vector<Finding> kFindings = {
    {FindingKind::UnpreservedRegister, "Point.Move", 24, "ebx"},
    {FindingKind::UnnecessaryPreservation, "Point.Move", 24, "edi"},
    {FindingKind::UnusedVariable, "Point.Draw", 40, "dTemp"},
};

// Returns a copy of the log's single run, so callers may keep it after the parsed document is
// gone. Text that is not JSON makes parse throw, which fails the test. The checks are EXPECT
// because ASSERT can stand only in functions that return void.
Json RunOf(const SarifLog& log) {
  const Json parsed = Json::parse(log.Text());
  EXPECT_EQ(parsed["version"], "2.1.0");
  EXPECT_EQ(parsed["runs"].size(), 1u);
  return parsed["runs"][0];
}

TEST(SarifLog, NamesTheToolItsVersionAndOneRulePerKindOfFinding) {
  const Json run = RunOf(SarifLog("/src", kPosix));
  const Json& driver = run["tool"]["driver"];
  EXPECT_EQ(driver["name"], "morvane-check");
  EXPECT_EQ(driver["version"], MORVANE_VERSION_TEXT);
  // An ASSERT, because the loop below indexes the log's rules up to the size of kSarifRules.
  ASSERT_EQ(driver["rules"].size(), std::size(kSarifRules));
  for (std::size_t i = 0; i < std::size(kSarifRules); ++i) {
    const Json& rule = driver["rules"][i];
    EXPECT_EQ(rule["id"], kSarifRules[i].id);
    EXPECT_EQ(rule["name"], kSarifRules[i].name);
    EXPECT_FALSE(rule["shortDescription"]["text"].get<std::string>().empty());
    // Ties the order of kSarifRules to the levels: the rule at index 0 is the error and those
    // after it are warnings.
    EXPECT_EQ(rule["defaultConfiguration"]["level"], i == 0 ? "error" : "warning");
  }
}

TEST(SarifLog, GivesOneResultPerFindingWithItsRuleLevelWordsAndHeaderLine) {
  SarifLog log("/src", kPosix);
  log.AddFindings("samples/Point.asm", kFindings);
  // A file without findings adds nothing to the results, so the count below is 3 + 0 + 1 = 4.
  log.AddFindings("/elsewhere/Clean.asm", {});
  log.AddFindings("/elsewhere/Rect.asm", {{FindingKind::UnpreservedRegister, "Rect.Area", 7, "esi"}});
  const Json run = RunOf(log);
  const Json& results = run["results"];
  ASSERT_EQ(results.size(), 4u);
  for (std::size_t i = 0; i < kFindings.size(); ++i) {
    const Json& result = results[i];
    // The index is taken from the log and then used on both the log's own rules and kSarifRules,
    // so the two tables must stand in the same order.
    const std::size_t ruleIndex = result["ruleIndex"];
    EXPECT_EQ(result["ruleId"], run["tool"]["driver"]["rules"][ruleIndex]["id"]);
    EXPECT_EQ(kSarifRules[ruleIndex].kind, kFindings[i].kind);
    EXPECT_EQ(result["level"], kSarifRules[ruleIndex].level);
    EXPECT_EQ(result["message"]["text"], FindingMessage(kFindings[i]));
    const Json& location = result["locations"][0]["physicalLocation"];
    // Comparing the whole object also fails on an additional member. That matters for the absolute
    // name below, which must carry no uriBaseId.
    EXPECT_EQ(location["artifactLocation"], Json({{"uri", "samples/Point.asm"}, {"uriBaseId", "%SRCROOT%"}}));
    EXPECT_EQ(location["region"]["startLine"], kFindings[i].line);
  }
  EXPECT_EQ(results[3]["message"]["text"], "unpreserved register esi in Rect.Area");
  EXPECT_EQ(results[3]["locations"][0]["physicalLocation"]["artifactLocation"],
            Json({{"uri", "file:///elsewhere/Rect.asm"}}));
  EXPECT_EQ(run["originalUriBaseIds"]["%SRCROOT%"]["uri"], "file:///src/");
  // The whole array is compared, so a successful run must not carry a list of notifications, not
  // even an empty one.
  EXPECT_EQ(run["invocations"], Json::parse(R"([{"executionSuccessful": true}])"));
}

TEST(SarifLog, WithoutFindingsHasAnEmptyResultListAndASuccessfulRun) {
  const Json run = RunOf(SarifLog("/src", kPosix));
  // An empty array differs from null here, so the log must write the list even when there is
  // nothing in it.
  EXPECT_EQ(run["results"], Json::array());
  EXPECT_EQ(run["invocations"][0]["executionSuccessful"], true);
  EXPECT_EQ(run["originalUriBaseIds"]["%SRCROOT%"]["uri"], "file:///src/");
}

TEST(SarifLog, SaysWhatFailedAndThatTheRunDidNotSucceed) {
  SarifLog log("/src", kPosix);
  log.AddFindings("a.asm", kFindings);
  log.AddFailure("cannot read 'b.asm'");
  const Json run = RunOf(log);
  // A failure does not discard what was found before it: the three findings stay beside the
  // notification.
  EXPECT_EQ(run["results"].size(), kFindings.size());
  const Json& invocation = run["invocations"][0];
  EXPECT_EQ(invocation["executionSuccessful"], false);
  ASSERT_EQ(invocation["toolExecutionNotifications"].size(), 1u);
  EXPECT_EQ(invocation["toolExecutionNotifications"][0]["level"], "error");
  EXPECT_EQ(invocation["toolExecutionNotifications"][0]["message"]["text"], "cannot read 'b.asm'");
}

TEST(SarifLog, WithoutACurrentDirectoryNamesNoSourceRoot) {
  SarifLog log("", kPosix);
  log.AddFindings("a.asm", kFindings);
  const Json run = RunOf(log);
  // With no directory known there is no URI to give for the root, yet a relative name still refers
  // to %SRCROOT%, which leaves the reader of the log to supply it.
  EXPECT_FALSE(run.contains("originalUriBaseIds"));
  EXPECT_EQ(run["results"][0]["locations"][0]["physicalLocation"]["artifactLocation"]["uriBaseId"], "%SRCROOT%");
}

TEST(SarifLog, StaysValidUtf8WhenASourceNameIsNot) {
  SarifLog log("/src", kPosix);
  // 0xFF occurs nowhere in UTF-8, 0xC3 starts a two-byte character that never gets its second
  // byte, and 0x80 continues a character that was not begun. The library's default way of writing
  // JSON throws on such strings.
  log.AddFindings("a.asm", {{FindingKind::UnusedVariable, "Point.\xFF\xC3", 3, "d\x80"}});
  const std::string text = log.Text();
  const Json parsed = Json::parse(text);  // throws on bytes that are not UTF-8
  // Looks just for the part before the bad bytes, so the test does not fix what they are turned
  // into.
  EXPECT_NE(parsed["runs"][0]["results"][0]["message"]["text"].get<std::string>().find("in Point."), std::string::npos);
  EXPECT_TRUE(text.ends_with("}\n"));
}

}  // namespace
}  // namespace morvane::check_tool
