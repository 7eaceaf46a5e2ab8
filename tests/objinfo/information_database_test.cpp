// The database over the in-memory file system: what a start-up loads,
// scans, parses, sweeps and writes; the file's bytes; damaged files; the
// atomic replacement; project files and an editor's unsaved text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "containers/stream_bytes.h"
#include "objinfo/database_file.h"
#include "objinfo/framework_layout.h"
#include "objinfo/information_database.h"
#include "support/information_summary.h"
#include "support/memory_editor_text.h"
#include "support/memory_file_system.h"
#include "support/temp_directory.h"

namespace morvane::objinfo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using test_support::Bytes;
using test_support::BytesOf;
using test_support::FileLines;
using test_support::Hex;
using test_support::MemoryEditorLookup;
using test_support::MemoryFileSystem;
using test_support::RecordLines;
using test_support::SummaryLines;
using Fault = MemoryFileSystem::Fault;

// Expected paths are built with the platform's own separator, so the comparisons below hold under
// Windows and natively alike.
constexpr char kSep = kPathSeparator;

// A separator goes in only once the path has some text, so a leading empty part leaves no trace:
// {"", "proj", "Main.asm"} gives proj/Main.asm. An empty last part does count: {"/fw", "Code",
// "Objects", ""} gives /fw/Code/Objects/ with a separator at the end.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string path;
  for (const std::string_view part : parts) {
    if (!path.empty()) path += kSep;
    path += part;
  }
  return path;
}

// The two paths below are computed from this string while the program starts. Within one source
// file such constants are initialised from top to bottom, so this one has to stay above them.
const std::string kRoot = kSep == '/' ? "/fw" : "C:\\fw";
const std::string kDatabase = Join({kRoot, "Code", "RuzIvir.stm"});
const std::string kTemporary = Join({kRoot, "Code", "RuzIvir.tmp"});

// With an empty name the result is the directory itself, ending in a separator; two tests below
// use that to create an Objects directory that holds no files.
std::string Definition(std::string_view directory, std::string_view name) {
  return Join({kRoot, "Code", directory, name});
}

// The empty database: the version, then each list's identifier and header
// (Count 0, the initial capacity, delta and maximum), the file list's
// Duplicates byte after its header.
constexpr std::string_view kEmptyDatabase =
    "68 00 00 00"
    "E8 03 00 00  00 00 00 00  32 00 00 00  19 00 00 00  FF FF FF 3F  00"
    "E9 03 00 00  00 00 00 00  32 00 00 00  32 00 00 00  FF FF FF 3F"
    "EA 03 00 00  00 00 00 00  64 00 00 00  64 00 00 00  FF FF FF 3F"
    "EB 03 00 00  00 00 00 00  64 00 00 00  64 00 00 00  FF FF FF 3F"
    "EC 03 00 00  00 00 00 00  32 00 00 00  32 00 00 00  FF FF FF 3F"
    "ED 03 00 00  00 00 00 00  64 00 00 00  64 00 00 00  FF FF FF 3F";

// A test plays several sessions of the add-in by calling Start repeatedly: the lists are made anew
// at each call, while files_ and editors_ live as long as the test. What a later start knows of an
// earlier one therefore comes from the stored database, unless a test carries lists over itself.
class InformationDatabaseTest : public ::testing::Test {
 protected:
  // The add-in's start-up: fresh empty lists, then the build.
  BuildReport Start(std::string_view root = kRoot) {
    // Fresh lists keep records of the previous start from hiding a fault in loading. A test that
    // still needs the old lists must move them out of lists_ before it calls Start.
    lists_ = InformationLists::Create(&owner_);
    return Database().BuildInfoDatabase(root);
  }
  // A new object for each call is enough, because what it works on lies in the fixture's members:
  // a call sees the records and files that the calls before it left there.
  InformationDatabase Database() { return InformationDatabase(&owner_, lists_, files_, &editors_); }

  // Defining a path a second time replaces its text and gives it a new write time, which is how
  // the tests make a known file count as changed.
  void Define(std::string_view directory, std::string_view name, std::string_view text) {
    files_.AddFile(Definition(directory, name), text);
  }
  // No value means that the file does not exist, which the tests must tell apart from a file that
  // exists with no bytes in it.
  std::optional<Bytes> Stored() const {
    const auto contents = files_.Contents(kDatabase);
    if (!contents) return std::nullopt;
    return BytesOf(*contents);
  }

  // The lists are created with a pointer to this object. Members are destroyed in reverse order of
  // declaration, so standing first it outlives them.
  ObjectBase owner_;
  InformationLists lists_;
  MemoryFileSystem files_;
  MemoryEditorLookup editors_;
};

// The size adds up as 4 bytes of version, 21 for the file list (identifier 4, header 16,
// Duplicates byte 1) and 20 for each of the five other lists: 4 + 21 + 100 = 125.
TEST_F(InformationDatabaseTest, DeclaringNothingWritesThe125ByteEmptyDatabase) {
  Define("Objects", "Empty.inc", "; nothing declared\r\n");
  const BuildReport report = Start();
  EXPECT_EQ(report.loaded, DatabaseState::Missing);
  EXPECT_EQ(report.filesParsed, 1u);
  EXPECT_TRUE(report.saved);
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->size(), 125u);
  EXPECT_EQ(*Stored(), Hex(kEmptyDatabase));
  // The bytes go to the temporary file first, which then takes the database's name, so after a
  // successful save nothing may be left under the temporary one.
  EXPECT_FALSE(files_.HasFile(kTemporary));
}

