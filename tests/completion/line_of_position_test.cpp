// The line that holds a document position, asked of an editor's line starts.
#include <gtest/gtest.h>

#include "completion/line_of_position.h"
#include "completion/memory_editor.h"

namespace morvane::completion {
namespace {

TEST(LineOfPositionTest, EachPositionBelongsToTheLineItStandsOn) {
  // Lines start at 0, 5, 7 and 14; "\r\n" ends each but the last.
  MemoryEditor editor("abc\r\n\r\nxyzuv\r\nq");
  struct Row {
    std::uint32_t position;
    std::uint32_t line;
  };
  const Row rows[] = {
      {0, 0}, {3, 0}, {4, 0},  // the line end belongs to its line
      {5, 1}, {6, 1},          // an empty line
      {7, 2}, {12, 2}, {13, 2}, {14, 3},
      {15, 3}, {0xFFFFFFFF, 3},  // past the end: the last line
  };
  for (const Row& row : rows) EXPECT_EQ(LineOfPosition(editor, row.position), row.line) << row.position;
  MemoryEditor empty("");
  EXPECT_EQ(LineOfPosition(empty, 7), 0u);
}

}  // namespace
}  // namespace morvane::completion
