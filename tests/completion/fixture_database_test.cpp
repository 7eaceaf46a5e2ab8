// The committed database of the simulator's cases is the fixture framework,
// stored as the add-in stores it.  After a change to the fixture, rewrite it
// with MORVANE_WRITE_FIXTURE=1 completion_test --gtest_filter='FixtureDatabase*'
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "completion/fixture_framework.h"

namespace morvane::test_support {
namespace {

TEST(FixtureDatabaseTest, TheCommittedDatabaseHoldsTheFixtureFramework) {
  const std::vector<std::uint8_t> expected = DatabaseBytes(FixtureFramework());
  const char* path = MORVANE_COMPLETE_DIR "/RuzIvir.stm";
  if (std::getenv("MORVANE_WRITE_FIXTURE") != nullptr) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(expected.data()),
                                                static_cast<std::streamsize>(expected.size()));
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored, expected) << "run with MORVANE_WRITE_FIXTURE=1 to rewrite " << path;
  ASSERT_GE(stored.size(), 8u);
  EXPECT_EQ(stored[0], 104);
  EXPECT_EQ(stored[4], 0xE8);  // ObjectId 1000, the file list
  EXPECT_EQ(stored[5], 0x03);
}

}  // namespace
}  // namespace morvane::test_support
