/*
 * Checks the class definition table and the chain of class templates set up for it, from the
 * pinned table rows through the links and the lookup by identifier to the creation of objects. The
 * chain is reached through one shared instance, so what a test changes there would be seen by
 * later tests. The fixture therefore calls SetUp before each test, and factories are installed
 * through a guard that puts the old one back. Creation is observed with a small streamable class
 * that counts its constructions and loads.
 */
#include "runtime/class_chain.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace morvane {
namespace {

// Stored files carry these identifiers, so the table is pinned here value
// by value, in definition order.
TEST(ObjectIdTable, HoldsTheStoredIdentifiersInDefinitionOrder) {
  // The order is not numeric: 100 stands before 11, and 14 before 12. Each non-zero base names a
  // class that appears earlier in the table.
  const ClassDefinition expected[] = {
      {1, "ObjectBase", 0},
      {10, "StreamableObject", 1},
      {100, "WindowObject", 10},
      {11, "Stream", 1},
      {14, "MemoryStream", 11},
      {12, "FileStream", 11},
      {13, "BufferedFileStream", 12},
      {20, "ItemList", 10},
      {21, "SortedItemList", 20},
      {22, "SortedStringList", 21},
      {150, "IconList", 10},
      {151, "MaskedIconList", 150},
      {180, "DialogObject", 100},
      {181, "ModalDialog", 180},
      {500, "HostAddIn", 1},
      {501, "SourceScanner", 1},
      {502, "MethodSetupDialog", 181},
      {503, "FloatInputDialog", 181},
      {510, "FrameworkAddIn", 500},
      {1000, "FileInfoList", 21},
      {1001, "ObjectInfoList", 20},
      {1002, "MethodInfoList", 20},
      {1003, "VariableInfoList", 20},
      {1004, "InterfaceInfoList", 20},
      {1005, "InterfaceMethodInfoList", 20},
  };
  // Stops here on a different size, because the loop below indexes both tables with the same i.
  ASSERT_EQ(kClassDefinitions.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(kClassDefinitions[i].id, expected[i].id);
    EXPECT_EQ(kClassDefinitions[i].name, expected[i].name);
    EXPECT_EQ(kClassDefinitions[i].base, expected[i].base);
  }
}

class ClassChainTest : public ::testing::Test {
 protected:
  // Runs before each test on the shared chain, so from the second test in a process onwards it
  // meets a chain that is already set up.
  void SetUp() override { chain.SetUp(); }
  ClassChain& chain = ClassChain::Instance();
};

TEST_F(ClassChainTest, HeadIsTheLastClassDefined) {
  ASSERT_NE(chain.Head(), nullptr);
  EXPECT_EQ(chain.Head()->id, object_id::kInterfaceMethodInfoList);
  EXPECT_EQ(chain.Head()->name, "InterfaceMethodInfoList");
}

TEST_F(ClassChainTest, WalkFromTheHeadVisitsEveryClassInReverseOrderEndingAtObjectBase) {
  std::vector<ObjectId> visited;
  const ClassTemplate* last = nullptr;
  for (const ClassTemplate* entry = chain.Head(); entry != nullptr; entry = entry->link) {
    visited.push_back(entry->id);
    last = entry;
    // More entries than definitions means that some entry was visited twice; without this stop a
    // cycle would grow the vector forever.
    ASSERT_LE(visited.size(), kClassDefinitions.size()) << "the links form a cycle";
  }
  ASSERT_EQ(visited.size(), 25u);
  for (std::size_t i = 0; i < visited.size(); ++i) {
    // Position 0 is compared with the last definition (25 - 1 - 0 = 24, InterfaceMethodInfoList)
    // and position 24 with definition 0, ObjectBase.
    EXPECT_EQ(visited[i], kClassDefinitions[kClassDefinitions.size() - 1 - i].id) << "position " << i;
  }
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->id, object_id::kObjectBase);
  EXPECT_EQ(chain.FindClass(object_id::kObjectBase), last);
}

TEST_F(ClassChainTest, SetUpTwiceKeepsTheSameChain) {
  const ClassTemplate* head = chain.Head();
  chain.SetUp();
  EXPECT_EQ(chain.Head(), head);
  // ObjectBase ends the chain, so a link here would show that the second call had chained the
  // entries again.
  EXPECT_EQ(chain.FindClass(object_id::kObjectBase)->link, nullptr);
}

TEST_F(ClassChainTest, FindClass) {
  const struct {
    ObjectId id;
    const char* expectedName;  // null: nothing found
  } rows[] = {
      {object_id::kNone, nullptr},
      {object_id::kObjectBase, "ObjectBase"},
      {object_id::kItemList, "ItemList"},
      {object_id::kFrameworkAddIn, "FrameworkAddIn"},
      {object_id::kInterfaceMethodInfoList, "InterfaceMethodInfoList"},
      {2, nullptr},
      {1006, nullptr},
      {0xFFFFFFFF, nullptr},
  };
  // Besides defined classes, the rows try the empty identifier, a gap in the numbering (2), the
  // number just past the last class (1006) and the largest 32-bit value.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    const ClassTemplate* found = chain.FindClass(row.id);
    if (row.expectedName == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->id, row.id);
      EXPECT_EQ(found->name, row.expectedName);
    }
  }
}

