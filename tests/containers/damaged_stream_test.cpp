// Damaged and hostile stored data: GetObject and ReadString answer null with
// the error recorded, never read beyond the data and never allocate what the
// data cannot justify.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "containers/buffered_file_stream.h"
#include "containers/file_stream.h"
#include "containers/item_list.h"
#include "containers/memory_stream.h"
#include "containers/sorted_string_list.h"
#include "containers/stream.h"
#include "stream_bytes.h"
#include "support/memory_file_system.h"

namespace morvane {
namespace {

using test_support::Bytes;
using test_support::Hex;
using test_support::StreamOver;

// The list headers below: ObjectId, Count, Capacity, Delta, MaxCapacity.
struct DamagedCase {
  const char* name;
  const char* bytes;
  std::uint32_t error;
};

class DamagedObjectTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedObjectTest, GetObjectAnswersNullWithTheError) {
  const DamagedCase& row = GetParam();
  ObjectBase owner;
  auto stream = StreamOver(Hex(row.bytes));
  EXPECT_EQ(stream->GetObject(&owner), nullptr);
  EXPECT_EQ(stream->ErrorCode(), row.error);
  // The stream refuses everything else until the error is cleared.
  EXPECT_EQ(stream->GetObject(&owner), nullptr);
  EXPECT_EQ(stream->ErrorCode(), row.error);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, DamagedObjectTest,
    ::testing::Values(
        DamagedCase{"EmptyStream", "", 101},
        DamagedCase{"ShortIdentifier", "16 00 00", 101},
        DamagedCase{"UnknownIdentifier", "63 00 00 00", 103},
        DamagedCase{"IdentifierZero", "00 00 00 00", 103},
        DamagedCase{"AbstractSortedItemList", "15 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  01 00 00 00  00",
                    103},
        DamagedCase{"ObjectBaseIsNotStreamable", "01 00 00 00", 103},
        DamagedCase{"TruncatedHeader", "16 00 00 00  02 00 00 00  03 00", 101},
        DamagedCase{"CountAboveCapacity",
                    "16 00 00 00  02 00 00 00  01 00 00 00  01 00 00 00  FF FF FF 3F"
                    "02 00 00 00 61 00  02 00 00 00 62 00  00",
                    101},
        DamagedCase{"CapacityAboveMaxCapacity", "16 00 00 00  00 00 00 00  05 00 00 00  01 00 00 00  04 00 00 00  00",
                    101},
        DamagedCase{"MoreItemsThanBytes", "16 00 00 00  FF FF FF 3F  FF FF FF 3F  01 00 00 00  FF FF FF 3F  00", 101},
        DamagedCase{"MissingItem", "16 00 00 00  02 00 00 00  02 00 00 00  01 00 00 00  FF FF FF 3F  02 00 00 00 61 00",
                    101},
        DamagedCase{"StringLongerThanTheRest",
                    "16 00 00 00  01 00 00 00  01 00 00 00  01 00 00 00  FF FF FF 3F  10 00 00 00 61 00  00", 101},
        DamagedCase{"HugeStringLength",
                    "16 00 00 00  01 00 00 00  01 00 00 00  01 00 00 00  FF FF FF 3F  FF FF FF FF 61 00  00", 101},
        DamagedCase{"StringWithoutTerminator",
                    "16 00 00 00  01 00 00 00  01 00 00 00  01 00 00 00  FF FF FF 3F  02 00 00 00 61 62  00", 101},
        DamagedCase{"MissingDuplicatesByte",
                    "16 00 00 00  01 00 00 00  01 00 00 00  01 00 00 00  FF FF FF 3F  02 00 00 00 61 00", 101},
        DamagedCase{"UnknownObjectInsideAList",
                    "14 00 00 00  01 00 00 00  01 00 00 00  01 00 00 00  FF FF FF 3F  63 00 00 00", 103},
        DamagedCase{"DamagedObjectInsideAList",
                    "14 00 00 00  02 00 00 00  02 00 00 00  01 00 00 00  FF FF FF 3F"
                    "16 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00"
                    "16 00 00 00  01 00 00 00  00 00 00 00",
                    101}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedObjectTest, GetObjectInTheErrorStateReadsNothing) {
  auto stream = StreamOver(Hex("16 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  01 00 00 00  00"));
  stream->ReportError(nullptr, 108);
  EXPECT_EQ(stream->GetObject(nullptr), nullptr);
  EXPECT_EQ(stream->ErrorCode(), 108u);
  stream->ClearError();
  EXPECT_EQ(stream->GetPos(), 0u);
  EXPECT_NE(stream->GetObject(nullptr), nullptr);
}

TEST(DamagedObjectTest, AHugeStoredCapacityIsKeptWithoutAllocatingIt) {
  // Count 0 with Capacity 0x3FFFFFFF is a sound header: it loads, keeps its
  // Capacity exactly and round-trips, though nothing is allocated for it.
  const auto bytes = Hex("16 00 00 00  00 00 00 00  FF FF FF 3F  01 00 00 00  FF FF FF 3F  00");
  auto stream = StreamOver(bytes);
  auto list = stream->GetObjectAs<SortedStringList>(nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Capacity(), 0x3FFFFFFFu);

  auto again = test_support::NewMemoryStream();
  again->PutObject(list.get());
  EXPECT_EQ(test_support::Contents(*again), bytes);

  // The list is not full, so insertions succeed without growing it, as they
  // would had the whole array been allocated.
  for (const char* text : {"esi", "ebx", "edi"}) EXPECT_TRUE(list->InsertText(text).Inserted()) << text;
  EXPECT_EQ(list->ErrorCode(), 0u);
  EXPECT_EQ(list->Count(), 3u);
  EXPECT_EQ(list->Capacity(), 0x3FFFFFFFu);
}

// ItemLists, each holding the next: ObjectId 20, Count 1, Capacity 1,
// Delta 1, MaxCapacity 1, then the inner one; the innermost is empty.
Bytes NestedLists(std::uint32_t depth) {
  Bytes bytes;
  for (std::uint32_t level = 0; level < depth; ++level) {
    const bool innermost = level + 1 == depth;
    const Bytes header = Hex(innermost ? "14 00 00 00  00 00 00 00  01 00 00 00  01 00 00 00  01 00 00 00"
                                       : "14 00 00 00  01 00 00 00  01 00 00 00  01 00 00 00  01 00 00 00");
    bytes.insert(bytes.end(), header.begin(), header.end());
  }
  return bytes;
}

TEST(DamagedObjectTest, NestingIsBounded) {
  struct Row {
    std::uint32_t depth;
    std::uint32_t error;
  };
  for (const Row& row : {Row{Stream::kMaxObjectNesting, 0}, Row{Stream::kMaxObjectNesting + 1, 101},
                         Row{100000, 101}}) {
    auto stream = StreamOver(NestedLists(row.depth));
    auto object = stream->GetObject(nullptr);
    EXPECT_EQ(object != nullptr, row.error == 0) << row.depth;
    EXPECT_EQ(stream->ErrorCode(), row.error) << row.depth;
  }
}

// A stored list of lists cut short at every byte, or with a huge length at
// every offset, through the memory stream and both file streams (whose
// damage checks ask what remains while bytes sit in the buffer): each reads
// it as the memory stream does, never as whole.
TEST(DamagedObjectTest, DamageReadsAlikeThroughEveryStream) {
  ItemList stored(nullptr, 3, 1, 0);
  for (const char* text : {"esi", "", "a longer stored string"}) {
    auto item = std::make_unique<SortedStringList>(nullptr, 2, 1, 0);
    item->InsertText(text);
    stored.Insert(std::move(item));
  }
  auto memory = test_support::NewMemoryStream();
  memory->PutObject(&stored);
  const Bytes whole = test_support::Contents(*memory);

  const auto outcome = [](Stream& stream) {
    const auto object = stream.GetObject(nullptr);
    return std::make_pair(object != nullptr, stream.ErrorCode());
  };
  const auto readAlike = [&](const Bytes& bytes, const std::string& damage) {
    const auto expected = outcome(*StreamOver(bytes));
    test_support::MemoryFileSystem files;
    files.AddFile("list.stm", std::string(bytes.begin(), bytes.end()));
    {
      FileStream file(nullptr, "list.stm", 0, files);
      EXPECT_EQ(outcome(file), expected) << damage << ", FileStream";
    }
    for (const std::uint32_t bufferSize : {1u, 7u, BufferedFileStream::kScannerBufferSize}) {
      BufferedFileStream buffered(nullptr, "list.stm", bufferSize, files);
      EXPECT_EQ(outcome(buffered), expected) << damage << ", buffer " << bufferSize;
    }
    return expected;
  };
  EXPECT_EQ(readAlike(whole, "whole"), std::make_pair(true, 0u));
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::string damage = "cut at " + std::to_string(length);
    EXPECT_EQ(readAlike(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)), damage),
              std::make_pair(false, 101u))
        << damage;
  }
  for (std::size_t at = 0; at + 4 <= whole.size(); ++at) {
    Bytes huge = whole;
    std::fill_n(huge.begin() + static_cast<std::ptrdiff_t>(at), 4, std::uint8_t{0xFF});
    readAlike(huge, "huge value at " + std::to_string(at));
  }
}