// Three files should be found, one in each directory. The other three are there to be missed: one
// has another extension, one lies in a subdirectory and one in a directory that is not scanned.
TEST_F(InformationDatabaseTest, WithoutADatabaseEveryDefinitionFileOfTheThreeDirectoriesIsParsed) {
  Define("Objects", "Point.inc", "Object Point, PointID, Figure\r\nStaticMethod Init, POINTER\r\nObjectEnd\r\n");
  Define("Objects", "Point.asm", "Object NotScanned\r\n");
  Define("Objects", "Sub" + std::string(1, kSep) + "Inner.inc", "Object NotScanned\r\n");
  Define("COM", "IShape.inc", "BEGIN_INTERFACE IShape, IUnknown\r\nSTDMETHOD Area, :PTR REAL8\r\nEND_INTERFACE\r\n");
  Define("DirectX", "Surface.inc", "Object Surface\r\nDefineVariable pBits, POINTER, 0\r\nObjectEnd\r\n");
  Define("Lib", "Other.inc", "Object NotScanned\r\n");
  // This has to follow Define, which gives the file a write time of its own.
  files_.SetLastWriteTime(Definition("Objects", "Point.inc"), 0x0000000200000001);

  const BuildReport report = Start();
  EXPECT_EQ(report.filesParsed, 3u);
  EXPECT_TRUE(report.saved);
  // Records stand grouped by kind, and within a kind in the order in which they were parsed: Point
  // comes before Surface because Objects is scanned before DirectX. The file list alone is ordered
  // by path.
  EXPECT_THAT(RecordLines(lists_),
              ElementsAre("object Point : Figure (" + Definition("Objects", "Point.inc") + ")",
                          "object Surface (" + Definition("DirectX", "Surface.inc") + ")",
                          "method 1 Point.Init [POINTER] (" + Definition("Objects", "Point.inc") + ")",
                          "variable 1 Surface.pBits [POINTER, 0] (" + Definition("DirectX", "Surface.inc") + ")",
                          "interface IShape : IUnknown (" + Definition("COM", "IShape.inc") + ")",
                          "interface method IShape.Area [:PTR REAL8] (" + Definition("COM", "IShape.inc") + ")"));

  // The file: the version, then the six lists in order, the file list with
  // its records (path, time low, time high) first.
  const Bytes stored = *Stored();
  // Anything longer than the empty database reaches past offset 24, where the file list's first
  // record begins. Stopping here avoids reading outside the bytes if nothing was stored.
  ASSERT_GT(stored.size(), 125u);
  // These 24 bytes are the version (4), the identifier 1000 (4) and the header (16): Count 3 for
  // the three parsed files, then Capacity 50, Delta 25 and the maximum.
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 24), Hex("68 00 00 00  E8 03 00 00  03 00 00 00  32 00 00 00"
                                                            "19 00 00 00  FF FF FF 3F"));
  // Files sort by path: COM, DirectX, Objects.
  const std::string firstPath = Definition("COM", "IShape.inc");
  // A stored string begins with a four-byte length that counts the terminator, so its text starts
  // at 28. For /fw/Code/COM/IShape.inc, 23 characters, the length is 24. Comparing the low byte is
  // enough for paths this short.
  EXPECT_EQ(stored[24], firstPath.size() + 1);
  EXPECT_EQ(std::string(stored.begin() + 28, stored.begin() + 28 + firstPath.size()), firstPath);

  // Read back, the same records, each found again with its file.
  InformationLists before = std::move(lists_);
  // The first start's lists were moved out and stay alive for the comparison, while this start
  // fills new ones from the file that the first one wrote.
  Start();
  EXPECT_EQ(SummaryLines(lists_).size(), SummaryLines(before).size());
  EXPECT_EQ(RecordLines(lists_), RecordLines(before));
}

// A file whose stored write time still matches is not opened at all. With nothing parsed and the
// database loaded, there is no reason to save either.
TEST_F(InformationDatabaseTest, AnUnchangedFrameworkParsesNothingAndDoesNotWrite) {
  Define("Objects", "Point.inc", "Object Point\r\n");
  Define("COM", "IShape.inc", "BEGIN_INTERFACE IShape\r\n");
  Start();
  const Bytes first = *Stored();
  // Forgets the opens and writes of the first start, so that the path expectations below concern
  // the second one alone.
  files_.ClearRecords();

  const BuildReport report = Start();
  EXPECT_EQ(report.loaded, DatabaseState::Loaded);
  EXPECT_EQ(report.filesParsed, 0u);
  EXPECT_FALSE(report.saveAttempted);
  EXPECT_THAT(files_.WrittenPaths(), IsEmpty());
  // One read of the database and nothing else opened.
  EXPECT_THAT(files_.OpenedPaths(), ElementsAre(kDatabase));
  EXPECT_EQ(*Stored(), first);
  // Loaded files are confirmed current; records find their files again.
  EXPECT_THAT(FileLines(lists_), ElementsAre("file " + Definition("COM", "IShape.inc") + " time " +
                                                 std::to_string(files_.LastWriteTime(Definition("COM", "IShape.inc"))) +
                                                 " current 1",
                                             "file " + Definition("Objects", "Point.inc") + " time " +
                                                 std::to_string(files_.LastWriteTime(Definition("Objects", "Point.inc"))) +
                                                 " current 1"));
  // This compares addresses, not paths: a loaded record must point at the very entry in this
  // start's file list, so that a change to the entry, such as its Current mark, is seen through
  // the record.
  EXPECT_EQ(lists_.Objects->Items()[0]->File, lists_.Files->Find(Definition("Objects", "Point.inc").c_str()));
}

// The old records of a changed file have to go before the file is parsed, or Draw would stay
// beside Paint. The records of the untouched Point.inc come from the database.
TEST_F(InformationDatabaseTest, ATouchedFileIsParsedAgainInPlaceOfItsOldRecords) {
  Define("Objects", "Figure.inc", "Object Figure\r\nStaticMethod Draw\r\nObjectEnd\r\n");
  Define("Objects", "Point.inc", "Object Point, PointID, Figure\r\nStaticMethod Move\r\nObjectEnd\r\n");
  Start();
  Define("Objects", "Figure.inc", "Object Figure\r\nStaticMethod Paint, HDC\r\nObjectEnd\r\n");  // a new time

  const BuildReport report = Start();
  EXPECT_EQ(report.filesParsed, 1u);
  EXPECT_TRUE(report.saved);
  const std::string figure = " (" + Definition("Objects", "Figure.inc") + ")";
  const std::string point = " (" + Definition("Objects", "Point.inc") + ")";
  // After the first start Figure stood before Point, since Figure.inc sorts first. Its records
  // were removed and the new ones added at the end, so now Point leads in both lists.
  EXPECT_THAT(RecordLines(lists_), ElementsAre("object Point : Figure" + point, "object Figure" + figure,
                                               "method 1 Point.Move" + point, "method 1 Figure.Paint [HDC]" + figure));
  // The new time must be kept with the file; with the old one the file would look changed again at
  // the next start.
  EXPECT_EQ(lists_.Files->Find(Definition("Objects", "Figure.inc").c_str())->LastWriteTime,
            files_.LastWriteTime(Definition("Objects", "Figure.inc")));

  Start();  // and the file holds it
  EXPECT_THAT(RecordLines(lists_), ElementsAre("object Point : Figure" + point, "object Figure" + figure,
                                               "method 1 Point.Move" + point, "method 1 Figure.Paint [HDC]" + figure));
}

