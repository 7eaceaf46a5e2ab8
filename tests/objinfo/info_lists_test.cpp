// The information lists: their classes, stored record forms byte for byte,
// reloading with file references found again by path, damage, lookups and
// the icon table.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "containers/stream_bytes.h"
#include "objinfo/info_lists.h"
#include "objinfo/information_lists.h"
#include "runtime/class_chain.h"

namespace morvane::objinfo {
namespace {

using test_support::Bytes;
using test_support::Contents;
using test_support::Hex;
using test_support::NewMemoryStream;
using test_support::StreamOver;

// PutObject writes the class identifier ahead of the object's own fields, which is why the
// expected bytes in these tests begin with it. The error check is an EXPECT because a failing
// ASSERT returns without a value, which a function returning Bytes does not allow.
Bytes Stored(const StreamableObject& object) {
  auto stream = NewMemoryStream();
  stream->PutObject(&object);
  EXPECT_EQ(stream->ErrorCode(), 0u);
  return Contents(*stream);
}

SzString Text(std::string_view text) { return SzString::FromText(text); }

// One file "a.inc" (time 0x0000000200000001) in a list owned by owner.
std::unique_ptr<FileInfoList> OneFile(ObjectBase* owner = nullptr) {
  // Insert takes over the FileInfo, so a pointer that Find hands out later is good only while the
  // returned list lives. Callers keep the list in a local variable for as long as records or a
  // FileNameResolution refer to it.
  auto files = std::make_unique<FileInfoList>(owner);
  auto file = std::make_unique<FileInfo>();
  file->Path = Text("a.inc");
  file->LastWriteTime = 0x0000000200000001;
  file->Current = 1;
  files->Insert(std::move(file));
  return files;
}

// A string is stored as a four-byte length, low byte first, then its characters and a terminating
// 0. The length counts the terminator: "a.inc" has 5 characters and stores 6.
constexpr std::string_view kPathA = "06 00 00 00 61 2E 69 6E 63 00";  // "a.inc"

TEST(InformationListsTest, ClassesHaveTheirIdentifiersAndParameters) {
  ObjectBase owner;
  InformationLists lists = InformationLists::Create(&owner);
  // The identifiers are the first four bytes of each stored list, so changing one of these numbers
  // makes databases already written unreadable.
  EXPECT_EQ(TypeIdOf(lists.Files.get()), 1000u);
  EXPECT_EQ(TypeIdOf(lists.Objects.get()), 1001u);
  EXPECT_EQ(TypeIdOf(lists.Methods.get()), 1002u);
  EXPECT_EQ(TypeIdOf(lists.Variables.get()), 1003u);
  EXPECT_EQ(TypeIdOf(lists.Interfaces.get()), 1004u);
  EXPECT_EQ(TypeIdOf(lists.InterfaceMethods.get()), 1005u);
  EXPECT_EQ(lists.Methods->Owner(), &owner);

  // The empty lists' stored forms: identifier, Count 0, the capacity, delta
  // and maximum; the file list alone ends with its Duplicates byte.
  EXPECT_EQ(Stored(*lists.Files), Hex("E8 03 00 00  00 00 00 00  32 00 00 00  19 00 00 00  FF FF FF 3F  00"));
  // Numbers are stored low byte first: E9 03 is 0x03E9, or 1001, and 32 is 50. This list starts at
  // 50 and grows by 50, while the file list starts at 50 and grows by 25.
  EXPECT_EQ(Stored(*lists.Objects), Hex("E9 03 00 00  00 00 00 00  32 00 00 00  32 00 00 00  FF FF FF 3F"));
  EXPECT_EQ(Stored(*lists.Methods), Hex("EA 03 00 00  00 00 00 00  64 00 00 00  64 00 00 00  FF FF FF 3F"));
  EXPECT_EQ(Stored(*lists.Variables), Hex("EB 03 00 00  00 00 00 00  64 00 00 00  64 00 00 00  FF FF FF 3F"));
  EXPECT_EQ(Stored(*lists.Interfaces), Hex("EC 03 00 00  00 00 00 00  32 00 00 00  32 00 00 00  FF FF FF 3F"));
  EXPECT_EQ(Stored(*lists.InterfaceMethods),
            Hex("ED 03 00 00  00 00 00 00  64 00 00 00  64 00 00 00  FF FF FF 3F"));
}

TEST(InformationListsTest, EveryListClassIsRecreatedFromItsIdentifier) {
  for (ObjectId id = 1000; id <= 1005; ++id) {
    // The class chain can make these lists because the test environment ran
    // DefineInformationClasses before the first test. The ASSERT stops at a null result, so
    // TypeIdOf is not asked about one.
    auto list = ClassChain::Instance().MakeInstance(id);
    ASSERT_NE(list, nullptr) << id;
    EXPECT_EQ(TypeIdOf(list.get()), id);
  }
}

TEST(InformationListsTest, FileListSortsByPathWithCaseAndStoresTimesLowFirst) {
  FileInfoList files(nullptr);
  // The paths go in out of order. By byte value they sort as B (0x42), a (0x61), b (0x62), which
  // is the order of the stored records below.
  for (std::string_view path : {"b.inc", "B.inc", "a.inc"}) {
    auto file = std::make_unique<FileInfo>();
    file->Path = Text(path);
    // The low half 0x55667788 is stored first and the high half 0x11223344 second, each with its
    // low byte first, which gives 88 77 66 55 44 33 22 11.
    file->LastWriteTime = 0x1122334455667788;
    ASSERT_TRUE(files.Insert(std::move(file)).Inserted());
  }
  auto duplicate = std::make_unique<FileInfo>();
  duplicate->Path = Text("a.inc");
  // A refused path leaves the list as it was: the stored Count below is 3 and "a.inc" appears
  // once, still with its first time.
  EXPECT_EQ(files.Insert(std::move(duplicate)).outcome, InsertOutcome::KeyPresent);

  ASSERT_NE(files.Find("B.inc"), nullptr);
  EXPECT_EQ(files.Find("B.inc"), files.Items()[0].get());
  EXPECT_EQ(files.Find("c.inc"), nullptr);
  EXPECT_EQ(Stored(files), Hex("E8 03 00 00  03 00 00 00  32 00 00 00  19 00 00 00  FF FF FF 3F"
                               "06 00 00 00 42 2E 69 6E 63 00  88 77 66 55  44 33 22 11"
                               "06 00 00 00 61 2E 69 6E 63 00  88 77 66 55  44 33 22 11"
                               "06 00 00 00 62 2E 69 6E 63 00  88 77 66 55  44 33 22 11"
                               "00"));

  // Bytes are unsigned: a letter above 127 sorts after every ASCII one.
  for (std::string_view path : {"\xE9.inc", "z.inc"}) {
    auto file = std::make_unique<FileInfo>();
    file->Path = Text(path);
    ASSERT_TRUE(files.Insert(std::move(file)).Inserted());
  }
  // B, a and b hold positions 0 to 2, so z (0x7A) comes to 3 and 0xE9 to 4. Compared as signed
  // characters, 0xE9 would be -23 and would move to the front.
  EXPECT_EQ(files.Items()[3]->Path.View(), "z.inc");
  EXPECT_EQ(files.Items()[4]->Path.View(), "\xE9.inc");
  // The lookup has to compare bytes the same way as the insertion does, otherwise the search turns
  // the wrong way and misses this path.
  EXPECT_NE(files.Find("\xE9.inc"), nullptr);
}

TEST(InformationListsTest, LoadedFilesAreNotYetCurrent) {
  auto files = OneFile();
  auto stream = StreamOver(Stored(*files));
  auto loaded = stream->GetObjectAs<FileInfoList>(nullptr);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Count(), 1u);
  const FileInfo& file = *loaded->Items()[0];
  EXPECT_EQ(file.Path.View(), "a.inc");
  EXPECT_EQ(file.LastWriteTime, 0x0000000200000001u);
  // A stored file record holds just the path and the time, so the mark set in OneFile is lost on
  // the way. A loaded file stays at 0 until a start-up finds it on disk again.
  EXPECT_EQ(file.Current, 0u);
}

// --- Record forms ------------------------------------------------------------

TEST(InformationListsTest, MethodsWriteTheirKindLast) {
  auto files = OneFile();
  MethodInfoList methods(nullptr);
  auto method = std::make_unique<MethodInfo>();
  method->Kind = 2;
  method->OwnerName = Text("P");
  method->Name = Text("Mv");
  // The record points at the FileInfo held by the file list. Its stored form carries the path
  // instead, so the pointer has to be looked up again on loading.
  method->File = files->Find("a.inc");
  method->Arguments = Text("D");
  methods.Insert(std::move(method));
  auto bare = std::make_unique<MethodInfo>();  // null strings store length 0
  bare->Kind = 4;
  bare->File = files->Find("a.inc");
  methods.Insert(std::move(bare));

  const Bytes bytes = Stored(methods);
  // Each record is owner name, name, file path, arguments and then Kind. "Mv" stores length 3 and
  // 4D 76 00. A null string is the four zero bytes of its length alone, with no terminator behind
  // them.
  EXPECT_EQ(bytes, Hex(std::string("EA 03 00 00  02 00 00 00  64 00 00 00  64 00 00 00  FF FF FF 3F"
                                   "02 00 00 00 50 00  03 00 00 00 4D 76 00 ") +
                       std::string(kPathA) + " 02 00 00 00 44 00  02 00 00 00" + " 00 00 00 00  00 00 00 00 " +
                       std::string(kPathA) + " 00 00 00 00  04 00 00 00"));

  // The resolution must exist before the list is read, because each record's path is turned into a
  // FileInfo pointer during loading.
  FileNameResolution resolution(*files);
  auto stream = StreamOver(bytes);
  auto loaded = stream->GetObjectAs<MethodInfoList>(nullptr);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Count(), 2u);
  const MethodInfo& first = *loaded->Items()[0];
  EXPECT_EQ(first.Kind, 2u);
  EXPECT_EQ(first.OwnerName.View(), "P");
  EXPECT_EQ(first.Name.View(), "Mv");
  EXPECT_EQ(first.Arguments.View(), "D");
  EXPECT_EQ(first.File, files->Find("a.inc"));
  // The stored form has no field for the icon, so a loaded record starts without one.
  EXPECT_EQ(first.IconIndex, kNoIcon);
  const MethodInfo& second = *loaded->Items()[1];
  // Length 0 comes back as a null string and not as an empty one. Were it to become empty, the
  // list could store different bytes from those it was read from.
  EXPECT_TRUE(second.OwnerName.IsNull());
  EXPECT_TRUE(second.Name.IsNull());
  EXPECT_TRUE(second.Arguments.IsNull());
  EXPECT_EQ(second.Kind, 4u);
  EXPECT_EQ(Stored(*loaded), bytes);
}

