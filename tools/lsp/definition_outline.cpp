/*
 * Sorts the lines of a definition source into object, interface and method blocks, each with the
 * place of its name and its last line. OutlineOf runs one OutlineWalk to the end of the scanner,
 * and the first word of each line decides which handler takes it. One body and one method can be
 * open at the same time, independently of each other. A block joins the outline only when it is
 * closed, and what is still open after the last line is closed there.
 */
#include "lsp/definition_outline.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "checks/method_name.h"
#include "checks/source_word.h"
#include "lsp/text_document.h"
#include "objinfo/member_keywords.h"

namespace morvane::lsp {
namespace {

using checks::MatchesKeyword;
using checks::SourceWord;

class OutlineWalk {
 public:
  explicit OutlineWalk(checks::SourceScanner& scanner) : scanner_(scanner) {}

  DefinitionOutline Run() {
    for (std::uint32_t line = 0; scanner_.ReadNextLine(); ++line) {
      const std::string_view text(scanner_.Line(), std::strlen(scanner_.Line()));
      line_ = line;
      lineText_ = text;
      TakeLine();
      // Set after TakeLine, so while a line is handled this still holds the length of the line
      // above it, where a method cut off by the next header ends.
      previousLineEnd_ = Utf16Length(text);
    }
    if (method_) CloseMethod(line_, previousLineEnd_);
    if (body_) CloseBody(line_, previousLineEnd_);
    return std::move(outline_);
  }

 private:
  enum class Body { Object, Interface };

  void TakeLine() {
    const SourceWord first = scanner_.NextWord();
    if (!first.HasText()) return;
    if (MatchesKeyword(first, "Method")) {
      // Closed before the new name is read, so a Method line without a usable name still ends the
      // open block.
      if (method_) CloseMethod(line_ == 0 ? 0 : line_ - 1, previousLineEnd_);
      const SourceWord object = scanner_.NextWord();
      const SourceWord method = scanner_.NextWord();
      const SzString name = checks::MethodNameFromObjectWord(object, method);
      if (!name.View().empty()) {
        const SourceWord& last = method.HasText() ? method : object;
        method_ = OutlineBlock{BlockKind::Method, std::string(name.View()),
                               Span(object.text, last.End()), 0, 0, {}};
      }
      return;
    }
    if (MatchesKeyword(first, "MethodEnd")) {
      if (method_) CloseMethod(line_, Utf16Length(lineText_));
      return;
    }
    // Method lines have returned by now, so one inside an open body makes a block of its own and
    // is not tried as a member.
    if (!body_) {
      TakeHeader(first);
    } else if (*body_ == Body::Object) {
      TakeObjectLine(first);
    } else {
      TakeInterfaceLine(first);
    }
  }

  void TakeHeader(const SourceWord& first) {
    std::optional<Body> body;
    BlockKind kind = BlockKind::Object;
    if (MatchesKeyword(first, "Object")) {
      body = Body::Object;
    } else if (MatchesKeyword(first, "BEGIN_INTERFACE")) {
      body = Body::Interface;
      kind = BlockKind::Interface;
    } else {
      return;
    }
    const SourceWord name = scanner_.NextWord();
    if (!name.HasText()) return;
    body_ = body;
    block_ = OutlineBlock{kind, std::string(name.View()), Span(name.text, name.End()), 0, 0, {}};
  }

  void TakeObjectLine(const SourceWord& first) {
    // The closing line is used up here: an "Object" line that ends this body does not open
    // another.
    if (MatchesKeyword(first, "ObjectEnd")) {
      CloseBody(line_, Utf16Length(lineText_));
      return;
    }
    for (const objinfo::MemberKeyword& keyword : objinfo::kMemberKeywords) {
      if (MatchesKeyword(first, keyword.keyword)) {
        AddMember(keyword.variable ? MemberKind::Variable : MemberKind::Method);
        return;
      }
    }
  }

  void TakeInterfaceLine(const SourceWord& first) {
    if (MatchesKeyword(first, "END_INTERFACE")) {
      CloseBody(line_, Utf16Length(lineText_));
    } else if (MatchesKeyword(first, "STDMETHOD")) {
      AddMember(MemberKind::InterfaceMethod);
    }
  }

  void AddMember(MemberKind kind) {
    const SourceWord name = scanner_.NextWord();
    if (!name.HasText()) return;
    block_.members.push_back({kind, std::string(name.View()), Span(name.text, name.End()), Utf16Length(lineText_)});
  }

  NameSpan Span(const char* start, const char* end) const {
    // Both pointers must lie in the scanner's current line. In "Object Point" the name covers
    // bytes 7 to 12; the text before each end is measured, because byte offsets and UTF-16 columns
    // can differ.
    const auto from = static_cast<std::size_t>(start - scanner_.Line());
    const auto to = static_cast<std::size_t>(end - scanner_.Line());
    return {line_, Utf16Length(lineText_.substr(0, from)), Utf16Length(lineText_.substr(0, to))};
  }

  void CloseMethod(std::uint32_t endLine, std::uint32_t endColumn) {
    method_->endLine = std::max(endLine, method_->where.line);
    method_->endColumn = endLine < method_->where.line ? method_->where.end : endColumn;
    Insert(std::move(*method_));
    method_.reset();
  }

  void CloseBody(std::uint32_t endLine, std::uint32_t endColumn) {
    block_.endLine = endLine;
    block_.endColumn = endColumn;
    // After the move block_ holds nothing of use. It has meaning only while body_ is set, and
    // TakeHeader assigns it whole before setting out on the next body.
    Insert(std::move(block_));
    body_.reset();
  }

  // Blocks are kept in the order of their header lines: a method inside an
  // unterminated object body closes before the object does.
  void Insert(OutlineBlock block) {
    auto& blocks = outline_.blocks;
    auto at = blocks.end();
    while (at != blocks.begin() && std::prev(at)->where.line > block.where.line) --at;
    blocks.insert(at, std::move(block));
  }

  checks::SourceScanner& scanner_;
  DefinitionOutline outline_;
  std::optional<Body> body_;
  OutlineBlock block_{BlockKind::Object, {}, {}, 0, 0, {}};
  std::optional<OutlineBlock> method_;
  std::uint32_t line_ = 0;
  std::string_view lineText_;
  std::uint32_t previousLineEnd_ = 0;
};

}  // namespace

DefinitionOutline OutlineOf(checks::SourceScanner& scanner) { return OutlineWalk(scanner).Run(); }

}  // namespace morvane::lsp
