// Damaged and hostile stored data: GetObject and ReadString answer null with
// the error recorded, never read beyond the data and never allocate what the
// data cannot justify.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "containers/item_list.h"
#include "containers/memory_stream.h"
#include "containers/sorted_string_list.h"
#include "containers/stream.h"
#include "stream_bytes.h"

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