TEST(InformationListsTest, VariablesWriteTheirKindThird) {
  auto files = OneFile();
  VariableInfoList variables(nullptr);
  auto variable = std::make_unique<VariableInfo>();
  variable->Kind = 1;
  variable->OwnerName = Text("P");
  variable->Name = Text("dX");
  variable->File = files->Find("a.inc");
  variable->Definition = Text("D, 0");
  variables.Insert(std::move(variable));

  const Bytes bytes = Stored(variables);
  // Kind stands between the name and the path here, unlike in a method record, where it comes
  // last. "D, 0" has 4 characters and so stores length 5.
  EXPECT_EQ(bytes, Hex(std::string("EB 03 00 00  01 00 00 00  64 00 00 00  64 00 00 00  FF FF FF 3F"
                                   "02 00 00 00 50 00  03 00 00 00 64 58 00  01 00 00 00 ") +
                       std::string(kPathA) + " 05 00 00 00 44 2C 20 30 00"));

  FileNameResolution resolution(*files);
  auto stream = StreamOver(bytes);
  auto loaded = stream->GetObjectAs<VariableInfoList>(nullptr);
  ASSERT_NE(loaded, nullptr);
  const VariableInfo& back = *loaded->Items()[0];
  EXPECT_EQ(back.Kind, 1u);
  EXPECT_EQ(back.Definition.View(), "D, 0");
  EXPECT_EQ(back.File, files->Find("a.inc"));
}

