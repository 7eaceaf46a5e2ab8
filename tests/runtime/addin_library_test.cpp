// Loads the add-in library the way the host does and unloads it again.  The
// build copies the library next to this program.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

namespace {

struct LibraryRelease {
  void operator()(HMODULE module) const noexcept { ::FreeLibrary(module); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryRelease>;

// Answers an empty string when the path can't be had whole: the call returns 0 on failure and the
// buffer size, MAX_PATH, when it had to cut the path.
std::string PathNextToThisProgram(const char* fileName) {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::string result(path, length);
  // Keeps the last separator, so the file name can be appended directly.
  result.erase(result.find_last_of("\\/") + 1);
  return result + fileName;
}

TEST(AddInLibrary, LoadsAndUnloads) {
  const std::string path = PathNextToThisProgram("MorvaneAddIn.dll");
  ASSERT_FALSE(path.empty());
  ASSERT_EQ(::GetModuleHandleA(path.c_str()), nullptr);

  LibraryHandle library(::LoadLibraryA(path.c_str()));
  ASSERT_NE(library, nullptr) << "LoadLibraryA failed with error " << ::GetLastError();
  EXPECT_EQ(::GetModuleHandleA(path.c_str()), library.get());

  // A second load of a loaded module only raises its reference count, so one release must leave it
  // loaded.
  LibraryHandle again(::LoadLibraryA(path.c_str()));
  EXPECT_EQ(again.get(), library.get());
  again.reset();
  EXPECT_EQ(::GetModuleHandleA(path.c_str()), library.get()) << "still loaded once";

  // release() gives up ownership first, so the deleter does not free the module again and the
  // result can be checked.
  EXPECT_TRUE(::FreeLibrary(library.release()));
  EXPECT_EQ(::GetModuleHandleA(path.c_str()), nullptr);
}

}  // namespace
