// The arena: aligned pieces that never overlap and stay where they are,
// blocks that grow with what was asked for, and the deleter that ends an
// object in an arena in place but deletes one made with new.
#include "containers/monotonic_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace morvane {
namespace {

struct Piece {
  std::byte* at;
  std::size_t size;
};

// Each piece is filled with its own byte, so overlapping pieces show.
std::byte Mark(std::size_t i) { return static_cast<std::byte>(i * 7 + 1); }

TEST(MonotonicArena, PiecesAreAlignedDisjointAndKeepWhatWasWrittenThroughMoves) {
  struct Request {
    std::size_t size;
    std::size_t alignment;
  };
  const Request requests[] = {{1, 1}, {3, 2},  {40, 8}, {1, 8},  {2, 2},  {0, 4},    {17, 16},
                              {5, 1}, {24, 8}, {7, 4},  {9, 2},  {32, 8}, {70000, 8}, {3, 1}};
  MonotonicArena arena;
  std::vector<Piece> pieces;
  for (int round = 0; round < 300; ++round) {
    for (const Request& request : requests) {
      SCOPED_TRACE("size " + std::to_string(request.size) + ", alignment " + std::to_string(request.alignment));
      auto* at = static_cast<std::byte*>(arena.Allocate(request.size, request.alignment));
      ASSERT_NE(at, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % request.alignment, 0u);
      std::fill_n(at, request.size, Mark(pieces.size()));
      pieces.push_back({at, request.size});
    }
  }
  MonotonicArena moved(std::move(arena));
  MonotonicArena assigned;
  assigned = std::move(moved);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    EXPECT_TRUE(std::all_of(piece.at, piece.at + piece.size, [&](std::byte b) { return b == Mark(i); }))
        << "piece " << i;
  }
  EXPECT_EQ(arena.BlockCount(), 0u);
  EXPECT_EQ(moved.BlockCount(), 0u);
}

// Blocks double with the arena, so a load costs a few of them and at most
// about half of what they hold is left over.
TEST(MonotonicArena, BlocksGrowWithTheArena) {
  struct Row {
    std::size_t pieces;
    std::size_t pieceSize;
    std::size_t blocks;  // at most
  };
  const Row rows[] = {
      {1, 1, 1},
      {1, MonotonicArena::kFirstBlockSize, 1},
      {1, 3 * MonotonicArena::kFirstBlockSize, 1},  // one block as large as the piece
      {100000, 40, 7},                              // 4 MB: 64 KB, 64 KB, 128 KB, ... 4 MB
      {200000, 13, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.pieces) + " pieces of " + std::to_string(row.pieceSize));
    MonotonicArena arena;
    for (std::size_t i = 0; i < row.pieces; ++i) ASSERT_NE(arena.Allocate(row.pieceSize, 1), nullptr);
    const std::size_t asked = row.pieces * row.pieceSize;
    EXPECT_LE(arena.BlockCount(), row.blocks);
    EXPECT_GE(arena.BlockBytes(), asked);
    EXPECT_LE(arena.BlockBytes(), std::max(2 * asked + 2 * row.pieceSize, MonotonicArena::kFirstBlockSize));
  }
}

TEST(MonotonicArena, AnEmptyArenaHoldsNoBlock) {
  MonotonicArena arena;
  EXPECT_EQ(arena.BlockCount(), 0u);
  EXPECT_EQ(arena.BlockBytes(), 0u);
  EXPECT_NE(arena.Allocate(0, 1), nullptr);  // even an empty piece has an address
  EXPECT_EQ(arena.BlockCount(), 1u);
}

TEST(MonotonicArena, APieceBeyondAnyBlockIsRefused) {
  MonotonicArena arena;
  EXPECT_EQ(arena.Allocate(SIZE_MAX - 8, 8), nullptr);
  EXPECT_EQ(arena.BlockCount(), 0u);
  EXPECT_NE(arena.Allocate(8, 8), nullptr);
}

// Counts its destructor calls.
struct Counted {
  static inline int ended = 0;
  std::string text = "a text long enough to live on the heap, not inside the string";
  ~Counted() { ++ended; }
};

TEST(ArenaOrHeapDelete, EndsAnObjectInTheArenaInPlaceAndDeletesOneMadeWithNew) {
  MonotonicArena arena;
  Counted::ended = 0;
  {
    ArenaOrHeapPtr<Counted> placed = MakeInArena<Counted>(arena);
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed.get_deleter().inArena);
    ArenaOrHeapPtr<Counted> made = std::make_unique<Counted>();
    EXPECT_FALSE(made.get_deleter().inArena);
    // Swapped around, each keeps its own way of ending.
    std::swap(placed, made);
    EXPECT_FALSE(placed.get_deleter().inArena);
    EXPECT_TRUE(made.get_deleter().inArena);
  }
  // Both ended, and the string each held was freed (a leak or a double free
  // shows under the sanitizers).
  EXPECT_EQ(Counted::ended, 2);
}

}  // namespace
}  // namespace morvane
