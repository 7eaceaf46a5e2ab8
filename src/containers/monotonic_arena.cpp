/*
 * Adds blocks to the arena when the current one cannot hold a piece, and hands block ownership
 * from one arena to another. A moved-from arena is left empty and starts a new block at its next
 * allocation.
 */
#include "containers/monotonic_arena.h"

#include <algorithm>
#include <new>
#include <utility>

namespace morvane {

MonotonicArena::MonotonicArena(MonotonicArena&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      next_(std::exchange(other.next_, nullptr)),
      left_(std::exchange(other.left_, 0)),
      blockBytes_(std::exchange(other.blockBytes_, 0)),
      firstBlockSize_(other.firstBlockSize_) {
  other.blocks_.clear();
}

// Frees the blocks this arena held, so objects placed in them must have ended before.
MonotonicArena& MonotonicArena::operator=(MonotonicArena&& other) noexcept {
  if (this != &other) {
    blocks_ = std::move(other.blocks_);
    other.blocks_.clear();
    next_ = std::exchange(other.next_, nullptr);
    left_ = std::exchange(other.left_, 0);
    blockBytes_ = std::exchange(other.blockBytes_, 0);
    firstBlockSize_ = other.firstBlockSize_;
  }
  return *this;
}

MonotonicArena::~MonotonicArena() = default;

void* MonotonicArena::AllocateFromNewBlock(std::size_t size, std::size_t alignment) noexcept {
  if (size > SIZE_MAX / 4 || alignment > SIZE_MAX / 4) return nullptr;
  // With 64 KiB first, the next blocks are 64 and 128 KiB. Adding alignment leaves room for any
  // padding, so the Allocate call below succeeds without coming back here.
  const std::size_t blockSize = std::max({size + alignment, firstBlockSize_, blockBytes_});
  try {
    // Reserved first so that push_back cannot throw after next_ already points into the block.
    blocks_.reserve(blocks_.size() + 1);
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
  // Not value-initialised: pages the pieces never reach are never touched.
  std::unique_ptr<std::byte[]> block(new (std::nothrow) std::byte[blockSize]);
  if (!block) return nullptr;
  next_ = block.get();
  left_ = blockSize;
  blockBytes_ += blockSize;
  blocks_.push_back(std::move(block));
  return Allocate(size, alignment);
}

}  // namespace morvane