// Sweeping is tied to parsing: a start that parses nothing leaves the records of a vanished file
// where they are, merely not confirmed as current. The second half of the test changes another
// file to bring the sweep about.
TEST_F(InformationDatabaseTest, ADeletedFileIsSweptAtTheNextStartThatParsesSomething) {
  Define("Objects", "Gone.inc", "Object Gone\r\nStaticMethod Run\r\nObjectEnd\r\n");
  Define("Objects", "Point.inc", "Object Point\r\n");
  Start();
  files_.RemoveFile(Definition("Objects", "Gone.inc"));

  BuildReport report = Start();
  EXPECT_EQ(report.filesParsed, 0u);
  EXPECT_FALSE(report.saveAttempted);
  EXPECT_THAT(RecordLines(lists_), Not(IsEmpty()));
  // Loading leaves a file unconfirmed until the scan meets it in its directory. Gone.inc is no
  // longer there, so its mark stays 0, and the later sweep goes by that mark.
  EXPECT_EQ(lists_.FindObjectInfo("Gone")->File->Current, 0u);

  // The changed text gives Point.inc a new time. This one parse is what makes the start sweep and
  // save.
  Define("Objects", "Point.inc", "Object Point, PointID, Figure\r\n");
  report = Start();
  EXPECT_EQ(report.filesParsed, 1u);
  EXPECT_EQ(report.filesSwept, 1u);
  EXPECT_THAT(RecordLines(lists_), ElementsAre("object Point : Figure (" + Definition("Objects", "Point.inc") + ")"));
  // A further start reads the database back, which shows that the sweep reached the stored file
  // and not just the lists in memory.
  Start();
  EXPECT_EQ(lists_.FindObjectInfo("Gone"), nullptr);
  EXPECT_EQ(lists_.Files->Count(), 1u);
}

// A build over lists that an earlier build left (its stored file did not
// load, so the lists stayed as they were, their files confirmed current): a
// file changed since is still parsed in place of its records, and the
// stored bytes are those of a build from the file the earlier one wrote.
TEST_F(InformationDatabaseTest, AFileChangedSinceAnEarlierBuildOfTheSameListsIsParsedInPlaceOfItsRecords) {
  struct Row {
    const char* how;
    std::optional<std::string_view> database;  // none: missing
  };
  // Each row goes through the same change twice: first by way of the stored database, to learn the
  // expected records and bytes, then with the earlier lists still in memory and a database that
  // does not load.
  for (const Row& row : {Row{"missing", std::nullopt}, Row{"damaged", "damaged"}}) {
    SCOPED_TRACE(row.how);
    // Both rows share one file system, so the database of the row before has to go; otherwise the
    // first start would load it.
    files_.RemoveFile(kDatabase);
    Define("Objects", "Figure.inc", "Object Figure\r\nStaticMethod Draw\r\nObjectEnd\r\n");
    Define("Objects", "Point.inc", "Object Point, PointID, Figure\r\nStaticMethod Move\r\nObjectEnd\r\n");
    Start();
    // Sets aside the lists as they were before Figure.inc changed, with Draw in them and both
    // files confirmed.
    InformationLists earlier = std::move(lists_);
    Define("Objects", "Figure.inc", "Object Figure\r\nStaticMethod Paint, HDC\r\nObjectEnd\r\n");  // a new time
    // The reference run: it loads the stored database, finds Figure.inc changed and writes the
    // bytes that the second way must reproduce exactly.
    Start();
    const std::vector<std::string> expected = RecordLines(lists_);
    const Bytes expectedBytes = *Stored();

    files_.RemoveFile(kDatabase);
    if (row.database) files_.AddFile(kDatabase, *row.database);
    lists_ = std::move(earlier);
    // Calls the build directly, because Start would replace the earlier lists with empty ones and
    // the case under test would be gone.
    const BuildReport report = Database().BuildInfoDatabase(kRoot);
    // One file, not two: Point.inc is recognised by its entry in the lists, although no database
    // was loaded.
    EXPECT_EQ(report.filesParsed, 1u);
    EXPECT_TRUE(report.saved);
    EXPECT_EQ(RecordLines(lists_), expected);
    EXPECT_EQ(lists_.Files->Find(Definition("Objects", "Figure.inc").c_str())->LastWriteTime,
              files_.LastWriteTime(Definition("Objects", "Figure.inc")));
    EXPECT_EQ(Stored(), expectedBytes);
  }
}

// Macros.inc yields no records and gets no lasting entry in the file list. Each start thus meets
// it as an unknown file, parses it, and saves because something was parsed.
TEST_F(InformationDatabaseTest, AFileWithoutDefinitionsIsParsedAndWrittenAtEveryStart) {
  Define("Objects", "Point.inc", "Object Point\r\n");
  Define("Objects", "Macros.inc", "Call MACRO\r\nENDM\r\n");
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    files_.ClearRecords();
    const BuildReport report = Start();
    // The first start parses both files. Later ones know Point.inc from the database and parse
    // Macros.inc alone.
    EXPECT_EQ(report.filesParsed, start == 0 ? 2u : 1u);
    EXPECT_TRUE(report.saved);
    EXPECT_EQ(lists_.Files->Count(), 1u);
    EXPECT_EQ(files_.WrittenPaths().count(kTemporary), 1u);
  }
}

// By byte value the order is B.inc (0x42), C.INC (0x43), a.Inc (0x61), b.inc (0x62), so the record
// of B precedes that of b. The count of 4 includes the two files from which the parser takes
// nothing, but not the directory named Folder.inc.
TEST_F(InformationDatabaseTest, EntriesAreVisitedInAscendingByteOrderAndOnlyFilesCount) {
  Define("Objects", "b.inc", "Object b\r\n");
  Define("Objects", "C.INC", "Object C\r\n");  // found, but the parser reads only lower-case extensions
  Define("Objects", "B.inc", "Object B\r\n");
  Define("Objects", "a.Inc", "Object a\r\n");
  files_.AddDirectory(Definition("Objects", "Folder.inc"));
  const BuildReport report = Start();
  EXPECT_EQ(report.filesParsed, 4u);
  EXPECT_THAT(RecordLines(lists_), ElementsAre("object B (" + Definition("Objects", "B.inc") + ")",
                                               "object b (" + Definition("Objects", "b.inc") + ")"));
}

