#include "check/file_fixes.h"

#include <limits>
#include <optional>

#include "fixes/source_text.h"

namespace morvane::check_tool {
namespace {

constexpr std::uint32_t kReadChunk = 64 * 1024;
constexpr int kTemporaryNameTries = 100;

std::optional<std::string> ReadWholeFile(ports::FileSystem& fileSystem, const std::string& path) {
  const std::unique_ptr<ports::File> file = fileSystem.Open(
      path, ports::FileAccess::Read, ports::share::kRead | ports::share::kWrite, ports::FileCreation::OpenExisting);
  if (!file) return std::nullopt;
  std::string bytes;
  std::string chunk(kReadChunk, '\0');
  for (;;) {
    std::uint32_t read = 0;
    if (!file->Read(chunk.data(), kReadChunk, read)) return std::nullopt;
    if (read == 0) return bytes;
    bytes.append(chunk, 0, read);
  }
}

bool WriteWholeFile(ports::File& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto count =
        static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), std::numeric_limits<std::uint32_t>::max()));
    std::uint32_t written = 0;
    if (!file.Write(bytes.data(), count, written) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// A name beside the file that nothing has yet.
std::optional<std::string> TemporaryNameFor(ports::FileSystem& fileSystem, const std::string& path) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string name = path + ".morvane-fix";
    if (attempt != 0) name += std::to_string(attempt);
    if (!fileSystem.MatchExists(name)) return name;
  }
  return std::nullopt;
}

std::string ReplaceFile(ports::FileSystem& fileSystem, const std::string& path, std::string_view bytes,
                        const PrepareReplacement& prepare) {
  const std::optional<std::string> temporary = TemporaryNameFor(fileSystem, path);
  if (!temporary) return "no free name for a temporary file beside it";
  {
    const std::unique_ptr<ports::File> file =
        fileSystem.Open(*temporary, ports::FileAccess::Write, ports::share::kNone, ports::FileCreation::CreateAlways);
    if (!file) return "cannot create '" + *temporary + "'";
    if (!WriteWholeFile(*file, bytes)) {
      fileSystem.RemoveFile(*temporary);
      return "cannot write '" + *temporary + "'";
    }
  }
  std::string why;
  if (prepare && !prepare(*temporary, path, why)) {
    fileSystem.RemoveFile(*temporary);
    return why;
  }
  if (!fileSystem.Rename(*temporary, path)) {
    fileSystem.RemoveFile(*temporary);
    return "cannot rename '" + *temporary + "' over it";
  }
  return {};
}

}  // namespace

FileFixOutcome FixFile(ports::FileSystem& fileSystem, const std::string& path, FindingFilter wanted,
                       const PrepareReplacement& prepare) {
  FileFixOutcome outcome;
  const std::optional<std::string> bytes = ReadWholeFile(fileSystem, path);
  if (!bytes) {
    outcome.error = "cannot read it";
    return outcome;
  }
  const std::vector<fixes::SourceLine> lines = fixes::SplitSourceText(*bytes);
  const std::vector<std::string_view> texts = fixes::LineTexts(lines);
  outcome.fixes = FixWholeText(texts, wanted);
  if (outcome.fixes.edits.empty() || !outcome.fixes.failure.empty()) return outcome;
  // A fix that cannot be made leaves the whole file as it is.
  if (!outcome.fixes.left.empty()) {
    for (Finding& finding : outcome.fixes.fixed) outcome.fixes.left.emplace_back(std::move(finding), "another fix of the file cannot be made");
    outcome.fixes.fixed.clear();
    outcome.fixes.edits.clear();
    return outcome;
  }
  fixes::EditedLines edited(lines);
  if (!edited.Apply(outcome.fixes.edits)) {
    outcome.error = "the fixes' edits do not fit the file";
    return outcome;
  }
  outcome.error = ReplaceFile(fileSystem, path, edited.Joined(), prepare);
  outcome.replaced = outcome.error.empty();
  return outcome;
}

}  // namespace morvane::check_tool
