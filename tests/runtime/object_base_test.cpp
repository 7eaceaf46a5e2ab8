/*
 * Checks how an ObjectBase records an error, hands it to its owner and clears it, and what owners
 * and owned objects still hold after one of them is destroyed. ReportError stores the code in the
 * object and in each live owner above it, where every owner names the object directly below as its
 * source. ClearError runs the other way, following those sources down and leaving owners above
 * untouched. The tests build short chains by passing the owner to the constructor, report from one
 * object and read the code and source in the others.
 */
#include "runtime/object_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "runtime/streamable_object.h"

namespace morvane {
namespace {

// Stand-ins for library classes: only the ObjectId and a field matter here.
template <ObjectId Id>
class ListLike : public StreamableObject {
 public:
  static constexpr ObjectId kTypeId = Id;
  using StreamableObject::StreamableObject;
  ObjectId TypeId() const noexcept override { return kTypeId; }
  void Load(Stream& /*stream*/, ObjectBase* owner) override { RecordOwner(owner); }
  void Store(Stream& /*stream*/) const override {}

  std::uint32_t count = 0;
};
using ItemListLike = ListLike<object_id::kItemList>;
using MethodInfoListLike = ListLike<object_id::kMethodInfoList>;

// Counts the calls that must go through the object's own method table.
class CountingObject : public ObjectBase {
 public:
  using ObjectBase::ObjectBase;
  // Counts first and then calls ObjectBase, so the object still behaves like a plain one while the
  // counter shows that the call arrived through the virtual function.
  void SetErrorCode(std::uint32_t code) override {
    ++setErrorCodeCalls;
    ObjectBase::SetErrorCode(code);
  }
  void ClearError() override {
    ++clearErrorCalls;
    ObjectBase::ClearError();
  }

  int setErrorCodeCalls = 0;
  int clearErrorCalls = 0;
};

TEST(ObjectBase, InitialisingConstructorRecordsTheOwnerAndNoError) {
  ObjectBase addIn;
  ItemListLike list(&addIn);
  EXPECT_EQ(addIn.Owner(), nullptr);
  EXPECT_EQ(list.Owner(), &addIn);
  EXPECT_EQ(list.ErrorCode(), 0u);
  EXPECT_EQ(list.ErrorSource(), nullptr);
  EXPECT_FALSE(list.HasError());
}

TEST(ObjectBase, TypeIdOfAnswersTheClassWhateverTheFields) {
  ObjectBase plain;
  ItemListLike items;
  items.count = 77;
  items.ReportError(nullptr, 201);
  MethodInfoListLike methods(&plain);
  methods.count = 0xFFFFFFFF;
  const struct {
    const char* name;
    const ObjectBase* object;
    ObjectId expected;
  } rows[] = {
      {"null object", nullptr, object_id::kNone},
      {"ObjectBase", &plain, object_id::kObjectBase},
      {"ItemList with fields set", &items, object_id::kItemList},
      {"MethodInfoList with fields set", &methods, object_id::kMethodInfoList},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TypeIdOf(row.object), row.expected);
  }
}

TEST(ObjectBase, ReportErrorRecordsOnEveryOwnerUpToTheTop) {
  ObjectBase addIn;
  ItemListLike list(&addIn);
  ObjectBase scanner(&list);
  // A null source marks scanner as the place where the error arose. It keeps a null source, list
  // records scanner and addIn records list, and 105 reaches the three of them.
  scanner.ReportError(nullptr, 105);
  const struct {
    const char* name;
    const ObjectBase* object;
    const ObjectBase* expectedSource;
  } rows[] = {
      {"object where the error arose", &scanner, nullptr},
      {"its owner", &list, &scanner},
      {"top owner with a null owner", &addIn, &list},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.object->ErrorCode(), 105u);
    EXPECT_EQ(row.object->ErrorSource(), row.expectedSource);
  }
}

TEST(ObjectBase, ClearErrorOnTheTopOwnerClearsTheListThatReported) {
  ObjectBase addIn;
  ItemListLike list(&addIn);
  list.ReportError(nullptr, 202);
  ASSERT_EQ(list.ErrorCode(), 202u);
  ASSERT_EQ(list.ErrorSource(), nullptr);
  ASSERT_EQ(addIn.ErrorCode(), 202u);
  ASSERT_EQ(addIn.ErrorSource(), &list);

  addIn.ClearError();
  EXPECT_EQ(list.ErrorCode(), 0u);
  EXPECT_EQ(list.ErrorSource(), nullptr);
  EXPECT_EQ(addIn.ErrorCode(), 0u);
  EXPECT_EQ(addIn.ErrorSource(), nullptr);
}

TEST(ObjectBase, ClearErrorOnAnOwnedObjectLeavesItsOwnerAlone) {
  ObjectBase addIn;
  ItemListLike list(&addIn);
  list.ReportError(nullptr, 203);
  // Clearing follows sources downwards, so addIn keeps 203 and still names list.
  list.ClearError();
  EXPECT_EQ(list.ErrorCode(), 0u);
  EXPECT_EQ(addIn.ErrorCode(), 203u);
  EXPECT_EQ(addIn.ErrorSource(), &list);
}

