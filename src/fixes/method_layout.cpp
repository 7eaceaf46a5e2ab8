#include "fixes/method_layout.h"

#include <algorithm>
#include <optional>

#include "checks/source_scanner.h"
#include "fixes/lines_editor_text.h"

namespace morvane::fixes {
namespace {

using checks::MatchesKeyword;
using checks::MatchesKeywordNoCase;
using checks::SourceWord;

constexpr std::size_t kFirstGroups = 4;

// One check's walk from method to method.
class GroupWalk {
 public:
  explicit GroupWalk(std::vector<MethodGroup>& groups) : groups_(groups) {}

  bool InMethod() const noexcept { return inMethod_; }
  MethodGroup& Current() { return groups_.back(); }

  void Header(std::uint32_t line) {
    if (!inMethod_) {
      // Room for a few methods at once.
      if (groups_.capacity() == 0) groups_.reserve(kFirstGroups);
      groups_.push_back({});
      groups_.back().firstLine = line;
    }
    inMethod_ = true;
    groups_.back().headers.push_back(line);
    groups_.back().lastHeader = line;
  }
  void End(std::uint32_t line) {
    if (inMethod_) groups_.back().endLine = line;
    inMethod_ = false;
  }

 private:
  std::vector<MethodGroup>& groups_;
  bool inMethod_ = false;
};

class LayoutReader {
 public:
  explicit LayoutReader(MethodLayout& layout) : registers_(layout.registerGroups), locals_(layout.localsGroups) {}

  void Line(checks::SourceScanner& scanner, std::uint32_t line) {
    const SourceWord first = scanner.NextWord();
    // Both walks take the line's first word the same way.
    const bool header = first.length != 0 && MatchesKeyword(first, "Method");
    const bool end = first.length != 0 && !header && MatchesKeyword(first, "MethodEnd");
    if (header) {
      registers_.Header(line);
    } else if (end) {
      registers_.End(line);
    }
    if (declaration_) {
      declaration_->lastLine = line;
      ReadNames(scanner, first);
    } else if (first.length != 0) {
      if (header) {
        locals_.Header(line);
      } else if (end) {
        locals_.End(line);
      } else if (locals_.InMethod() && MatchesKeywordNoCase(first, "LOCAL")) {
        declaration_.emplace();
        declaration_->firstLine = declaration_->lastLine = line;
        ReadNames(scanner, scanner.NextWord());
      }
    }
  }

  void EndOfText() { FinishDeclaration(); }

 private:
  // As the locals check reads a declaration: the first word after each
  // comma; a backslash or a trailing comma goes on with the next line's
  // first word.
  void ReadNames(checks::SourceScanner& scanner, SourceWord name) {
    while (!name.IsNull()) {
      if (name.length != 0) declaration_->names.emplace_back(name.View());
      name = scanner.NextItem();
      if (name.Continued() || (name.IsNull() && name.Preceding() == ',')) return;  // the next line goes on
    }
    FinishDeclaration();
  }

  void FinishDeclaration() {
    if (!declaration_) return;
    locals_.Current().declarations.push_back(std::move(*declaration_));
    declaration_.reset();
  }

  GroupWalk registers_;
  GroupWalk locals_;
  std::optional<LocalDeclaration> declaration_;
};

}  // namespace

MethodLayout ReadMethodLayout(std::span<const std::string_view> lines) {
  MethodLayout layout;
  layout.lineCount = static_cast<std::uint32_t>(lines.size());
  LinesEditorText text(lines);
  checks::SourceScanner scanner(nullptr, text);
  LayoutReader reader(layout);
  for (std::uint32_t line = 0; line < lines.size() && scanner.ReadNextLine(); ++line) reader.Line(scanner, line);
  reader.EndOfText();
  return layout;
}

const MethodGroup* GroupOfHeader(std::span<const MethodGroup> groups, std::uint32_t headerLine) noexcept {
  // Groups come in line order; a group's last header is its highest.
  const auto found = std::lower_bound(groups.begin(), groups.end(), headerLine,
                                      [](const MethodGroup& group, std::uint32_t line) { return group.lastHeader < line; });
  if (found == groups.end() || found->lastHeader != headerLine || !found->Ends()) return nullptr;
  return &*found;
}

LineRange WholeGroupsAround(const MethodLayout& layout, LineRange lines) noexcept {
  bool grew = true;
  auto take = [&](std::span<const MethodGroup> groups) {
    // The groups that may meet the range: from the last one starting at or
    // before its first line on.
    auto group = std::upper_bound(groups.begin(), groups.end(), lines.first,
                                  [](std::uint32_t line, const MethodGroup& g) { return line < g.firstLine; });
    if (group != groups.begin()) --group;
    for (; group != groups.end() && group->firstLine <= lines.last; ++group) {
      const std::uint32_t groupLast = group->LastLine(layout.lineCount);
      if (groupLast < lines.first) continue;
      if (group->firstLine < lines.first) {
        lines.first = group->firstLine;
        grew = true;
      }
      if (groupLast > lines.last) {
        lines.last = groupLast;
        grew = true;
      }
    }
  };
  while (grew) {
    grew = false;
    take(layout.registerGroups);
    take(layout.localsGroups);
  }
  return lines;
}

}  // namespace morvane::fixes
