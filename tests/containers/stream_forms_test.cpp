// The stored forms of strings, objects and lists, byte for byte, and their
// round trips.  The same expectations hold on every build.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/item_list.h"
#include "containers/memory_stream.h"
#include "containers/sorted_string_list.h"
#include "containers/stream.h"
#include "stream_bytes.h"

namespace morvane {
namespace {

using test_support::Bytes;
using test_support::Contents;
using test_support::Hex;
using test_support::NewMemoryStream;
using test_support::StreamOver;

std::vector<std::string> StringsOf(const SortedStringList& list) {
  std::vector<std::string> strings;
  // The marker keeps a null string apart from an empty one, which would otherwise look the same in
  // a comparison.
  for (const SzString& item : list.Items()) strings.emplace_back(item ? item.CStr() : "<null>");
  return strings;
}

Bytes Stored(const StreamableObject& object) {
  auto stream = NewMemoryStream();
  stream->PutObject(&object);
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. A
  // failure is still recorded in the calling test.
  EXPECT_EQ(stream->ErrorCode(), 0u);
  return Contents(*stream);
}

// --- Strings -----------------------------------------------------------------

struct StringFormCase {
  const char* name;
  const char* text;  // null: the null string
  const char* bytes;
};

class StringFormTest : public ::testing::TestWithParam<StringFormCase> {};

TEST_P(StringFormTest, WritesTheFormAndReadsItBack) {
  const StringFormCase& row = GetParam();
  auto stream = NewMemoryStream();
  stream->WriteString(row.text);
  EXPECT_EQ(Contents(*stream), Hex(row.bytes));

  stream->Seek(0);
  SzString back = stream->ReadString();
  EXPECT_EQ(stream->ErrorCode(), 0u);
  // Reading must use up the whole form, or whatever is stored behind a string would be read from
  // the wrong place.
  EXPECT_EQ(stream->GetPos(), stream->GetSize());
  if (row.text == nullptr) {
    EXPECT_TRUE(back.IsNull());
  } else {
    ASSERT_FALSE(back.IsNull());
    EXPECT_EQ(back.View(), row.text);
  }
}

// The length counts the terminating zero, which is what separates null (length 0, nothing after
// it) from empty (length 1, a single zero). "bc" has length 3 and takes 4 + 3 = 7 bytes.
INSTANTIATE_TEST_SUITE_P(Strings, StringFormTest,
                         ::testing::Values(StringFormCase{"Null", nullptr, "00 00 00 00"},
                                           StringFormCase{"Empty", "", "01 00 00 00 00"},
                                           StringFormCase{"TwoCharacters", "bc", "03 00 00 00 62 63 00"},
                                           StringFormCase{"HighBytes", "\xE9\xFF", "03 00 00 00 E9 FF 00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The sorted string list example --------------------------------------------

constexpr std::string_view kTwoStringList =
    "16 00 00 00  02 00 00 00  03 00 00 00  01 00 00 00  FF FF FF 3F"
    "02 00 00 00 61 00  03 00 00 00 62 63 00  00";

// Identifier, count, capacity, delta and maximum take 4 bytes each, 20 in all. "a" takes 6, "bc"
// takes 7 and the duplicates byte 1, which makes 34. "bc" is inserted first but stored second,
// since items are written in sorted order.
TEST(StreamFormTest, SortedStringListIsThirtyFourExactBytes) {
  SortedStringList list(nullptr, 3, 1, 0x3FFFFFFF);
  list.InsertText("bc");
  list.InsertText("a");

  const Bytes bytes = Stored(list);
  EXPECT_EQ(bytes.size(), 34u);
  EXPECT_EQ(bytes, Hex(kTwoStringList));
}

TEST(StreamFormTest, SortedStringListReloadsEqual) {
  // Declared before the list, so that it outlives the object that points to it.
  ObjectBase owner;
  auto stream = StreamOver(Hex(kTwoStringList));
  auto list = stream->GetObjectAs<SortedStringList>(&owner);

  ASSERT_NE(list, nullptr);
  EXPECT_EQ(stream->ErrorCode(), 0u);
  EXPECT_EQ(stream->GetPos(), 34u);
  EXPECT_EQ(list->TypeId(), 22u);
  EXPECT_EQ(list->Owner(), &owner);
  EXPECT_EQ(list->Count(), 2u);
  EXPECT_EQ(list->Capacity(), 3u);
  EXPECT_EQ(list->Delta(), 1u);
  EXPECT_EQ(list->MaxCapacity(), 0x3FFFFFFFu);
  EXPECT_EQ(list->Duplicates(), 0u);
  EXPECT_EQ(StringsOf(*list), (std::vector<std::string>{"a", "bc"}));
  EXPECT_EQ(Stored(*list), Hex(kTwoStringList));

  // The reloaded list works as a made one does: it sorts, grows by its Delta.
  EXPECT_TRUE(list->InsertText("B").Inserted());
  EXPECT_EQ(StringsOf(*list), (std::vector<std::string>{"B", "a", "bc"}));
  // "B" brought the count to 3, the full capacity, so a fourth string forces growth by the delta
  // of 1, from 3 to 4.
  EXPECT_TRUE(list->InsertText("c").Inserted());
  EXPECT_EQ(list->Capacity(), 4u);
}

// --- Lists of objects ------------------------------------------------------------

TEST(StreamFormTest, ObjectItemsCarryTheirOwnIdentifier) {
  ItemList list(nullptr, 2, 4, 0);
  auto inner = std::make_unique<SortedStringList>(nullptr, 0, 0, 5);
  inner->SetDuplicates(1);
  list.Insert(std::move(inner));

  // The outer maximum, given as 0, is stored as FF FF FF 3F, while the inner 5 is stored as given.
  // The inner list begins with its own identifier, 16 hex, and ends with its duplicates byte; the
  // outer list has no such byte.
  EXPECT_EQ(Stored(list), Hex("14 00 00 00  01 00 00 00  02 00 00 00  04 00 00 00  FF FF FF 3F"
                              "16 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  05 00 00 00  01"));
}

TEST(StreamFormTest, NestedListsRoundTripByteForByte) {
  ItemList outer(nullptr, 5, 3, 100);
  auto strings = std::make_unique<SortedStringList>(nullptr, 4, 2, 0);
  strings->SetDuplicates(1);
  // With duplicates on, both "ebx" are kept. Upper case sorts before lower, so the order becomes
  // "", "EBX", "ebx", "ebx", "esi".
  for (std::string_view text : {"ebx", "EBX", "ebx", "", "esi"}) strings->InsertText(text);
  SzString null;
  strings->InsertAt(0, std::move(null));  // a null string sorts first
  outer.Insert(std::move(strings));
  // An empty list and a list inside a list check that loading each item stops exactly where the
  // next begins.
  outer.Insert(std::make_unique<ItemList>(nullptr, 0, 0, 0));
  auto nested = std::make_unique<ItemList>(nullptr, 1, 1, 7);
  nested->Insert(std::make_unique<SortedStringList>(nullptr, 0, 1, 1));
  outer.Insert(std::move(nested));

  const Bytes first = Stored(outer);
  auto stream = StreamOver(first);
  auto again = stream->GetObjectAs<ItemList>(nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(stream->ErrorCode(), 0u);
  EXPECT_EQ(Stored(*again), first);

  ASSERT_EQ(again->Count(), 3u);
  // The cast succeeds only if the stored identifier, and not the type of the outer list, decided
  // which class was made.
  auto* reloaded = dynamic_cast<SortedStringList*>(again->ItemAt(0));
  ASSERT_NE(reloaded, nullptr);
  // A loaded item is owned by the list it was loaded into, not by the null owner passed for the
  // outer list.
  EXPECT_EQ(reloaded->Owner(), again.get());
  EXPECT_EQ(reloaded->Duplicates(), 1u);
  EXPECT_EQ(StringsOf(*reloaded), (std::vector<std::string>{"<null>", "", "EBX", "ebx", "ebx", "esi"}));
}

TEST(StreamFormTest, ItemsComeBackInStoredOrder) {
  // Stored out of order (as a damaged or foreign file may be): not re-sorted.
  auto stream = StreamOver(Hex("16 00 00 00  02 00 00 00  02 00 00 00  01 00 00 00  FF FF FF 3F"
                               "02 00 00 00 7A 00  02 00 00 00 61 00  00"));
  auto list = stream->GetObjectAs<SortedStringList>(nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(StringsOf(*list), (std::vector<std::string>{"z", "a"}));
}

// --- PutObject and GetObject ---------------------------------------------------------

class UntypedObject : public StreamableObject {
 public:
  ObjectId TypeId() const noexcept override { return object_id::kNone; }
  void Load(Stream&, ObjectBase*) override {}
  // These four bytes would show in the stream's size if PutObject stored the object before
  // refusing it.
  void Store(Stream& stream) const override { stream.WriteUInt32(0xDEADBEEF); }
};

TEST(StreamObjectTest, PutObjectRefusesNullAndUntypedObjects) {
  struct Row {
    const StreamableObject* object;
    std::uint32_t error;
  };
  UntypedObject untyped;
  for (const Row& row : {Row{nullptr, 105}, Row{&untyped, 103}}) {
    auto stream = NewMemoryStream();
    stream->PutObject(row.object);
    EXPECT_EQ(stream->ErrorCode(), row.error);
    // The refusal comes before anything is written, so not even an identifier is left behind.
    EXPECT_EQ(stream->Size(), 0u);
  }
}

TEST(StreamObjectTest, GetObjectAsAnotherClassGives103) {
  auto stream = StreamOver(Hex(kTwoStringList));
  // The bytes begin with identifier 22, but an ItemList is stored under 20 (14 hex), so the caller
  // gets null and not an object of the wrong class.
  EXPECT_EQ(stream->GetObjectAs<ItemList>(nullptr), nullptr);
  EXPECT_EQ(stream->ErrorCode(), 103u);
}

TEST(StreamObjectTest, ErrorsReachTheStreamsOwner) {
  ObjectBase owner;
  MemoryStream stream(&owner, 0, 16, 0xFFFFFFFF);
  stream.PutObject(nullptr);
  EXPECT_EQ(owner.ErrorCode(), 105u);
  // The source is the stream where the error arose, so an owner of several objects can tell which
  // one failed.
  EXPECT_EQ(owner.ErrorSource(), &stream);
}

TEST(StreamObjectTest, CopyFromMovesTheBytesInOrder) {
  Bytes bytes(3000);
  // Byte i is 7 * i modulo 256, so neighbours always differ and a lost or repeated byte shows in
  // the comparison.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  auto source = StreamOver(bytes);
  auto destination = NewMemoryStream();
  destination->CopyFrom(*source, 2500);
  EXPECT_EQ(destination->ErrorCode(), 0u);
  EXPECT_EQ(Contents(*destination), Bytes(bytes.begin(), bytes.begin() + 2500));
  // Only 2500 of the 3000 bytes are asked for, and the source must stand right behind them, not at
  // the end of some larger block.
  EXPECT_EQ(source->GetPos(), 2500u);
}

}  // namespace
}  // namespace morvane
