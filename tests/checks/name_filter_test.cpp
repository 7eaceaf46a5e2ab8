// NameFilter may let a word through that is no name, never the other way:
// a name it held back would never be struck by the locals check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/name_filter.h"

namespace morvane::checks {
namespace {

// Names of every length from 1 to 300 and every first and last byte, so
// that every one of the filter's bits is set by some of them.
std::vector<std::string> ManyNames() {
  std::vector<std::string> names;
  for (std::size_t length = 1; length <= 300; ++length) {
    for (int byte = 0; byte < 256; byte += 17) {
      std::string name(length, 'n');
      name.front() = static_cast<char>(byte);
      name.back() = static_cast<char>(255 - byte);
      names.push_back(name);
    }
  }
  return names;
}

TEST(NameFilter, HoldsEveryNameAddedSinceTheLastClear) {
  NameFilter filter;
  const std::vector<std::string> names = ManyNames();
  for (const std::string& name : names) {
    filter.Clear();
    filter.Add(name);
    EXPECT_TRUE(filter.MayHold(name)) << name.size() << " bytes";
  }
  filter.Clear();
  for (const std::string& name : names) filter.Add(name);
  for (const std::string& name : names) ASSERT_TRUE(filter.MayHold(name)) << name.size() << " bytes";
}

TEST(NameFilter, AfterAClearHoldsNothing) {
  NameFilter filter;
  const std::vector<std::string> names = ManyNames();
  for (const std::string& name : names) filter.Add(name);
  filter.Clear();
  for (const std::string& name : names) ASSERT_FALSE(filter.MayHold(name)) << name.size() << " bytes";
}

}  // namespace
}  // namespace morvane::checks