TEST(InformationListsTest, ObjectsInterfacesAndInterfaceMethodsRoundTrip) {
  auto files = OneFile();
  ObjectInfoList objects(nullptr);
  InterfaceInfoList interfaces(nullptr);
  InterfaceMethodInfoList interfaceMethods(nullptr);
  for (int i = 0; i < 2; ++i) {  // two objects of one name are both kept
    auto object = std::make_unique<ObjectInfo>();
    object->Name = Text("P");
    // The second object has no ancestor, so its record shows a name followed directly by a zero
    // length and then the path.
    object->AncestorName = i == 0 ? Text("F") : SzString();
    object->File = files->Find("a.inc");
    objects.Insert(std::move(object));
  }
  auto shape = std::make_unique<InterfaceInfo>();
  shape->Name = Text("I");
  shape->File = files->Find("a.inc");
  interfaces.Insert(std::move(shape));
  auto area = std::make_unique<InterfaceMethodInfo>();
  area->OwnerName = Text("I");
  area->Name = Text("A");
  area->File = files->Find("a.inc");
  area->Arguments = Text(":R");
  interfaceMethods.Insert(std::move(area));

  EXPECT_EQ(Stored(objects), Hex(std::string("E9 03 00 00  02 00 00 00  32 00 00 00  32 00 00 00  FF FF FF 3F"
                                             "02 00 00 00 50 00  02 00 00 00 46 00 ") +
                                 std::string(kPathA) + " 02 00 00 00 50 00  00 00 00 00 " + std::string(kPathA)));
  EXPECT_EQ(Stored(interfaces), Hex(std::string("EC 03 00 00  01 00 00 00  32 00 00 00  32 00 00 00  FF FF FF 3F"
                                                "02 00 00 00 49 00  00 00 00 00 ") +
                                    std::string(kPathA)));
  // An interface method record has no Kind: it is owner name, name, path and arguments, and it
  // ends with the terminator of ":R".
  EXPECT_EQ(Stored(interfaceMethods),
            Hex(std::string("ED 03 00 00  01 00 00 00  64 00 00 00  64 00 00 00  FF FF FF 3F"
                            "02 00 00 00 49 00  02 00 00 00 41 00 ") +
                std::string(kPathA) + " 03 00 00 00 3A 52 00"));

  FileNameResolution resolution(*files);
  for (const StreamableObject* list :
       std::initializer_list<const StreamableObject*>{&objects, &interfaces, &interfaceMethods}) {
    const Bytes bytes = Stored(*list);
    auto stream = StreamOver(bytes);
    // No type is named here, so the identifier in the stream alone decides which list is made.
    // Storing the result again compares every stored field at once, including the capacity, delta
    // and maximum.
    auto loaded = stream->GetObject(nullptr);
    ASSERT_NE(loaded, nullptr) << TypeIdOf(list);
    EXPECT_EQ(Stored(*loaded), bytes);
  }
}