TEST(ObjectBase, ReportErrorStoresTheCodeThroughTheObjectsOwnSlot) {
  CountingObject addIn;
  CountingObject list(&addIn);
  // Each object must store 200 by one call of its own SetErrorCode; a direct write to the field
  // would leave these counters at 0.
  list.ReportError(nullptr, 200);
  EXPECT_EQ(list.setErrorCodeCalls, 1);
  EXPECT_EQ(addIn.setErrorCodeCalls, 1);
  EXPECT_EQ(addIn.ErrorCode(), 200u);
}

TEST(ObjectBase, ALaterReportReplacesCodeAndSource) {
  ObjectBase addIn;
  ItemListLike first(&addIn);
  ItemListLike second(&addIn);
  first.ReportError(nullptr, 200);
  second.ReportError(nullptr, 1101);
  EXPECT_EQ(addIn.ErrorCode(), 1101u);
  EXPECT_EQ(addIn.ErrorSource(), &second);
}

TEST(ObjectBase, ClearErrorWithItselfAsSourceDoesNotRecurse) {
  CountingObject object;
  // An object may name itself as source. ClearError then has to stop at itself, because following
  // the source would call it again without end.
  object.ReportError(&object, 7);
  ASSERT_EQ(object.ErrorSource(), &object);
  object.ClearError();
  EXPECT_EQ(object.clearErrorCalls, 1);
  EXPECT_EQ(object.ErrorCode(), 0u);
  EXPECT_EQ(object.ErrorSource(), nullptr);
}

TEST(ObjectBase, ClearErrorWithoutSourceCallsNoOtherObject) {
  CountingObject owner;
  CountingObject list(&owner);
  // list has a null source while owner names list, so a clear on list has nowhere further down to
  // go and must not turn to its owner.
  list.ReportError(nullptr, 101);
  list.ClearError();
  EXPECT_EQ(list.clearErrorCalls, 1);
  EXPECT_EQ(owner.clearErrorCalls, 0);
}

TEST(ObjectBase, DestroyingTheReporterLeavesNoDanglingSourceInItsOwner) {
  CountingObject addIn;
  // Held by pointer so that it can end while addIn still names it as its source.
  auto failedStream = std::make_unique<ItemListLike>(&addIn);
  ItemListLike survivor(&addIn);
  failedStream->ReportError(nullptr, 101);
  failedStream.reset();
  EXPECT_EQ(addIn.ErrorCode(), 101u);
  EXPECT_EQ(addIn.ErrorSource(), nullptr);
  addIn.ClearError();  // reaches no destroyed object
  EXPECT_EQ(addIn.ErrorCode(), 0u);
  EXPECT_EQ(addIn.clearErrorCalls, 1);
}

TEST(ObjectBase, DestroyingAnotherOwnedObjectKeepsTheOwnersSource) {
  ObjectBase addIn;
  ItemListLike reporter(&addIn);
  auto bystander = std::make_unique<ItemListLike>(&addIn);
  reporter.ReportError(nullptr, 202);
  bystander.reset();
  EXPECT_EQ(addIn.ErrorSource(), &reporter);
  addIn.ClearError();
  EXPECT_EQ(reporter.ErrorCode(), 0u);
}

static_assert(!std::is_copy_constructible_v<ObjectBase> && !std::is_move_constructible_v<ObjectBase> &&
                  !std::is_copy_assignable_v<ObjectBase> && !std::is_move_assignable_v<ObjectBase>,
              "owners and owned objects know where an object is");

TEST(ObjectBase, ReportErrorKeepsOnlyASourceThatIsItselfOrOneOfItsOwnedObjects) {
  ObjectBase addIn;
  ObjectBase list(&addIn);
  // Two levels below addIn: owned by list, not by addIn itself, so as a source it is dropped and
  // null is recorded.
  ObjectBase item(&list);
  ObjectBase stranger;
  const struct {
    const char* name;
    ObjectBase* source;
    const ObjectBase* recorded;
  } rows[] = {
      {"null: the error arose here", nullptr, nullptr},
      {"the object itself", &addIn, &addIn},
      {"an owned object", &list, &list},
      {"an object owned by an owned object", &item, nullptr},
      {"an object owned by no one", &stranger, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    addIn.ReportError(row.source, 9);
    EXPECT_EQ(addIn.ErrorCode(), 9u);
    EXPECT_EQ(addIn.ErrorSource(), row.recorded);
    addIn.ClearError();
  }
}

// A chain top <- middle <- bottom with a sibling of bottom, after an error
// from bottom, ended in each of the 24 orders.  After every step, each
// object still alive keeps its owner while that lives and has none after,
// holds no error source that has ended, and passes a new error up exactly
// the owners that are alive, from which ClearError clears it down again.
TEST(ObjectLifetime, OwnersAndOwnedObjectsEndSafelyInEveryOrder) {
  constexpr std::size_t kObjects = 4;
  // Index of each object's owner, or -1 for none: 0 is top, 1 middle, 2 bottom and 3 its sibling.
  // Owners have lower indexes, so the loop that builds the objects finds each owner already made.
  constexpr std::array<int, kObjects> kOwnerOf = {-1, 0, 1, 1};
  // Sorted at the start, because next_permutation stops after the last order and would skip the
  // ones before its starting point.
  std::array<std::size_t, kObjects> order = {0, 1, 2, 3};
  do {
    std::array<std::unique_ptr<CountingObject>, kObjects> objects;
    for (std::size_t i = 0; i < kObjects; ++i) {
      objects[i] = std::make_unique<CountingObject>(kOwnerOf[i] < 0 ? nullptr : objects[kOwnerOf[i]].get());
    }
    objects[2]->ReportError(nullptr, 201);
    // Reads the pointer as it is now: once the owner is reset this gives null, which is then the
    // owner to expect.
    const auto expectedOwner = [&](std::size_t i) -> CountingObject* {
      return kOwnerOf[i] < 0 ? nullptr : objects[kOwnerOf[i]].get();
    };
    // Compares addresses without following the pointer, since it might name an object that has
    // ended. Gives -1 for null or an object no longer held.
    const auto indexOf = [&](const ObjectBase* object) -> int {
      for (std::size_t i = 0; i < kObjects; ++i) {
        if (object != nullptr && objects[i].get() == object) return static_cast<int>(i);
      }
      return -1;
    };

    // Raised before each report, so a code left from an earlier round cannot satisfy a check.
    std::uint32_t code = 300;
    for (const std::size_t ending : order) {
      objects[ending].reset();
      SCOPED_TRACE(::testing::Message() << "order " << order[0] << order[1] << order[2] << order[3]
                                        << ", after ending " << ending);
      for (std::size_t i = 0; i < kObjects; ++i) {
        if (!objects[i]) continue;
        EXPECT_EQ(objects[i]->Owner(), expectedOwner(i)) << "object " << i;
        const ObjectBase* source = objects[i]->ErrorSource();
        if (source != nullptr) {
          const int s = indexOf(source);
          // Has to be fatal: with -1 the next line would index outside kOwnerOf.
          ASSERT_GE(s, 0) << "object " << i << " keeps an ended error source";
          EXPECT_EQ(kOwnerOf[s], static_cast<int>(i));
        }
      }
      for (std::size_t i = 0; i < kObjects; ++i) {
        if (!objects[i]) continue;
        objects[i]->ReportError(nullptr, ++code);
        const ObjectBase* from = objects[i].get();
        CountingObject* top = objects[i].get();
        // Climbs from i through live owners and leaves top at the last. With object 0 ended and i
        // = 2, it checks object 1 with source 2 and stops there, so object 1 is top.
        for (std::size_t at = i; expectedOwner(at) != nullptr; at = static_cast<std::size_t>(kOwnerOf[at])) {
          top = expectedOwner(at);
          EXPECT_EQ(top->ErrorCode(), code);
          EXPECT_EQ(top->ErrorSource(), from);
          from = top;
        }
        // Clears from the highest live object; if i has no owner, that is i itself. The loop below
        // then walks up the same chain and expects nothing left.
        top->ClearError();
        for (const ObjectBase* on = objects[i].get(); on != nullptr; on = on->Owner()) {
          EXPECT_EQ(on->ErrorCode(), 0u);
          EXPECT_EQ(on->ErrorSource(), nullptr);
        }
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(ObjectLifetime, AnObjectWhoseOwnerEndedKeepsItsErrorToItself) {
  auto owner = std::make_unique<CountingObject>();
  CountingObject orphan(owner.get());
  owner.reset();
  EXPECT_EQ(orphan.Owner(), nullptr);
  orphan.ReportError(nullptr, 101);
  EXPECT_EQ(orphan.ErrorCode(), 101u);
  EXPECT_EQ(orphan.ErrorSource(), nullptr);
  orphan.ClearError();
  EXPECT_EQ(orphan.ErrorCode(), 0u);
}

TEST(ObjectLifetime, AnOwnerOfManyForgetsEachAsItEnds) {
  ObjectBase addIn;
  std::vector<std::unique_ptr<ObjectBase>> owned;
  for (int i = 0; i < 5; ++i) owned.push_back(std::make_unique<ObjectBase>(&addIn));
  // Removes from the middle, the front and the back, then the last two, so the owner's bookkeeping
  // is tried at each place.
  for (const std::size_t ending : {2u, 0u, 4u, 1u, 3u}) {
    // Makes the object the current source just before it ends, the case in which the owner has to
    // drop it.
    owned[ending]->ReportError(nullptr, 202);
    ASSERT_EQ(addIn.ErrorSource(), owned[ending].get());
    owned[ending].reset();
    EXPECT_EQ(addIn.ErrorSource(), nullptr);
    for (const auto& other : owned) {
      if (!other) continue;
      other->ReportError(nullptr, 203);
      EXPECT_EQ(addIn.ErrorSource(), other.get());
      addIn.ClearError();
      EXPECT_EQ(other->ErrorCode(), 0u);
    }
  }
}

}  // namespace
}  // namespace morvane
