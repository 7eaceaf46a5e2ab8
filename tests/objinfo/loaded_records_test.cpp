// Records that a database load placed in its lists' arenas: the database
// reads alike through every stream and buffer size, whole or damaged, and
// loaded records end in any order beside records the parser made (the
// sanitizer build reports a record or text freed that an arena holds).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "containers/buffered_file_stream.h"
#include "containers/file_stream.h"
#include "containers/stream_bytes.h"
#include "objinfo/database_file.h"
#include "objinfo/framework_layout.h"
#include "objinfo/information_database.h"
#include "support/information_summary.h"
#include "support/memory_editor_text.h"
#include "support/memory_file_system.h"

namespace morvane::objinfo {
namespace {

using test_support::Bytes;
using test_support::MemoryFileSystem;
using test_support::RecordLines;

const std::string kRoot = std::string(kPathSeparator == '/' ? "" : "C:") + kPathSeparator + "fw";

std::string PathOf(std::string_view directory, std::string_view name) {
  return DefinitionDirectory(kRoot, directory) + std::string(name);
}

// Three definition files whose records interleave no further than a file.
class LoadedRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.AddFile(PathOf("Objects", "Point.inc"),
                   "Object Point, PointID, Figure\r\nStaticMethod Move, SDWORD, SDWORD\r\n"
                   "DynamicMethod Draw\r\nDefineVariable dX, SDWORD, 0\r\nObjectEnd\r\n"
                   "Object Point3, Point3ID, Point\r\nRedefineMethod Move, SDWORD, SDWORD\r\nObjectEnd\r\n");
    files_.AddFile(PathOf("Objects", "Shape.inc"),
                   "Object Shape, ShapeID, Primer\r\nStaticMethod Area, :PTR REAL8\r\n"
                   "DefineVariable dColor, DWORD, 0\r\nDefineVariable pName, POINTER, NULL\r\nObjectEnd\r\n");
    files_.AddFile(PathOf("COM", "IShape.inc"),
                   "BEGIN_INTERFACE IShape, IUnknown\r\nSTDMETHOD Area, :PTR REAL8\r\n"
                   "STDMETHOD Scale, :REAL8\r\nEND_INTERFACE\r\n");
    Start();
    stored_ = test_support::BytesOf(files_.Contents(DatabasePath(kRoot)).value_or(""));
    ASSERT_FALSE(stored_.empty());
  }

  BuildReport Start() {
    lists_ = InformationLists::Create(&owner_);
    return Database().BuildInfoDatabase(kRoot);
  }
  InformationDatabase Database() { return InformationDatabase(&owner_, lists_, files_, &editors_); }

  ObjectBase owner_;
  InformationLists lists_;
  MemoryFileSystem files_;
  test_support::MemoryEditorLookup editors_;
  Bytes stored_;
};

// What a load gave: the state, the damage and where, the records, and the
// bytes the lists store again.
struct LoadOutcome {
  DatabaseState state = DatabaseState::Missing;
  std::uint64_t offset = 0;
  std::string damage;
  std::vector<std::string> records;
  Bytes restored;
  bool operator==(const LoadOutcome&) const = default;
};

LoadOutcome OutcomeOf(Stream& stream) {
  DatabaseLoad load = ReadDatabase(stream, nullptr);
  LoadOutcome outcome{load.state, load.offset, load.damage, {}, {}};
  if (load.state == DatabaseState::Loaded) {
    outcome.records = RecordLines(load.lists);
    auto again = test_support::NewMemoryStream();
    WriteDatabase(*again, load.lists);
    outcome.restored = test_support::Contents(*again);
  }
  return outcome;
}

// Streams that hold no bytes for a reader to take in place: through them
// every field is read by the stream's own calls.
class MemoryStreamHoldingNothing final : public MemoryStream {
 public:
  explicit MemoryStreamHoldingNothing(const Bytes& bytes) : MemoryStream(nullptr, 0, 1024, 0xFFFFFFFF) {
    if (!bytes.empty()) Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    Seek(0);
  }
  std::span<const std::uint8_t> HeldBytes() override { return {}; }
};
class BufferedFileStreamHoldingNothing final : public BufferedFileStream {
 public:
  using BufferedFileStream::BufferedFileStream;
  std::span<const std::uint8_t> HeldBytes() override { return {}; }
};