// --- Damage ------------------------------------------------------------------

TEST(InformationListsTest, AStoredFileNameThatIsNotKnownIsDamage) {
  auto files = OneFile();
  ObjectInfoList objects(nullptr);
  auto object = std::make_unique<ObjectInfo>();
  object->Name = Text("P");
  object->File = files->Find("a.inc");
  objects.Insert(std::move(object));
  const Bytes bytes = Stored(objects);

  {  // no file list to look the name up in
    auto stream = StreamOver(bytes);
    // One unknown path fails the whole list. Nothing is returned with a null File, so later code
    // need not expect such a record.
    EXPECT_EQ(stream->GetObject(nullptr), nullptr);
    EXPECT_EQ(stream->ErrorCode(), 101u);
  }
  {  // a file list without that name
    FileInfoList other(nullptr);
    FileNameResolution resolution(other);
    auto stream = StreamOver(bytes);
    EXPECT_EQ(stream->GetObject(nullptr), nullptr);
    EXPECT_EQ(stream->ErrorCode(), 101u);
  }
  {  // the innermost resolution is the one in effect, and it ends with its scope
    FileInfoList other(nullptr);
    FileNameResolution outer(*files);
    {
      FileNameResolution inner(other);
      // The inner resolution hides the outer one completely. A name missing from its list is not
      // looked up in the outer list, although that one holds "a.inc".
      EXPECT_EQ(FileNameResolution::Resolve("a.inc"), nullptr);
    }
    EXPECT_EQ(FileNameResolution::Resolve("a.inc"), files->Find("a.inc"));
  }
  EXPECT_EQ(FileNameResolution::Resolve("a.inc"), nullptr);
}

