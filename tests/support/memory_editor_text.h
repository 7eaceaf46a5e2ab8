// MemoryEditorText and MemoryEditorLookup: the editor-text port in memory,
// for tests.
//
// MemoryEditorText answers like an edit control holding the given lines, one
// CR LF between two lines: LineCount is at least 1, LineStart of a line that
// does not exist is 0xFFFFFFFF (EM_LINEINDEX's -1), LineLength of an index
// beyond the text is 0, GetLine copies at most the room it is given.  It
// counts the calls, so tests can see how many were made.
//
// MemoryEditorLookup maps file paths to editors ("the file is open in the
// host") and records which paths were looked up.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ports/editor_text.h"

namespace morvane::test_support {

class MemoryEditorText final : public ports::EditorText {
 public:
  static constexpr std::uint32_t kLineEndLength = 2;  // CR LF between two lines

  explicit MemoryEditorText(std::vector<std::string> lines) : lines_(std::move(lines)) {
    if (lines_.empty()) lines_.emplace_back();
    // Where each line starts and ends, so that neither question walks the
    // lines before it.
    starts_.reserve(lines_.size());
    ends_.reserve(lines_.size());
    std::uint32_t start = 0;
    for (const std::string& line : lines_) {
      starts_.push_back(start);
      ends_.push_back(start + static_cast<std::uint32_t>(line.size()));
      start = ends_.back() + kLineEndLength;
    }
  }

  std::uint32_t LineCount() override {
    ++calls_;
    return static_cast<std::uint32_t>(lines_.size());
  }
  std::uint32_t LineStart(std::uint32_t line) override {
    ++calls_;
    return line < starts_.size() ? starts_[line] : 0xFFFFFFFFu;
  }
  // The length of the first line that ends at or after the index.
  std::uint32_t LineLength(std::uint32_t charIndex) override {
    ++calls_;
    const auto end = std::lower_bound(ends_.begin(), ends_.end(), charIndex);
    return end == ends_.end() ? 0 : static_cast<std::uint32_t>(lines_[static_cast<std::size_t>(end - ends_.begin())].size());
  }
  std::uint32_t GetLine(std::uint32_t line, std::span<char> destination) override {
    ++calls_;
    if (line >= lines_.size()) return 0;
    const std::string& text = lines_[line];
    const std::size_t n = std::min(text.size(), destination.size());
    std::copy_n(text.data(), n, destination.data());
    return static_cast<std::uint32_t>(n);
  }

  std::uint32_t Calls() const { return calls_; }

 private:
  std::vector<std::string> lines_;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint32_t> ends_;
  std::uint32_t calls_ = 0;
};

class MemoryEditorLookup final : public ports::EditorLookup {
 public:
  // Shows lines in an editor for path.
  void Open(std::string_view path, std::vector<std::string> lines) { editors_[std::string(path)] = std::move(lines); }

  std::unique_ptr<ports::EditorText> FindEditorByFile(std::string_view path) override {
    lookedUp_.emplace_back(path);
    const auto found = editors_.find(std::string(path));
    if (found == editors_.end()) return nullptr;
    return std::make_unique<MemoryEditorText>(found->second);
  }

  const std::vector<std::string>& LookedUp() const { return lookedUp_; }

 private:
  std::map<std::string, std::vector<std::string>> editors_;
  std::vector<std::string> lookedUp_;
};

// The lines of bytes split at every LF; every other byte, CR included, stays
// in its line: an editor holding the bytes with LF line ends.
inline std::vector<std::string> LinesSplitAtLineFeeds(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      return lines;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace morvane::test_support
