#include "db/complete_command.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "completion/completion_simulator.h"
#include "db/complete_database.h"
#include "objinfo/information_lists.h"

namespace morvane::db_tool {

namespace {

constexpr int kFailure = 2;

CompleteResult Failure(std::string message) {
  return CompleteResult{kFailure, {}, "morvane-db complete: " + message + "\n"};
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

CompleteResult RunCompleteCommand(std::span<const std::string_view> arguments) {
  if (arguments.size() != 5 || arguments[0] != "--db") {
    CompleteResult result = Failure("expected --db FILE SOURCE LINE KEYS");
    result.errors += kCompleteUsage;
    return result;
  }
  const std::string databasePath(arguments[1]);
  const std::string sourcePath(arguments[2]);
  const std::string_view lineText = arguments[3];
  const std::string_view keys = arguments[4];

  std::uint32_t line = 0;
  const auto [end, parsed] = std::from_chars(lineText.data(), lineText.data() + lineText.size(), line);
  if (parsed != std::errc() || end != lineText.data() + lineText.size()) {
    return Failure("LINE '" + std::string(lineText) + "' is no line number");
  }
  std::string error;
  if (!completion::ParseKeys(keys, error)) return Failure(error);

  std::string source;
  if (!ReadFile(sourcePath, source)) return Failure("cannot read '" + sourcePath + "'");

  ObjectBase owner;
  objinfo::InformationLists lists = objinfo::InformationLists::Create(&owner);
  if (!LoadDatabaseForCompletion(databasePath, &owner, lists, error)) return Failure(error);

  completion::CompletionSimulator simulator(lists, source, true);
  if (!simulator.Start(line)) {
    return Failure("LINE " + std::string(lineText) + " is not a line of '" + sourcePath + "' (it has " +
                   std::to_string(simulator.LineCount()) + ")");
  }
  simulator.Type(keys, error);
  return CompleteResult{0, simulator.Report(), {}};
}

}  // namespace morvane::db_tool