// Each kind of stream against the same kind holding nothing: the memory
// stream, which holds all that is left, and buffered file streams whose
// buffers end inside records and fields everywhere.
void ExpectLoadsAlike(const Bytes& bytes, const std::string& how, std::initializer_list<std::uint32_t> bufferSizes) {
  {
    MemoryStreamHoldingNothing plain(bytes);
    EXPECT_EQ(OutcomeOf(*test_support::StreamOver(bytes)), OutcomeOf(plain)) << how << ", memory stream";
  }
  MemoryFileSystem files;
  files.AddFile("db.stm", std::string(bytes.begin(), bytes.end()));
  for (const std::uint32_t bufferSize : bufferSizes) {
    // Each opens the file exclusively, so one after the other.
    const LoadOutcome outcome = [&] {
      BufferedFileStream buffered(nullptr, "db.stm", bufferSize, files);
      return OutcomeOf(buffered);
    }();
    BufferedFileStreamHoldingNothing plain(nullptr, "db.stm", bufferSize, files);
    EXPECT_EQ(outcome, OutcomeOf(plain)) << how << ", buffer " << bufferSize;
  }
}

TEST_F(LoadedRecordsTest, TheDatabaseReadsAlikeThroughEveryStreamAndBuffer) {
  const LoadOutcome whole = OutcomeOf(*test_support::StreamOver(stored_));
  EXPECT_EQ(whole.state, DatabaseState::Loaded);
  EXPECT_EQ(whole.restored, stored_);
  EXPECT_EQ(whole.records, RecordLines(lists_));
  ExpectLoadsAlike(stored_, "whole", {1u, 2u, 3u, 6u, 37u, 256u, kDatabaseBufferSize});
}

TEST_F(LoadedRecordsTest, ADamagedDatabaseReadsAlikeThroughEveryStreamAndBuffer) {
  for (std::size_t length = 0; length < stored_.size(); ++length) {
    ExpectLoadsAlike(Bytes(stored_.begin(), stored_.begin() + static_cast<std::ptrdiff_t>(length)),
                     "cut at " + std::to_string(length), {6u, 37u});
  }
  for (std::size_t at = 0; at < stored_.size(); ++at) {
    for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{0xFF}}) {
      Bytes changed = stored_;
      if (changed[at] == value) continue;
      changed[at] = value;
      ExpectLoadsAlike(changed, "byte " + std::to_string(at) + " set to " + std::to_string(value), {6u, 37u});
    }
  }
}

// Loaded records leave through every way there is, in every order, beside
// the parser's: removed with their file, parsed again from an editor, taken
// out of a list and dropped, and with the lists at the end.
TEST_F(LoadedRecordsTest, LoadedRecordsEndInAnyOrderBesideParsedOnes) {
  const std::vector<std::string> paths = {PathOf("Objects", "Point.inc"), PathOf("Objects", "Shape.inc"),
                                          PathOf("COM", "IShape.inc")};
  std::vector<int> order = {0, 1, 2};
  do {
    for (const bool reparse : {false, true}) {
      SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]) +
                   (reparse ? " parsed again" : " removed"));
      ASSERT_EQ(Start().loaded, DatabaseState::Loaded);
      const std::vector<std::string> loaded = RecordLines(lists_);
      // A loaded record taken out and dropped, the list still alive.
      auto taken = lists_.Methods->DeleteAt(0);
      ASSERT_NE(taken, nullptr);
      taken.reset();
      for (const int file : order) {
        if (reparse) {
          Database().ReparseEditorFile(paths[file]);  // no editor shows it: the file on disk
        } else {
          Database().RemoveFileInfo(paths[file]);
        }
      }
      if (reparse) {
        // Every record is the parser's now, in the order of the parses.
        std::vector<std::string> records = RecordLines(lists_);
        std::vector<std::string> sorted = loaded;
        std::sort(records.begin(), records.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(records, sorted);
      } else {
        EXPECT_THAT(RecordLines(lists_), ::testing::IsEmpty());
        EXPECT_EQ(lists_.Files->Count(), 0u);
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
  // The last lists end with the fixture, holding records of both kinds.
  ASSERT_EQ(Start().loaded, DatabaseState::Loaded);
  Database().ReparseEditorFile(paths[1]);
}

}  // namespace
}  // namespace morvane::objinfo
