// morvane-db: what the add-in knows about the framework, on the command
// line.  Each subcommand is one function over its own arguments (those
// after the subcommand's name); main dispatches by name.
//
//   morvane-db build [ROOT]   the add-in's start-up build for the root
//   morvane-db dump [FILE]    the records of a database, readable
//   morvane-db verify FILE    whether a database loads cleanly
//   morvane-db complete --db FILE SOURCE LINE KEYS
//                             the completion simulator (complete_command.h)
//
// Exit status: 0 done, 1 the work failed (a database not written, a damaged
// database), 2 a usage error or a path that cannot be used.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/object_base.h"

namespace morvane::db_tool {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsageError = 2;

inline constexpr std::string_view kUsage =
    "usage: morvane-db build [ROOT]\n"
    "       morvane-db dump [FILE]\n"
    "       morvane-db verify FILE\n"
    "       morvane-db complete --db FILE SOURCE LINE KEYS\n"
    "       morvane-db --version\n"
    "ROOT is a framework root (default: MORVANE_PATH); build writes ROOT/Code/RuzIvir.stm.\n"
    "FILE is a database (dump's default: the one below MORVANE_PATH).\n";

using Arguments = std::span<const std::string_view>;

int RunBuild(Arguments arguments);
int RunDump(Arguments arguments);
int RunVerify(Arguments arguments);

// Owner of the lists and streams of a command; their errors end here.
class ToolOwner final : public ObjectBase {
 public:
  void ReportError(ObjectBase*, std::uint32_t code) override { lastError_ = code; }
  std::uint32_t LastError() const noexcept { return lastError_; }

 private:
  std::uint32_t lastError_ = 0;
};

// The framework root that "MORVANE_PATH" names; empty when it is unset,
// empty or longer than a path can be (as the add-in reads it).
std::string FrameworkRootFromEnvironment();
// Why FrameworkRootFromEnvironment gave no root: "MORVANE_PATH is not set",
// "... is empty" or "... is longer than 259 characters".
std::string NoRootInEnvironment();

void Print(std::string_view text);
// "morvane-db: " + message on standard error; answers status.
int Complain(std::string_view message, int status);
// Complain with the usage text after the message.
int UsageError(std::string_view message);

}  // namespace morvane::db_tool