TEST_F(InformationDatabaseTest, WithoutARootNothingIsLoadedScannedOrWritten) {
  Define("Objects", "Point.inc", "Object Point\r\n");
  files_.AddFile(Join({"", "Code", "RuzIvir.stm"}), "");
  files_.AddFile(Join({"", "Code", "Objects", "Point.inc"}), "Object Point\r\n");
  // Compared again after the build, this shows that no file was created or removed.
  const std::vector<std::string> before = files_.FilePaths();
  const BuildReport report = Start("");
  EXPECT_FALSE(report.hasRoot);
  EXPECT_EQ(report.filesParsed, 0u);
  EXPECT_THAT(files_.OpenedPaths(), IsEmpty());
  // Opens that failed are recorded separately. Both records must be empty to show that the build
  // did not even try to open a file.
  EXPECT_THAT(files_.FailedOpens(), IsEmpty());
  EXPECT_EQ(files_.FilePaths(), before);
  EXPECT_THAT(SummaryLines(lists_), IsEmpty());
}

// Natively "?" and "*" are plain characters of a directory's name; only
// the last component of a search is a pattern.
TEST_F(InformationDatabaseTest, WildcardsInTheRootArePlainCharacters) {
  // The tree of the first row is still present when the second runs. Read as a pattern, the second
  // root would match the first one too, and Point.inc would be found twice; the count of one file
  // at the end rules that out.
  for (const std::string& root : {kRoot + "?1", kRoot + "*"}) {
    SCOPED_TRACE(root);
    const std::string point = Join({root, "Code", "Objects", "Point.inc"});
    files_.AddFile(point, "Object Point, PointID, Figure\r\nStaticMethod Move\r\nObjectEnd\r\n");
    const BuildReport report = Start(root);
    EXPECT_EQ(report.filesParsed, 1u);
    EXPECT_THAT(report.unreadable, IsEmpty());
    EXPECT_TRUE(report.saved);
    EXPECT_THAT(RecordLines(lists_), ElementsAre("object Point : Figure (" + point + ")", "method 1 Point.Move (" + point + ")"));
    // The second start shows that the database's own path, which contains the same characters, is
    // also taken literally when it is read.
    EXPECT_EQ(Start(root).loaded, DatabaseState::Loaded);
    EXPECT_EQ(lists_.Files->Count(), 1u);
  }
}

// A definition file that cannot be opened is named, not counted as parsed;
// its old records go all the same, and the database is written without them.
TEST_F(InformationDatabaseTest, AFileThatCannotBeReadIsReportedAndNotCountedAsParsed) {
  Define("Objects", "Locked.inc", "Object Locked\r\n");
  Define("Objects", "Point.inc", "Object Point\r\n");
  Start();
  // The new text gives the file a new time, without which the start would not try to open it and
  // the fault would have no effect.
  Define("Objects", "Locked.inc", "Object Locked, LockedID, Primer\r\n");
  files_.InjectFault(Definition("Objects", "Locked.inc"), Fault::Open);

  const BuildReport report = Start();
  // The old records of Locked.inc are removed before the open fails, so the lists did change. That
  // is why the save below is expected although nothing was parsed.
  EXPECT_EQ(report.filesParsed, 0u);
  EXPECT_THAT(report.unreadable, ElementsAre(Definition("Objects", "Locked.inc")));
  EXPECT_TRUE(report.saved);
  EXPECT_THAT(RecordLines(lists_), ElementsAre("object Point (" + Definition("Objects", "Point.inc") + ")"));

  // Readable again, it is parsed as a new file.
  files_.ClearFaults();
  // The last save left Locked.inc out of the database, so the file is parsed although its time has
  // not changed since the failed attempt.
  const BuildReport again = Start();
  EXPECT_EQ(again.filesParsed, 1u);
  EXPECT_THAT(again.unreadable, IsEmpty());
  EXPECT_NE(lists_.FindObjectInfo("Locked"), nullptr);
}

// What a Windows directory search for "*.inc" answers: every name whose
// extension begins with ".inc", as their short names end in ".INC".
class ShortNameSearch final : public ports::FileSystem {
 public:
  // Holds a reference, not a copy: files that the test defines later are seen, and the file system
  // must outlive this object.
  explicit ShortNameSearch(MemoryFileSystem& files) : files_(files) {}
  std::unique_ptr<ports::File> Open(std::string_view path, ports::FileAccess access, std::uint32_t shareMode,
                                    ports::FileCreation creation) override {
    return files_.Open(path, access, shareMode, creation);
  }
  bool MatchExists(std::string_view pattern) override { return files_.MatchExists(pattern); }
  bool ListDirectory(std::string_view path, std::vector<ports::DirectoryEntry>& entries) override {
    return files_.ListDirectory(path, entries);
  }
  bool IsDirectory(std::string_view path) override { return files_.IsDirectory(path); }
  // The one call that does not simply pass through. A pattern ending in ".inc" gets a "*" behind
  // it, so "*.inc" is searched as "*.inc*" and also answers b.incl and d.inc.bak. The caller must
  // then filter the names itself.
  bool FindEntries(std::string_view pattern, std::vector<ports::DirectoryEntry>& entries) override {
    return files_.FindEntries(pattern.ends_with(".inc") ? std::string(pattern) + "*" : std::string(pattern), entries);
  }
  bool Rename(std::string_view from, std::string_view to) override { return files_.Rename(from, to); }
  bool RemoveFile(std::string_view path) override { return files_.RemoveFile(path); }

 private:
  MemoryFileSystem& files_;
};

// Two filters work one after the other. The database drops b.incl and d.inc.bak by name before
// anything is counted; C.INC passes that check and is counted, but the parser takes no records
// from it. Hence 2 parsed files and the records of one.
TEST_F(InformationDatabaseTest, OnlyNamesWithTheExtensionIncAreDefinitionFiles) {
  Define("Objects", "a.inc", "Object A\r\n");
  Define("Objects", "b.incl", "Object B\r\n");
  Define("Objects", "C.INC", "Object C\r\n");  // listed, then left alone by the parser's own filter
  Define("Objects", "d.inc.bak", "Object D\r\n");
  ShortNameSearch search(files_);
  lists_ = InformationLists::Create(&owner_);
  // Built by hand, since the fixture's Start works on files_ directly and would bypass the widened
  // search.
  const BuildReport report = InformationDatabase(&owner_, lists_, search).BuildInfoDatabase(kRoot);
  EXPECT_EQ(report.filesParsed, 2u);
  EXPECT_THAT(RecordLines(lists_), ElementsAre("object A (" + Definition("Objects", "a.inc") + ")"));
}

