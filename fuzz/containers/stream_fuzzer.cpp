// Feeds arbitrary bytes to GetObject.  Whatever loads must store again as
// exactly the bytes it was loaded from, and load again into an object that
// stores the same bytes; anything else (or any sanitizer report) is a find.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "containers/container_classes.h"
#include "containers/memory_stream.h"
#include "runtime/class_chain.h"

namespace {

using morvane::MemoryStream;

bool SetUpClasses() {
  morvane::ClassChain::Instance().SetUp();
  morvane::DefineContainerClasses();
  return true;
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "stream_fuzzer: %s\n", what);
  std::abort();
}

// The bytes an object stores, behind its ObjectId.
void StoreInto(MemoryStream& stream, const morvane::StreamableObject& object) {
  stream.PutObject(&object);
  Require(stream.ErrorCode() == 0, "a loaded object could not be stored");
}

bool SameData(const MemoryStream& a, const std::uint8_t* data, std::size_t size) {
  return a.Size() == size && (size == 0 || std::memcmp(a.Data(), data, size) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool classesReady = SetUpClasses();
  (void)classesReady;
  if (size > 0xFFFFFFF) return 0;

  MemoryStream input(nullptr, 0, 4096, 0xFFFFFFFF);
  if (size != 0) input.Write(data, static_cast<std::uint32_t>(size));
  input.Seek(0);
  auto object = input.GetObject(nullptr);
  if (!object) {
    Require(input.ErrorCode() != 0, "GetObject answered null without an error");
    return 0;
  }
  Require(input.ErrorCode() == 0, "GetObject answered an object with an error standing");

  MemoryStream first(nullptr, 0, 4096, 0xFFFFFFFF);
  StoreInto(first, *object);
  Require(SameData(first, data, input.Position()), "storing did not give back the bytes loaded");

  first.Seek(0);
  auto again = first.GetObject(nullptr);
  Require(again != nullptr && first.ErrorCode() == 0, "a stored object did not load again");
  Require(first.Position() == first.Size(), "loading again left bytes unread");

  MemoryStream second(nullptr, 0, 4096, 0xFFFFFFFF);
  StoreInto(second, *again);
  Require(SameData(second, first.Data(), first.Size()), "the second store differs from the first");
  return 0;
}
