// Sets up the class chain once for the whole test program, as the library
// entry point and the tools do.
#include <gtest/gtest.h>

#include "containers/container_classes.h"
#include "objinfo/info_lists.h"
#include "runtime/class_chain.h"

namespace {

class InformationClassesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    morvane::ClassChain::Instance().SetUp();
    morvane::DefineContainerClasses();
    morvane::objinfo::DefineInformationClasses();
  }
};

// GoogleTest owns the environment.
[[maybe_unused]] const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new InformationClassesEnvironment);

}  // namespace