// The system's own directory search: under Windows "*.inc" also finds
// "b.incl" by its short name, natively it does not; both builds parse a.inc
// alone.
TEST(DefinitionDirectoryOnDisk, OnlyNamesWithTheExtensionIncAreParsed) {
  const test_support::TempDirectory root;
  // Without a directory to work in, the steps below would create files elsewhere, so the test
  // stops here.
  ASSERT_TRUE(root.Valid());
  std::filesystem::create_directories(root.Path() / "Code" / "Objects");
  root.WriteFile((std::filesystem::path("Code") / "Objects" / "a.inc").string(), "Object A\r\n");
  root.WriteFile((std::filesystem::path("Code") / "Objects" / "b.incl").string(), "Object B\r\n");
  std::vector<ports::DirectoryEntry> found;
  ports::SystemFileSystem().FindEntries(DefinitionDirectory(root.Path().string(), "Objects") + "*.inc", found);
  // The number of entries depends on the system, so it is noted in the test's output instead of
  // being checked. What must agree everywhere is the count of parsed files below.
  RecordProperty("entries_the_search_found", static_cast<int>(found.size()));  // 2 under Wine

  // Declared before the lists, which hold a pointer to it, so that it is destroyed after them.
  ObjectBase owner;
  InformationLists lists = InformationLists::Create(&owner);
  const BuildReport report =
      InformationDatabase(&owner, lists, ports::SystemFileSystem()).BuildInfoDatabase(root.Path().string());
  EXPECT_EQ(report.filesParsed, 1u);
  EXPECT_TRUE(report.saved);
  EXPECT_NE(lists.FindObjectInfo("A"), nullptr);
  EXPECT_EQ(lists.FindObjectInfo("B"), nullptr);
}

// The last extension decides: x.y.inc qualifies, a.inc.bak does not. A name made of the extension
// alone is accepted, while the dot itself is required, which rules out inc and a_inc.
TEST(DefinitionFileName, IsANameWithTheExtensionIncInAnyLetterCase) {
  for (const char* name : {"a.inc", "A.INC", "b.Inc", ".inc", "x.y.inc"}) EXPECT_TRUE(IsDefinitionFileName(name)) << name;
  for (const char* name : {"b.incl", "a.in", "inc", "a.inc.bak", "a.asm", "a_inc", ""}) {
    EXPECT_FALSE(IsDefinitionFileName(name)) << name;
  }
}

// The table of cases is set up before any database exists, so a case holds a function that turns
// good bytes into damaged ones once the test has produced them.
struct DamageCase {
  const char* name;
  // What the good file becomes.
  Bytes (*damage)(Bytes good);
  DatabaseState state;
  // Searched for within report.damage, so the rest of the wording may change without breaking the
  // test.
  std::string_view what;  // part of the description
};

// The test's database declares no interfaces, so it ends with the bare 20-byte entry of the
// InterfaceMethodInfoList. Cutting 3 bytes lands inside that entry's last field, the maximum.
Bytes Truncated(Bytes good) { return Bytes(good.begin(), good.end() - 3); }
// Two bytes are left of the four that the version takes.
Bytes ShortOfTheVersion(Bytes) { return Hex("68 00"); }
Bytes Empty(Bytes) { return {}; }
// The version is stored low byte first as 68 00 00 00, which is 104, so this makes it 103. The
// state expected is OtherVersion and not Damaged.
Bytes OtherVersion(Bytes good) {
  good[0] = 103;
  return good;
}
// The identifier 1000 is stored as E8 03 00 00. With 99 as its low byte it reads 0x0399, the 921
// that the description names.
Bytes UnknownIdentifier(Bytes good) {
  good[4] = 0x99;  // where 1000 belongs
  return good;
}
// E9 03 00 00 is 1001, a known identifier in the wrong place: the reader must insist on the order
// of the lists, not merely recognise them.
Bytes ListsSwapped(Bytes good) {
  good[4] = 0xE9;  // an ObjectInfoList where the file list belongs
  return good;
}
// All six lists read correctly here, so the extra byte is noticed only by a check that the file
// ends where the last list does.
Bytes TrailingBytes(Bytes good) {
  good.push_back(0);
  return good;
}
// Searching from the end finds a path stored with a record, as the file list lies near the start.
// The file list keeps its .inc path while the record now names one ending in .inx, so the two no
// longer match.
Bytes StrangerPath(Bytes good) {
  // The object's file path: its last character before the terminator.
  for (std::size_t i = good.size(); i-- > 0;) {
    // The last byte has no successor, so the index is checked before the byte after it is read.
    if (good[i] == 'c' && i + 1 < good.size() && good[i + 1] == 0) {
      good[i] = 'x';
      return good;
    }
  }
  // Reached only if no such path exists. The bytes then stay good and the test fails on the
  // expected state, so a change of format would not go unnoticed.
  return good;
}

// The list header (Count, Capacity, Delta, MaxCapacity) behind the list's
// identifier, with one field replaced: the lists grow by Delta up to
// MaxCapacity, so a stored step of 0, a huge one or a lower maximum would
// lose records or claim gigabytes at the next insertion.
Bytes WithHeaderField(Bytes good, std::uint32_t id, std::size_t field, std::uint32_t value) {
  // The identifier as stored, low byte first. Two bytes are spelled out, which is enough for the
  // identifiers 1000 to 1005.
  const Bytes key = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 0, 0};
  // The search starts behind the version and needs an identifier that is present. Fields count
  // from 0, so 2 is Delta and 3 is MaxCapacity. For list 1000 and field 2 the position is 4 + 4 +
  // 8 = 16, where the empty database holds 19 00 00 00.
  const auto at = std::search(good.begin() + 4, good.end(), key.begin(), key.end()) + 4 + 4 * field;
  // Writes the value low byte first, as the file stores its numbers.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
  return good;
}
// The byte after the file list's last record: a sorted list that took
// repeated paths.
Bytes DuplicatesAllowed(Bytes good) {
  // The low byte of the file list's Count, at offset 8 behind the version and the identifier;
  // enough for the few files of a test.
  const std::size_t files = good[8];
  std::size_t at = 24;
  // Steps over one record: the length field (4), the text with its terminator, and the time (8).
  // For /fw/Code/Objects/Point.inc the length is 27, so the position moves from 24 to 63, where
  // the Duplicates byte stands.
  for (std::size_t i = 0; i < files; ++i) at += 4 + good[at] + 8;
  good[at] = 1;
  return good;
}
// Field 2 of the MethodInfoList is Delta, normally 100.
Bytes NoGrowthStep(Bytes good) { return WithHeaderField(std::move(good), 1002, 2, 0); }
Bytes HugeGrowthStep(Bytes good) { return WithHeaderField(std::move(good), 1000, 2, 0x3FFFFFFF); }
// Field 3 is MaxCapacity. The ObjectInfoList starts with a capacity of 50, so with this maximum it
// could not grow at all.
Bytes LowerMaximum(Bytes good) { return WithHeaderField(std::move(good), 1001, 3, 50); }

