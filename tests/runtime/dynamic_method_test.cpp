/*
 * Checks a routine pointer that every object carries as a field and that can be exchanged for one
 * object at a time. The test list sets its preset in the field initialiser, and a derived list
 * passes another preset through the protected constructor. The tests read the routine with Get,
 * call it through the field and swap it with Replace.
 */
#include "runtime/dynamic_method.h"

#include <gtest/gtest.h>

#include "runtime/object_base.h"

namespace morvane {
namespace {

// A list whose comparison is a per-instance operation, as the sorted
// collections have.
class OrderedList : public ObjectBase {
 public:
  using Compare = DynamicMethod<int(OrderedList&, int, int)>;

  OrderedList() noexcept = default;
  int bias = 0;
  Compare compare{&Ascending};

  static int Ascending(OrderedList& self, int a, int b) { return a - b + self.bias; }
  static int Descending(OrderedList& self, int a, int b) { return b - a + self.bias; }
  static int AlwaysEqual(OrderedList& /*self*/, int /*a*/, int /*b*/) { return 0; }

 protected:
  // Overrides the field initialiser, so the object starts with the given routine and never holds
  // Ascending.
  explicit OrderedList(Compare::Routine preset) noexcept : compare(preset) {}
};

// A derived class changes the behaviour by presetting another routine.
class ReversedList : public OrderedList {
 public:
  ReversedList() noexcept : OrderedList(&Descending) {}
};

TEST(DynamicMethod, EveryInstanceStartsWithItsClassPreset) {
  OrderedList base;
  OrderedList another;
  ReversedList derived;
  EXPECT_EQ(base.compare.Get(), &OrderedList::Ascending);
  EXPECT_EQ(another.compare.Get(), &OrderedList::Ascending);
  EXPECT_EQ(derived.compare.Get(), &OrderedList::Descending);
}

TEST(DynamicMethod, IsCalledWithTheObjectFirstThenTheArguments) {
  OrderedList list;
  list.bias = 100;
  // The list is named twice because the routine takes the object as an explicit argument: 5 - 3 +
  // 100 = 102. The reversed list below has bias 0 and gives 3 - 5 = -2.
  EXPECT_EQ(list.compare(list, 5, 3), 102);
  ReversedList reversed;
  EXPECT_EQ(reversed.compare(reversed, 5, 3), -2);
}

TEST(DynamicMethod, ReplacingTheRoutineOfOneInstanceLeavesTheOthers) {
  OrderedList replaced;
  OrderedList untouched;
  replaced.compare.Replace(&OrderedList::AlwaysEqual);
  EXPECT_EQ(replaced.compare(replaced, 9, 1), 0);
  EXPECT_EQ(untouched.compare(untouched, 9, 1), 8);
  // A list made after the replacement still starts with Ascending, so Replace did not touch the
  // class preset.
  EXPECT_EQ(OrderedList().compare.Get(), &OrderedList::Ascending);
}

}  // namespace
}  // namespace morvane
