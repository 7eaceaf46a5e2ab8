/*
 * Puts a host with the add-in installed behind a few calls that send it messages and read its
 * menu. The scoped helpers change process-wide state, the environment and the current directory,
 * in their constructors and put the earlier value back in their destructors, so nested scopes have
 * to end in reverse order.
 */
#include "addin_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace morvane::addin_test {

AddInSession::AddInSession(DWORD optionWord, HostSettings settings,
                           const std::function<void(StandinHost&)>& beforeInstall)
    : host_(settings) {
  if (beforeInstall) beforeInstall(host_);
  addIn_ = host_.LoadAddIn(DllPath(), optionWord);
  // A constructor cannot use ASSERT_NE, which returns, so a failed load leaves addIn_ null. Tests
  // check Loaded() before Send() or AddIn(), which dereference it.
  EXPECT_NE(addIn_, nullptr) << host_.LoadError();
}

// Each build takes kMenuRowCount (21) consecutive identifiers: kInsertFloat (15) of build 1 is
// kFirstAddInCommandId + 36.
UINT AddInSession::Id(MenuRow row, std::size_t build) noexcept {
  return standin::kFirstAddInCommandId + static_cast<UINT>(build * kMenuRowCount + row);
}

LRESULT AddInSession::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return addIn_->CallDllProc(host_.FrameWindow(), message, wParam, lParam);
}

bool AddInSession::Grayed(MenuRow row) {
  const auto top = host_.MenuItem(Id(kObjectMenu));
  if (top) host_.OpenPopup(top->popup);
  const auto item = host_.MenuItem(Id(row));
  EXPECT_TRUE(item) << "menu row " << row;
  return item ? item->grayed : true;
}

std::string AddInSession::DllPath() { return StandinHost::ProgramDirectory() + "MorvaneAddIn.dll"; }

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) {
  char buffer[1024] = {};
  const DWORD length = ::GetEnvironmentVariableA(name, buffer, sizeof(buffer));
  if (length > 0 && length < sizeof(buffer)) previous_ = std::string(buffer, length);
  ::SetEnvironmentVariableA(name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
  ::SetEnvironmentVariableA(name_.c_str(), previous_ ? previous_->c_str() : nullptr);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& directory) : previous_(Current()) {
  ::SetCurrentDirectoryA(directory.c_str());
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() { ::SetCurrentDirectoryA(previous_.c_str()); }

std::string ScopedCurrentDirectory::Current() {
  char current[MAX_PATH] = {};
  ::GetCurrentDirectoryA(MAX_PATH, current);
  return current;
}

FrameworkTree::FrameworkTree() : root_(directory_.Path().string()) {
  while (!root_.empty() && (root_.back() == '\\' || root_.back() == '/')) root_.pop_back();
}

std::string FrameworkTree::Write(std::string_view relative, std::string_view contents) const {
  const std::filesystem::path path = std::filesystem::path(root_) / std::filesystem::path(std::string(relative));
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps "\r\n" from becoming "\r\r\n"; the temporary stream closes with this
  // statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary).write(contents.data(), static_cast<std::streamsize>(contents.size()));
  return path.string();
}

}  // namespace morvane::addin_test
