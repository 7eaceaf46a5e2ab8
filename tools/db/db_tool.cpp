/*
 * Helpers that the subcommands share: finding the framework root and writing results to standard
 * output and messages to standard error.
 */
#include "db/db_tool.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "objinfo/framework_layout.h"

namespace morvane::db_tool {

std::string FrameworkRootFromEnvironment() {
  const char* value = std::getenv("MORVANE_PATH");
  if (value == nullptr) return {};
  const std::string_view root(value);
  // A root of exactly kMaxPathLength characters is still accepted.
  if (root.size() > objinfo::kMaxPathLength) return {};
  return std::string(root);
}

// Meant for use after FrameworkRootFromEnvironment came back empty: a value that is set and not
// empty is reported as too long without measuring it.
std::string NoRootInEnvironment() {
  const char* value = std::getenv("MORVANE_PATH");
  if (value == nullptr) return "MORVANE_PATH is not set";
  if (*value == '\0') return "MORVANE_PATH is empty";
  return "MORVANE_PATH is longer than " + std::to_string(objinfo::kMaxPathLength) + " characters";
}

void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

int Complain(std::string_view message, int status) {
  std::fprintf(stderr, "morvane-db: %.*s\n", static_cast<int>(message.size()), message.data());
  return status;
}

int UsageError(std::string_view message) {
  Complain(message, kUsageError);
  std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
  return kUsageError;
}

}  // namespace morvane::db_tool
