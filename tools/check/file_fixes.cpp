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

// A temporary file beside the file, made by this call: a name already taken,
// also by a link, is passed over, so the text never goes where a link points.
struct Temporary {
  std::string name;
  std::unique_ptr<ports::File> file;
};

std::optional<Temporary> CreateTemporaryFor(ports::FileSystem& fileSystem, const std::string& path) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string name = path + ".morvane-fix";
    if (attempt != 0) name += std::to_string(attempt);
    std::unique_ptr<ports::File> file =
        fileSystem.Open(name, ports::FileAccess::Write, ports::share::kNone, ports::FileCreation::CreateNew);
    if (file) return Temporary{std::move(name), std::move(file)};
  }
  return std::nullopt;
}

std::string ReplaceFile(ports::FileSystem& fileSystem, const std::string& path, std::string_view bytes,
                        const PrepareReplacement& prepare) {
  std::optional<Temporary> made = CreateTemporaryFor(fileSystem, path);
  if (!made) return "cannot create a temporary file beside it";
  const std::string temporary = std::move(made->name);
  bool failed = false;
  std::string why;
  {
    const std::unique_ptr<ports::File> file = std::move(made->file);
    // The temporary takes the file's owner and permissions before it holds
    // any of its text.
    if (prepare && !prepare(temporary, path, why)) {
      failed = true;
    } else if (!WriteWholeFile(*file, bytes)) {
      failed = true;
      why = "cannot write '" + temporary + "'";
    }
  }  // closed before it is removed
  if (failed) {
    fileSystem.RemoveFile(temporary);
    return why.empty() ? "cannot prepare '" + temporary + "'" : why;
  }
  if (!fileSystem.Rename(temporary, path)) {
    fileSystem.RemoveFile(temporary);
    return "cannot rename '" + temporary + "' over it";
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