// A re-creatable class that tells which way it was initialised.
class LoadedRecord : public StreamableObject {
 public:
  // Borrows the identifier of a class in the table, so the factory can be installed under an
  // existing entry.
  static constexpr ObjectId kTypeId = object_id::kItemList;

  LoadedRecord() noexcept { ++defaultConstructions; }
  explicit LoadedRecord(ObjectBase* owner) noexcept : StreamableObject(owner) {
    ++initialisingConstructions;
  }
  ObjectId TypeId() const noexcept override { return kTypeId; }
  void Load(Stream& stream, ObjectBase* owner) override {
    RecordOwner(owner);
    loadedFrom = &stream;
    ++loads;
  }
  void Store(Stream& /*stream*/) const override {}

  // Uses the default constructor, so the owner can reach the object only through Load.
  static std::unique_ptr<StreamableObject> Make() { return std::make_unique<LoadedRecord>(); }

  // The construction counters are shared by all records and keep growing across tests, so a test
  // that reads them must reset them first; loadedFrom and loads belong to one object.
  static inline int defaultConstructions = 0;
  static inline int initialisingConstructions = 0;
  const Stream* loadedFrom = nullptr;
  int loads = 0;
};

// Installs a factory for the test and puts the previous one back.
class FactoryOverride {
 public:
  // The id must belong to a defined class, because the entry found is dereferenced at once. The
  // old factory has to be read before DefineFactory replaces it.
  FactoryOverride(ObjectId id, ClassTemplate::Factory factory) : id_(id) {
    previous_ = ClassChain::Instance().FindClass(id)->makeInstance;
    installed_ = ClassChain::Instance().DefineFactory(id, factory);
  }
  // Runs also when a failed ASSERT leaves the test early, so the shared chain gets its former
  // factory back either way.
  ~FactoryOverride() { ClassChain::Instance().DefineFactory(id_, previous_); }
  FactoryOverride(const FactoryOverride&) = delete;
  FactoryOverride& operator=(const FactoryOverride&) = delete;
  bool Installed() const { return installed_; }

 private:
  ObjectId id_;
  ClassTemplate::Factory previous_ = nullptr;
  bool installed_ = false;
};

// The runtime only hands the stream on to Load; these tests never read from it.
Stream& OpaqueStream() {
  alignas(std::max_align_t) static unsigned char storage[64];
  return *reinterpret_cast<Stream*>(storage);
}

TEST_F(ClassChainTest, DefineFactoryRejectsAnUnknownObjectId) {
  // 999 is not in the table; the lookup afterwards shows that the rejected call did not add a
  // class either.
  EXPECT_FALSE(chain.DefineFactory(999, &LoadedRecord::Make));
  EXPECT_EQ(chain.FindClass(999), nullptr);
}

TEST_F(ClassChainTest, CreateByObjectIdCallsLoadNotTheInitialisingConstructor) {
  FactoryOverride factory(object_id::kItemList, &LoadedRecord::Make);
  ASSERT_TRUE(factory.Installed());
  LoadedRecord::defaultConstructions = 0;
  LoadedRecord::initialisingConstructions = 0;
  ObjectBase owner;
  Stream& stream = OpaqueStream();

  std::unique_ptr<StreamableObject> object = chain.CreateByObjectId(object_id::kItemList, stream, &owner);

  ASSERT_NE(object, nullptr);
  EXPECT_EQ(TypeIdOf(object.get()), object_id::kItemList);
  // The cast relies on the installed factory, which makes nothing but LoadedRecord objects.
  auto& record = static_cast<LoadedRecord&>(*object);
  EXPECT_EQ(record.loads, 1);
  EXPECT_EQ(record.loadedFrom, &stream);
  EXPECT_EQ(record.Owner(), &owner);
  // One default construction comes from Make; the constructor that takes an owner must not run,
  // since the owner was recorded by Load.
  EXPECT_EQ(LoadedRecord::defaultConstructions, 1);
  EXPECT_EQ(LoadedRecord::initialisingConstructions, 0);
}

TEST_F(ClassChainTest, MakeInstanceGivesAFreshObjectAtItsDefaults) {
  FactoryOverride factory(object_id::kItemList, &LoadedRecord::Make);
  std::unique_ptr<StreamableObject> first = chain.MakeInstance(object_id::kItemList);
  std::unique_ptr<StreamableObject> second = chain.MakeInstance(object_id::kItemList);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // No owner and no loads show that MakeInstance, unlike CreateByObjectId, stops before Load.
  EXPECT_EQ(first->Owner(), nullptr);
  EXPECT_EQ(static_cast<LoadedRecord&>(*first).loads, 0);
}

TEST_F(ClassChainTest, CreateByObjectIdAnswersNullWithoutAFactoryOrClass) {
  FactoryOverride none(object_id::kItemList, nullptr);
  ObjectBase owner;
  // Three ways to get null: an identifier with no class, a class whose factory is null for this
  // test, and an unknown number.
  const ObjectId rows[] = {object_id::kNone, object_id::kItemList, 999};
  for (ObjectId id : rows) {
    SCOPED_TRACE(id);
    EXPECT_EQ(chain.CreateByObjectId(id, OpaqueStream(), &owner), nullptr);
  }
}

}  // namespace
}  // namespace morvane
