#include "runtime/object_base.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(ObjectBase, ReportErrorTravelsUpToTheOwner) {
  ObjectBase addIn;
  ObjectBase list(&addIn);
  list.ReportError(nullptr, 202);
  EXPECT_EQ(list.ErrorCode(), 202u);
  EXPECT_EQ(list.ErrorSource(), nullptr);
  EXPECT_EQ(addIn.ErrorCode(), 202u);
  EXPECT_EQ(addIn.ErrorSource(), &list);
  addIn.ClearError();
  EXPECT_EQ(list.ErrorCode(), 0u);
  EXPECT_EQ(addIn.ErrorCode(), 0u);
}

}  // namespace
}  // namespace morvane
