// MonotonicArena: memory handed out in pieces from a few large blocks and
// given back only all at once, when the arena ends.  A loaded list keeps its
// records and their texts in one, so that loading costs a handful of
// allocations instead of one per record and per string, and the pieces lie
// together in the order they were read.
//
// Blocks grow with the arena: the first holds the size it was made with
// (kFirstBlockSize unless a smaller one will do), each later one as many as
// all before it together (or the piece asked for, when that is more), so at
// most about half of what the arena holds lies unused;
// the unused part is never written, so its pages are never touched.  Pieces
// stay where they are for the life of the arena: moving the arena moves the
// ownership of the blocks, not the blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace morvane {

class MonotonicArena {
 public:
  static constexpr std::size_t kFirstBlockSize = 64 * 1024;
  static constexpr std::size_t kSmallestFirstBlock = 256;

  MonotonicArena() noexcept = default;
  // An arena that expects to hold about expectedBytes: its first block
  // holds that many, at least kSmallestFirstBlock and at most
  // kFirstBlockSize.
  explicit MonotonicArena(std::size_t expectedBytes) noexcept
      : firstBlockSize_(expectedBytes < kSmallestFirstBlock ? kSmallestFirstBlock
                        : expectedBytes > kFirstBlockSize   ? kFirstBlockSize
                                                            : expectedBytes) {}
  MonotonicArena(MonotonicArena&& other) noexcept;
  MonotonicArena& operator=(MonotonicArena&& other) noexcept;
  MonotonicArena(const MonotonicArena&) = delete;
  MonotonicArena& operator=(const MonotonicArena&) = delete;
  ~MonotonicArena();

  // size bytes (uninitialised) at an address that is a multiple of
  // alignment, a power of two; null when no block could be had.
  void* Allocate(std::size_t size, std::size_t alignment) noexcept {
    const std::size_t padding = PaddingBefore(next_, alignment);
    if (next_ == nullptr || left_ < padding || left_ - padding < size) return AllocateFromNewBlock(size, alignment);
    std::byte* piece = next_ + padding;
    next_ = piece + size;
    left_ -= padding + size;
    return piece;
  }

  // What the blocks hold together, and how many there are.
  std::size_t BlockBytes() const noexcept { return blockBytes_; }
  std::size_t BlockCount() const noexcept { return blocks_.size(); }

 private:
  static std::size_t PaddingBefore(const std::byte* at, std::size_t alignment) noexcept {
    return (alignment - reinterpret_cast<std::uintptr_t>(at) % alignment) % alignment;
  }
  void* AllocateFromNewBlock(std::size_t size, std::size_t alignment) noexcept;

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;  // the free part of the last block
  std::size_t left_ = 0;
  std::size_t blockBytes_ = 0;
  std::size_t firstBlockSize_ = kFirstBlockSize;
};

// The deleter of a std::unique_ptr to an object that was either made with
// new (it is deleted) or placed in an arena (it is only ended: its storage
// belongs to the arena, which must outlive it).  A pointer from
// std::make_unique converts to one, as made with new.
struct ArenaOrHeapDelete {
  bool inArena = false;

  constexpr ArenaOrHeapDelete() noexcept = default;
  constexpr explicit ArenaOrHeapDelete(bool placedInArena) noexcept : inArena(placedInArena) {}
  template <class T>
  constexpr ArenaOrHeapDelete(const std::default_delete<T>&) noexcept {}  // NOLINT: converts as unique_ptr does

  template <class T>
  void operator()(T* object) const noexcept {
    if (inArena) {
      object->~T();
    } else {
      delete object;
    }
  }
};

template <class T>
using ArenaOrHeapPtr = std::unique_ptr<T, ArenaOrHeapDelete>;

// A value-initialised T placed in the arena; null when the arena has no room.
template <class T>
ArenaOrHeapPtr<T> MakeInArena(MonotonicArena& arena) {
  void* place = arena.Allocate(sizeof(T), alignof(T));
  if (place == nullptr) return nullptr;
  return ArenaOrHeapPtr<T>(new (place) T(), ArenaOrHeapDelete(true));
}

}  // namespace morvane
