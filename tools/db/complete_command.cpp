/*
 * Runs one completion in three stages: the arguments are checked, the source and the database are
 * read, and the simulator gets both and its report is printed. A bad LINE or KEYS is therefore
 * reported before a file is opened. Standard output gets nothing until the simulator has taken the
 * keys, so a failed run leaves it empty.
 */
#include "db/complete_command.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "completion/completion_simulator.h"
#include "containers/file_stream.h"
#include "objinfo/database_file.h"
#include "ports/file_system.h"

namespace morvane::db_tool {

namespace {

// The whole file; false when it cannot be opened or read (a directory, a
// read error).
bool ReadFile(const std::string& path, std::string& text) {
  const std::unique_ptr<ports::File> file = ports::SystemFileSystem().Open(
      path, ports::FileAccess::Read, ports::share::kRead | ports::share::kWrite, ports::FileCreation::OpenExisting);
  if (!file) return false;
  char chunk[64 * 1024];
  // A read may fill only part of the chunk; a successful read of 0 bytes is what marks the end.
  // When a later read fails, text keeps the chunks before it.
  for (;;) {
    std::uint32_t got = 0;
    if (!file->Read(chunk, sizeof chunk, got)) return false;
    if (got == 0) return true;
    text.append(chunk, got);
  }
}

// Why the database cannot be used; empty when it was loaded.
std::string LoadFailure(const objinfo::DatabaseLoad& load, const std::string& path) {
  using objinfo::DatabaseState;
  // Empty text means success, so each failing state must return some words, or RunComplete would
  // go on with a database that was not loaded.
  switch (load.state) {
    case DatabaseState::Loaded: return {};
    case DatabaseState::Missing: return "no database '" + path + "'";
    case DatabaseState::Unreadable: return "cannot open '" + path + "'";
    case DatabaseState::OtherVersion:
      return path + ": format version " + std::to_string(load.version) + ", not " +
             std::to_string(objinfo::kDatabaseVersion);
    case DatabaseState::Damaged: return path + ": damaged at byte " + std::to_string(load.offset) + ": " + load.damage;
  }
  return path + ": cannot be loaded";
}

}  // namespace

int RunComplete(Arguments arguments) {
  if (arguments.size() != 5 || arguments[0] != "--db") {
    return UsageError("complete: expected --db FILE SOURCE LINE KEYS");
  }
  const std::string databasePath(arguments[1]);
  const std::string sourcePath(arguments[2]);
  const std::string_view lineText = arguments[3];
  const std::string_view keys = arguments[4];

  std::uint32_t line = 0;
  // from_chars skips no blanks and takes no sign for an unsigned type, and the end check refuses
  // leftovers: "12x" stops at the x. "0" passes here; Start decides whether the line exists.
  const auto [end, parsed] = std::from_chars(lineText.data(), lineText.data() + lineText.size(), line);
  if (parsed != std::errc() || end != lineText.data() + lineText.size()) {
    return Complain("complete: LINE '" + std::string(lineText) + "' is no line number", kUsageError);
  }
  std::string error;
  if (!completion::ParseKeys(keys, error)) return Complain("complete: " + error, kUsageError);

  std::string source;
  if (!ReadFile(sourcePath, source)) return Complain("complete: cannot read '" + sourcePath + "'", kUsageError);

  // Declared before load, so it is destroyed after the lists that were given it as their owner.
  ToolOwner owner;
  // Read as the add-in reads it, but shared: several runs (and the add-in's
  // own reading) may read one file at the same time.
  objinfo::DatabaseLoad load =
      objinfo::LoadDatabaseFile(&owner, ports::SystemFileSystem(), databasePath, kReadExistingShared);
  if (const std::string failure = LoadFailure(load, databasePath); !failure.empty()) {
    return Complain("complete: " + failure, kUsageError);
  }

  completion::CompletionSimulator simulator(load.lists, source, true);
  if (!simulator.Start(line)) {
    return Complain("complete: LINE " + std::string(lineText) + " is not a line of '" + sourcePath + "' (it has " +
                        std::to_string(simulator.LineCount()) + ")",
                    kUsageError);
  }
  simulator.Type(keys, error);
#ifdef _WIN32
  // Flushed first, so that text already buffered still goes out under the old mode.
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);  // the report's lines end in LF
#endif
  Print(simulator.Report());
  return kDone;
}

}  // namespace morvane::db_tool