TEST(InformationListsTest, AStoredFileNameOfAnyLengthIsFoundAgain) {
  // With its terminator a path of 1023 characters takes exactly 1024 bytes and one of 1024 takes
  // 1025, so the lengths lie on both sides of that size, with 3000 far beyond it.
  for (const std::size_t length : {1u, 1023u, 1024u, 3000u}) {
    SCOPED_TRACE(length);
    FileInfoList files(nullptr);
    auto file = std::make_unique<FileInfo>();
    file->Path = Text(std::string(length, 'p'));
    // The address is taken before the move and stays valid, because moving the unique_ptr into the
    // list does not move the FileInfo itself.
    const FileInfo* stored = file.get();
    files.Insert(std::move(file));
    ObjectInfoList objects(nullptr);
    auto object = std::make_unique<ObjectInfo>();
    object->File = files.Items()[0].get();
    objects.Insert(std::move(object));

    FileNameResolution resolution(files);
    auto stream = StreamOver(Stored(objects));
    auto loaded = stream->GetObjectAs<ObjectInfoList>(nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Items()[0]->File, stored);
  }
}

TEST(InformationListsTest, TruncatedRecordsLoadNothing) {
  auto files = OneFile();
  const Bytes whole = Stored(*files);
  // Cutting starts at 4, where the identifier is complete, and ends one byte short of the whole.
  // That is 4 + 16 + 10 + 8 + 1 = 39 bytes, so at 38 just the Duplicates byte is missing. A file
  // list refers to no other list, so no resolution is needed.
  for (std::size_t size = 4; size < whole.size(); ++size) {
    auto stream = StreamOver(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    EXPECT_EQ(stream->GetObject(nullptr), nullptr) << size;
    EXPECT_EQ(stream->ErrorCode(), 101u) << size;
  }
}

// --- Lookups and icons -------------------------------------------------------

TEST(InformationListsTest, FindTakesTheFirstRecordOfExactlyThatName) {
  InformationLists lists = InformationLists::Create(nullptr);
  // Objects keep the order of insertion and may share a name. The lower-case name in the middle
  // shows that the list is not sorted and that case counts.
  for (std::string_view name : {"Point", "point", "Point"}) {
    auto object = std::make_unique<ObjectInfo>();
    object->Name = Text(name);
    lists.Objects->Insert(std::move(object));
  }
  auto unnamed = std::make_unique<InterfaceInfo>();
  lists.Interfaces->Insert(std::move(unnamed));

  EXPECT_EQ(lists.FindObjectInfo("Point"), lists.Objects->Items()[0].get());
  EXPECT_EQ(lists.FindObjectInfo("point"), lists.Objects->Items()[1].get());
  // One name too short and one too long: neither a prefix nor a longer name may match.
  EXPECT_EQ(lists.FindObjectInfo("Poin"), nullptr);
  EXPECT_EQ(lists.FindObjectInfo("PointX"), nullptr);
  EXPECT_EQ(lists.FindInterfaceInfo(""), nullptr);  // a null name matches nothing
  // A lookup must also answer null on a value that Create never filled.
  EXPECT_EQ(InformationLists{}.FindObjectInfo("Point"), nullptr);
}

TEST(InformationListsTest, IconsFollowKindAndInheritance) {
  struct Row {
    std::uint32_t kind;
    std::int32_t ownMethod, inheritedMethod, ownVariable, inheritedVariable;
  };
  // Kinds 1 to 4 are methods' kinds, and an inherited method's icon is its own icon plus 5, as in
  // 2 and 7. Variables know kinds 1 and 2, whose own icons are 6 and 12 but which share 11 when
  // inherited. Kinds on either side of these ranges give -1.
  constexpr Row kRows[] = {
      {0, -1, -1, -1, -1}, {1, 2, 7, 6, 11}, {2, 3, 8, 12, 11}, {3, 4, 9, -1, -1}, {4, 5, 10, -1, -1}, {5, -1, -1, -1, -1},
  };
  for (const Row& row : kRows) {
    EXPECT_EQ(MethodIconIndex(row.kind, false), row.ownMethod) << row.kind;
    EXPECT_EQ(MethodIconIndex(row.kind, true), row.inheritedMethod) << row.kind;
    EXPECT_EQ(VariableIconIndex(row.kind, false), row.ownVariable) << row.kind;
    EXPECT_EQ(VariableIconIndex(row.kind, true), row.inheritedVariable) << row.kind;
  }
  // Interface methods have no kind and use the same two icons as methods of kind 3.
  EXPECT_EQ(InterfaceMethodIconIndex(false), 4);
  EXPECT_EQ(InterfaceMethodIconIndex(true), 9);
}

}  // namespace
}  // namespace morvane::objinfo