struct DamagedStringCase {
  const char* name;
  const char* bytes;
};

class DamagedStringTest : public ::testing::TestWithParam<DamagedStringCase> {};

TEST_P(DamagedStringTest, ReadStringAnswersNullWith101) {
  auto stream = StreamOver(Hex(GetParam().bytes));
  EXPECT_TRUE(stream->ReadString().IsNull());
  EXPECT_EQ(stream->ErrorCode(), 101u);
}

// The buffered stream takes a string that lies in its read-ahead from
// there; damaged, it must answer as the other streams do.  (One byte in
// front of it fills the read-ahead first.)
TEST_P(DamagedStringTest, ReadStringFromTheReadAheadAnswersNullWith101) {
  const Bytes bytes = Hex(GetParam().bytes);
  test_support::MemoryFileSystem files;
  std::string contents(1, '\0');
  contents.append(bytes.begin(), bytes.end());
  files.AddFile("s.stm", contents);
  BufferedFileStream stream(nullptr, "s.stm", BufferedFileStream::kScannerBufferSize, files);
  std::uint8_t leading = 0;
  ASSERT_TRUE(stream.ReadUInt8(leading));
  EXPECT_TRUE(stream.ReadString().IsNull());
  EXPECT_EQ(stream.ErrorCode(), 101u);
}

INSTANTIATE_TEST_SUITE_P(Strings, DamagedStringTest,
                         ::testing::Values(DamagedStringCase{"NoLength", ""},
                                           DamagedStringCase{"ShortLength", "03 00"},
                                           DamagedStringCase{"LengthBeyondTheRest", "05 00 00 00 61 62 00"},
                                           DamagedStringCase{"LengthNearFourGigabytes", "FE FF FF FF 61 00"},
                                           DamagedStringCase{"LastByteNotZero", "03 00 00 00 61 62 63"},
                                           DamagedStringCase{"ZeroInside", "04 00 00 00 61 00 62 00"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane
