#include "runtime/object_base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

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
  list.ClearError();
  EXPECT_EQ(list.ErrorCode(), 0u);
  EXPECT_EQ(addIn.ErrorCode(), 203u);
  EXPECT_EQ(addIn.ErrorSource(), &list);
}

TEST(ObjectBase, ReportErrorStoresTheCodeThroughTheObjectsOwnSlot) {
  CountingObject addIn;
  CountingObject list(&addIn);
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
  list.ReportError(nullptr, 101);
  list.ClearError();
  EXPECT_EQ(list.clearErrorCalls, 1);
  EXPECT_EQ(owner.clearErrorCalls, 0);
}

TEST(ObjectBase, DestroyingTheReporterLeavesNoDanglingSourceInItsOwner) {
  CountingObject addIn;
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

}  // namespace
}  // namespace morvane