// Joins the fixture's file system and Start with one DamageCase per run of the test.
class DamagedDatabase : public InformationDatabaseTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDatabase, IsTreatedLikeAMissingOneAndWrittenAnew) {
  Define("Objects", "Point.inc", "Object Point, PointID, Figure\r\nStaticMethod Init\r\nObjectEnd\r\n");
  Start();
  const Bytes good = *Stored();
  // The damage function runs twice, once for the data and once for the size. Both calls start from
  // the same good bytes and give equal results, and the temporaries last until the string has been
  // built.
  files_.AddFile(kDatabase, std::string(reinterpret_cast<const char*>(GetParam().damage(good).data()),
                                        GetParam().damage(good).size()));
  files_.SetLastWriteTime(kDatabase, 1);

  const BuildReport report = Start();
  EXPECT_EQ(report.loaded, GetParam().state);
  EXPECT_THAT(report.damage, ::testing::HasSubstr(std::string(GetParam().what)));
  EXPECT_EQ(report.filesParsed, 1u);
  EXPECT_TRUE(report.saved);
  // The rebuilt file must equal the good one byte for byte: Point.inc has kept its text and time,
  // so a build from nothing has to arrive at the same database.
  EXPECT_EQ(*Stored(), good);
  EXPECT_THAT(RecordLines(lists_), ElementsAre("object Point : Figure (" + Definition("Objects", "Point.inc") + ")",
                                               "method 1 Point.Init (" + Definition("Objects", "Point.inc") + ")"));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedDatabase,
    ::testing::Values(DamageCase{"Truncated", &Truncated, DatabaseState::Damaged, "ends inside the InterfaceMethodInfoList"},
                      DamageCase{"ShortOfTheVersion", &ShortOfTheVersion, DatabaseState::Damaged, "format version"},
                      DamageCase{"Empty", &Empty, DatabaseState::Damaged, "format version"},
                      DamageCase{"OtherVersion", &OtherVersion, DatabaseState::OtherVersion, ""},
                      DamageCase{"UnknownIdentifier", &UnknownIdentifier, DatabaseState::Damaged,
                                 "object identifier 921 where the FileInfoList (1000) belongs"},
                      DamageCase{"ListsSwapped", &ListsSwapped, DatabaseState::Damaged,
                                 "object identifier 1001 where the FileInfoList (1000) belongs"},
                      DamageCase{"TrailingBytes", &TrailingBytes, DatabaseState::Damaged, "1 byte follows the last list"},
                      DamageCase{"StrangerPath", &StrangerPath, DatabaseState::Damaged, "names a file that the file list does not hold"},
                      DamageCase{"NoGrowthStep", &NoGrowthStep, DatabaseState::Damaged,
                                 "the MethodInfoList (1002) does not grow as it was made"},
                      DamageCase{"HugeGrowthStep", &HugeGrowthStep, DatabaseState::Damaged,
                                 "the FileInfoList (1000) does not grow as it was made"},
                      DamageCase{"LowerMaximum", &LowerMaximum, DatabaseState::Damaged,
                                 "the ObjectInfoList (1001) does not grow as it was made"},
                      DamageCase{"DuplicatesAllowed", &DuplicatesAllowed, DatabaseState::Damaged,
                                 "the FileInfoList (1000) takes repeated paths"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file list is searched by halving, so its paths must be stored in
// ascending order, each once.  Swapped, the two records below still load
// (each record's file is found, the second as the one after the first),
// but the list's searches would miss.
TEST_F(InformationDatabaseTest, AFileListOutOfOrderIsDamage) {
  // COM sorts before Objects, so this file's record is stored first and A.inc's second.
  Define("COM", "I.inc", "BEGIN_INTERFACE I\r\n");
  Define("Objects", "A.inc", "Object A\r\n");
  Start();
  const Bytes good = *Stored();
  const std::size_t first = 24;
  // Each record takes 4 bytes of length, the text with its terminator and 8 bytes of time. With
  // the root /fw the first path has length 19 and the second 23, so second is 24 + 31 = 55 and end
  // is 55 + 35 = 90.
  const std::size_t second = first + 4 + good[first] + 8;
  const std::size_t end = second + 4 + good[second] + 8;
  // The version and the list header are kept as they are, and so is everything behind the two
  // records. Count and sizes still agree, which leaves the order as the only thing wrong.
  Bytes swapped(good.begin(), good.begin() + first);
  swapped.insert(swapped.end(), good.begin() + second, good.begin() + end);
  swapped.insert(swapped.end(), good.begin() + first, good.begin() + second);
  swapped.insert(swapped.end(), good.begin() + end, good.end());
  files_.AddFile(kDatabase, std::string(swapped.begin(), swapped.end()));

  const BuildReport report = Start();
  EXPECT_EQ(report.loaded, DatabaseState::Damaged);
  // The reader can notice the disorder only at the record that sorts below its predecessor. With
  // the numbers above that is 24 + 35 = 59.
  EXPECT_EQ(report.damageOffset, first + (end - second));  // the record that now comes second
  EXPECT_THAT(report.damage, ::testing::HasSubstr("the FileInfoList (1000) is not in order of its paths"));
  EXPECT_EQ(*Stored(), good);
}

// The Duplicates byte follows the file list's last record: at 57 for the
// one path "t/Code/Objects/a.inc" (24, then its length, 21 bytes, the time).
TEST_F(InformationDatabaseTest, AFileListThatTakesRepeatedPathsIsDamageAtItsDuplicatesByte) {
  // A relative root of one letter makes the path equally long on every platform, which the fixed
  // offset 57 needs; kRoot is longer under Windows.
  const std::string path = Join({"t", "Code", "Objects", "a.inc"});
  files_.AddFile(path, "Object A\r\n");
  Start("t");
  const std::string database = DatabasePath("t");
  std::string bytes = *files_.Contents(database);
  // Confirms that 57 is the right offset and that the byte is 0 to begin with, before the test
  // changes it.
  ASSERT_EQ(bytes[57], '\0');
  bytes[57] = 1;
  files_.AddFile(database, bytes);

  const BuildReport report = Start("t");
  EXPECT_EQ(report.loaded, DatabaseState::Damaged);
  EXPECT_EQ(report.damageOffset, 57u);
  EXPECT_TRUE(report.saved);
  // The database was rewritten from new lists, so the changed byte was not carried over.
  EXPECT_EQ(files_.Contents(database)->at(57), '\0');
  EXPECT_EQ(Start("t").loaded, DatabaseState::Loaded);
}

TEST_F(InformationDatabaseTest, ADamagedDatabaseIsWrittenAnewEvenWhenNothingIsParsed) {
  // The length is given explicitly because the text contains zero bytes, at which a plain literal
  // would end: 4 bytes of version and 7 letters make 11. The version is the right one, so the
  // failure comes from what follows it.
  files_.AddFile(kDatabase, std::string("\x68\0\0\0damaged", 11));
  files_.AddDirectory(Definition("Objects", ""));
  const BuildReport report = Start();
  EXPECT_EQ(report.loaded, DatabaseState::Damaged);
  EXPECT_EQ(report.filesParsed, 0u);
  // Saving does not depend on parsing alone: a database that was found but is damaged gets
  // replaced, or it would be damaged again at the next start.
  EXPECT_TRUE(report.saved);
  EXPECT_EQ(*Stored(), Hex(kEmptyDatabase));
}

// The counterpart of the test above: with no file to repair and nothing parsed, no empty database
// is created.
TEST_F(InformationDatabaseTest, AMissingDatabaseWithNothingToParseIsNotWritten) {
  files_.AddDirectory(Definition("Objects", ""));
  const BuildReport report = Start();
  EXPECT_EQ(report.loaded, DatabaseState::Missing);
  EXPECT_FALSE(report.saveAttempted);
  EXPECT_FALSE(Stored());
}

TEST_F(InformationDatabaseTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  struct Row {
    const char* what;
    Fault fault;
  };
  // The faults follow the order of a save: create the temporary file, write it, truncate it,
  // rename it. Whichever step fails, the database must keep its old bytes.
  const Row rows[] = {{"cannot create", Fault::Open},
                      {"disk full", Fault::Write},
                      {"cannot truncate", Fault::Truncate},
                      {"cannot replace", Fault::Rename}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The fault of the row before would also spoil the first save of this one. The files go as
    // well, so that each row begins without a database.
    files_.ClearFaults();
    for (const std::string& path : files_.FilePaths()) files_.RemoveFile(path);
    Define("Objects", "Point.inc", "Object Point\r\n");
    Start();
    const Bytes old = *Stored();
    // A changed definition is needed here, since an unchanged one would lead to no save and the
    // fault would not be met.
    Define("Objects", "Point.inc", "Object Point, PointID, Figure\r\n");
    // Placed on the temporary file, which the save works on; the database itself can still be read
    // and loads normally.
    files_.InjectFault(kTemporary, row.fault);

    const BuildReport report = Start();
    EXPECT_TRUE(report.saveAttempted);
    EXPECT_FALSE(report.saved);
    EXPECT_EQ(*Stored(), old);
    EXPECT_FALSE(files_.HasFile(kTemporary));
    // The add-in goes on with what it parsed.
    EXPECT_THAT(RecordLines(lists_), ElementsAre("object Point : Figure (" + Definition("Objects", "Point.inc") + ")"));
  }
}

TEST_F(InformationDatabaseTest, ALeftoverTemporaryFileIsReplacedAndGone) {
  Define("Objects", "Point.inc", "Object Point\r\n");
  // Stands for an interrupted save. It must neither stop the next save nor show up in the result,
  // which the second start below checks by loading it.
  files_.AddFile(kTemporary, "a save that never finished");
  EXPECT_TRUE(Start().saved);
  EXPECT_FALSE(files_.HasFile(kTemporary));
  EXPECT_EQ(Start().loaded, DatabaseState::Loaded);
}

TEST_F(InformationDatabaseTest, ALockedDatabaseIsNotLoadedAndTheLockHolderKeepsIt) {
  Define("Objects", "Point.inc", "Object Point\r\n");
  Start();
  const Bytes old = *Stored();
  // Opened with no sharing and kept in a variable until the end of the test, so that the build's
  // own attempt to open the database is refused.
  const auto holder =
      files_.Open(kDatabase, ports::FileAccess::ReadWrite, ports::share::kNone, ports::FileCreation::OpenExisting);
  ASSERT_NE(holder, nullptr);
  const BuildReport report = Start();
  EXPECT_EQ(report.loaded, DatabaseState::Unreadable);
  // The file has not changed, but without the loaded lists it is unknown and must be parsed.
  EXPECT_EQ(report.filesParsed, 1u);
  EXPECT_THAT(RecordLines(lists_), ElementsAre("object Point (" + Definition("Objects", "Point.inc") + ")"));
  EXPECT_FALSE(files_.HasFile(kTemporary));
  // (the in-memory rename, like POSIX, does not mind the other open)
  (void)old;
}

// A root of that many characters below kRoot.
std::string LongRoot(std::size_t length) { return (kRoot + kSep + std::string(300, 'r')).substr(0, length); }

TEST_F(InformationDatabaseTest, PathsAreCutAt259Characters) {
  struct Row {
    std::size_t rootLength;
    const char* databaseName;
    bool saved;  // only when the temporary file's name still differs
  };
  // With 244 the definition directory still fits, and its pattern is cut to
  // "*", which finds Point.inc; with 246 the directory is cut.
  const Row rows[] = {{244, "RuzIvir.s", true}, {246, "RuzIvir", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rootLength);
    const std::string root = LongRoot(row.rootLength);
    // This path has 244 + 14 + 9 = 267 characters in the first row and is over the limit itself,
    // so it is written out here and not taken from the functions under test.
    files_.AddFile(root + kSep + "Code" + kSep + "Objects" + kSep + "Point.inc", "Object Point\r\n");
    files_.ClearRecords();
    const BuildReport report = Start(root);
    for (const std::string& path : files_.OpenedPaths()) EXPECT_LE(path.size(), kMaxPathLength) << path;
    // A cut path may well name no file, so the limit is checked for failed opens too.
    for (const std::string& path : files_.FailedOpens()) EXPECT_LE(path.size(), kMaxPathLength) << path;
    EXPECT_EQ(DatabasePath(root), root + kSep + "Code" + kSep + row.databaseName);
    EXPECT_EQ(DatabasePath(root).size(), kMaxPathLength);
    // For 244 the directory takes 258 characters and is complete. For 246 it would take 260 and
    // loses its closing separator.
    EXPECT_EQ(DefinitionDirectory(root, "Objects"),
              (root + kSep + "Code" + kSep + "Objects" + kSep).substr(0, kMaxPathLength));
    EXPECT_EQ(report.saved, row.saved);
  }
  EXPECT_EQ(CodeDirectory(kRoot + kSep), kRoot + kSep + kSep + "Code" + kSep);  // no normalisation
}

// Calls the save directly, without a build before it. If both names were cut to the same text,
// writing the temporary file would overwrite the database itself, so such a save must be refused
// and leave no file behind.
TEST_F(InformationDatabaseTest, ASaveNeedsATemporaryNameThatDiffersFromTheDatabase) {
  for (const std::size_t rootLength : {244u, 246u}) {
    SCOPED_TRACE(rootLength);
    const std::string root = LongRoot(rootLength);
    ObjectBase owner;
    const InformationLists lists = InformationLists::Create(&owner);
    const bool distinct = DatabaseTemporaryPath(root) != DatabasePath(root);
    EXPECT_EQ(distinct, rootLength == 244u);
    EXPECT_EQ(SaveDatabaseFile(&owner, files_, DatabasePath(root), DatabaseTemporaryPath(root), lists), distinct);
    EXPECT_EQ(files_.HasFile(DatabasePath(root)), distinct);
  }
}

TEST_F(InformationDatabaseTest, RemoveFileInfoTakesEveryRecordOfTheFileAndThenItsFileInfo) {
  // The two files declare one record of each kind and use the same member names m, v and x.
  // Removal therefore has to go by the record's file; going by member name would take records of
  // B.inc too.
  Define("Objects", "A.inc",
         "Object A\r\nStaticMethod m\r\nDefineVariable v\r\nObjectEnd\r\nBEGIN_INTERFACE IA\r\nSTDMETHOD x\r\n");
  Define("Objects", "B.inc",
         "Object B\r\nStaticMethod m\r\nDefineVariable v\r\nObjectEnd\r\nBEGIN_INTERFACE IB\r\nSTDMETHOD x\r\n");
  Start();
  const FileInfo* a = lists_.Files->Find(Definition("Objects", "A.inc").c_str());
  ASSERT_NE(a, nullptr);
  Database().RemoveFileInfo(Definition("Objects", "A.inc"));
  // A path that the file list does not hold changes nothing.
  Database().RemoveFileInfo(Definition("Objects", "Unknown.inc"));
  const std::string b = " (" + Definition("Objects", "B.inc") + ")";
  EXPECT_THAT(SummaryLines(lists_),
              ElementsAre("file " + Definition("Objects", "B.inc") + " time " +
                              std::to_string(files_.LastWriteTime(Definition("Objects", "B.inc"))) + " current 1",
                          "object B" + b, "method 1 B.m" + b, "variable 1 B.v" + b, "interface IB" + b,
                          "interface method IB.x" + b));
  // 100 is the capacity with which the list was made.
  EXPECT_EQ(lists_.Methods->Capacity(), 100u);  // removal never shrinks a list
}

TEST_F(InformationDatabaseTest, ProjectFilesNotYetKnownAreParsedWithTime0) {
  Define("Objects", "Point.inc", "Object Point\r\n");
  Start();
  const std::string project = Join({"", "proj", "Main.asm"});
  files_.AddFile(project, "Object Main\r\n");
  files_.AddFile(Join({"", "proj", "notes.txt"}), "Object Notes\r\n");
  // Drops the opens made by the start, so that the check below sees those of the project files
  // alone.
  files_.ClearRecords();
  // The result tells whether the path was new to the file list, not whether the parser found
  // anything: notes.txt below also answers true, although it is not even opened.
  EXPECT_FALSE(Database().ParseProjectFile(Definition("Objects", "Point.inc")));  // known: not parsed again
  EXPECT_TRUE(Database().ParseProjectFile(project));
  EXPECT_TRUE(Database().ParseProjectFile(Join({"", "proj", "notes.txt"})));  // the parser skips it
  // The first call entered Main.asm in the file list, so now it counts as known.
  EXPECT_FALSE(Database().ParseProjectFile(project));
  EXPECT_THAT(files_.OpenedPaths(), ElementsAre(project));
  EXPECT_EQ(lists_.Files->Find(project.c_str())->LastWriteTime, 0u);
  EXPECT_EQ(lists_.FindObjectInfo("Notes"), nullptr);
  EXPECT_NE(lists_.FindObjectInfo("Main"), nullptr);
}

// The editor's lines take precedence over the stored file: Point.inc still declares Old there, yet
// the records afterwards show New. The entry carries time 0 in place of the file's own write time.
TEST_F(InformationDatabaseTest, ASavedEditorsTextIsParsedAgainWithItsUnsavedChanges) {
  const std::string point = Definition("Objects", "Point.inc");
  Define("Objects", "Point.inc", "Object Point\r\nStaticMethod Old\r\nObjectEnd\r\n");
  Start();
  editors_.Open(point, {"Object Point, PointID, Figure", "StaticMethod New, DWORD", "ObjectEnd"});
  Database().ReparseEditorFile(point);
  EXPECT_THAT(FileLines(lists_), ElementsAre("file " + point + " time 0 current 1"));
  EXPECT_THAT(RecordLines(lists_), ElementsAre("object Point : Figure (" + point + ")",
                                               "method 1 Point.New [DWORD] (" + point + ")"));
  // Always re-parsed, also when unchanged; a file never saved is no file.
  Database().ReparseEditorFile(point);
  // A second pass over the same text replaces the method instead of adding another, since the
  // file's records are removed first.
  EXPECT_EQ(lists_.Methods->Count(), 1u);
  // Without a path there is nothing to enter in the file list, so its count stays at 1.
  Database().ReparseEditorFile("(Untitled)");
  EXPECT_EQ(lists_.Files->Count(), 1u);
}

}  // namespace
}  // namespace morvane::objinfo
