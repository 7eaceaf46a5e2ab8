// The seven completion handlers: from the caret line and the anchor A to
// the owner and the typed prefix, then the fill.  The typed dot of a member
// context stands at A - 1; E is the caret.
#include "checks/source_scanner.h"
#include "completion/completion_engine.h"
#include "completion/source_context.h"

namespace morvane::completion {

namespace {

using State = CompletionState;

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// A word that is a call keyword itself: its characters 2 to 5 are "Call".
bool IsCallKeywordWord(std::string_view word) noexcept { return word.size() >= 5 && word.substr(1, 4) == "Call"; }

// The last column at or before `column` that lies inside the copy, or -1.
std::int64_t LastInside(const CaretLine& line, std::int64_t column) noexcept {
  // The copy is cut at 1023 characters, so a column past it steps back to the last one copied; an
  // empty copy gives -1, which ends the callers' loops at once.
  return std::min<std::int64_t>(column, static_cast<std::int64_t>(line.text.size()) - 1);
}

}  // namespace

std::uint32_t CompletionEngine::CompleteObjectName(const CaretLine& line) {
  std::string_view prefix = line.Slice(line.Column(anchor_), line.CaretColumn());
  if (state_ == State::AncestorDeclaration || state_ == State::MakeObjectsList || state_ == State::LoadObjectsList) {
    // The accepted name then replaces only the name.
    while (!prefix.empty() && prefix.front() == ' ') {
      // With the anchor at column 10 and "  Fo" typed, the prefix becomes "Fo" and the anchor 12.
      // The move is kept for later text changes.
      prefix.remove_prefix(1);
      ++anchor_;
    }
  }
  return fills_.FillObjectList(prefix);
}

std::uint32_t CompletionEngine::CompleteInterfaceName(const CaretLine& line) {
  return fills_.FillInterfaceList(line.Slice(line.Column(anchor_), line.CaretColumn()));
}

// Walks left from the character before the dot. In "OCall Foo.Ba" the anchor is 10, the walk
// starts at 8, stops at the blank in 5 and answers 6. A dot with no name before it gives the dot's
// own column; an anchor on an earlier line gives a negative one, which Slice cuts to 0.
std::int64_t CompletionEngine::MemberNameStart(const CaretLine& line) const noexcept {
  std::int64_t j = LastInside(line, line.Column(anchor_) - 2);
  while (j >= 0) {
    const char c = line.text[static_cast<std::size_t>(j)];
    if (c == ':' || c == '.' || IsBlank(c)) break;
    --j;
  }
  return j + 1;
}

// The slice runs through the dot, so the list is filled for "Foo.Ba" in that example.
std::uint32_t CompletionEngine::CompleteObjectMember(const CaretLine& line) {
  return fills_.FillObjectMethodList(line.Slice(MemberNameStart(line), line.CaretColumn()));
}

std::uint32_t CompletionEngine::CompleteInterfaceMember(const CaretLine& line) {
  return fills_.FillInterfaceMethodList(line.Slice(MemberNameStart(line), line.CaretColumn()));
}

// The column in from must be that of the dot, which the slice then supplies: ancestor "Base" and
// ".Ba" give "Base.Ba".
std::uint32_t CompletionEngine::FillAncestorMethods(const objinfo::ObjectInfo& object, const CaretLine& line,
                                                    std::int64_t from) {
  if (object.AncestorName.IsNull()) return 0;
  composed_.Assign(object.AncestorName.View());
  composed_.Append(line.Slice(from, line.CaretColumn()));
  return fills_.FillObjectMethodList(composed_.View());
}

std::uint32_t CompletionEngine::CompleteAncestorMember(const CaretLine& line) {
  const std::int64_t dot = line.Column(anchor_) - 1;
  const std::string_view name = line.Slice(MemberNameStart(line), dot);
  const objinfo::ObjectInfo* object = lists_.FindObjectInfo(name);
  if (object == nullptr) {
    state_ = State::None;
    return 0;
  }
  return FillAncestorMethods(*object, line, dot);
}

// Works out the object anew at each call, from the source above the caret line. The word before
// the dot decides between two forms: a call keyword means the enclosing method's object, another
// word is a register whose SetObject is looked up. The state may change here, and later calls and
// AcceptCompletion go by the new one.
std::uint32_t CompletionEngine::CompleteImplicitMember(const CaretLine& line, CompletionEditor& editor) {
  const std::string_view text = line.text;
  const std::int64_t anchor = line.Column(anchor_);

  // The word W before the dot, past blanks and "(".
  std::int64_t end = LastInside(line, anchor - 2);
  while (end >= 0 && (IsBlank(text[static_cast<std::size_t>(end)]) || text[static_cast<std::size_t>(end)] == '(')) {
    --end;
  }
  if (end < 0) {
    state_ = State::None;
    return 0;
  }
  // For "OCall esi.Na" end is 8 and the word runs from 6 to 8, "esi"; the keyword search below
  // then finds "OCall" in columns 0 to 4.
  auto wordStart = static_cast<std::size_t>(end);
  while (wordStart > 0) {
    const char c = text[wordStart - 1];
    if (IsBlank(c) || c == '$' || c == '(') break;
    --wordStart;
  }
  const std::string_view word = text.substr(wordStart, static_cast<std::size_t>(end) + 1 - wordStart);

  checks::SourceScanner scanner(nullptr, editor);
  // The 0-based caret line is also the number of lines above it; the minimum covers an editor that
  // reports fewer lines.
  const std::uint32_t above = std::min(line.line, editor.LineCount());
  const bool selfForm = IsCallKeywordWord(word);
  if (selfForm) {
    // "OCall .Name": a method of the object whose method this is.
    if (state_ == State::CallMemberImplicit) state_ = State::CallMemberSelf;
    // The self states also tell AcceptCompletion to replace the dot along with the prefix.
    if (state_ == State::AncestorCallImplicit) state_ = State::AncestorCallSelf;
    const ScanOutcome found = EnclosingMethodObject(scanner, above, objectName_);
    if (found == ScanOutcome::NotFound) state_ = State::None;
    // An outcome other than these two keeps the state, so the next text change tries again.
    if (found != ScanOutcome::Found) return 0;
  } else {
    // "OCall esi.Name": the word before W must be the call keyword.
    std::int64_t keywordEnd = static_cast<std::int64_t>(wordStart) - 1;
    while (keywordEnd >= 0 && IsBlank(text[static_cast<std::size_t>(keywordEnd)])) --keywordEnd;
    if (keywordEnd < 0) {
      state_ = State::None;
      return 0;
    }
    auto keywordStart = static_cast<std::size_t>(keywordEnd);
    while (keywordStart > 0 && !IsBlank(text[keywordStart - 1]) && text[keywordStart - 1] != '$') --keywordStart;
    const std::string_view keyword = text.substr(keywordStart, static_cast<std::size_t>(keywordEnd) + 1 - keywordStart);
    if (!IsCallKeywordWord(keyword)) {
      state_ = State::None;
      return 0;
    }
    // The first letter tells an ancestor call from a plain one; the keyword has at least five
    // characters here.
    if (keyword[0] == 'A') state_ = State::AncestorCallImplicit;
    if (SetObjectType(scanner, above, text.substr(wordStart), objectName_) != ScanOutcome::Found) {
      state_ = State::None;
      return 0;
    }
  }

  std::uint32_t added = 0;
  if (state_ == State::CallMemberImplicit || state_ == State::CallMemberSelf) {
    composed_.Assign(objectName_.View());
    composed_.Append('.');
    composed_.Append(line.Slice(anchor, line.CaretColumn()));
    added = fills_.FillObjectMethodList(composed_.View());
  } else {
    const objinfo::ObjectInfo* object = lists_.FindObjectInfo(objectName_.View());
    if (object == nullptr) {
      if (selfForm) state_ = State::None;
      return 0;
    }
    // Returning here passes over the test at the end, so a register form without an ancestor keeps
    // its state.
    if (object->AncestorName.IsNull()) return 0;
    added = FillAncestorMethods(*object, line, anchor - 1);
  }
  // The self form stays alive on an empty fill, so deleting a mistyped character can bring the
  // list back.
  if (added == 0 && !selfForm) state_ = State::None;
  return added;
}

std::uint32_t CompletionEngine::CompleteVariableMember(const CaretLine& line, CompletionEditor& editor) {
  const std::string_view text = line.text;
  const std::int64_t anchor = line.Column(anchor_);
  // The nearest "[" left of the dot is taken: in "mov eax, [esi.Na" it is column 9, and the text
  // from column 10, "esi.Na", goes to SetObjectType.
  std::int64_t bracket = LastInside(line, anchor - 2);
  while (bracket >= 0 && text[static_cast<std::size_t>(bracket)] != '[') --bracket;
  if (bracket < 0) {
    state_ = State::None;
    return 0;
  }
  checks::SourceScanner scanner(nullptr, editor);
  const std::uint32_t above = std::min(line.line, editor.LineCount());
  if (SetObjectType(scanner, above, text.substr(static_cast<std::size_t>(bracket) + 1), objectName_) !=
      ScanOutcome::Found) {
    state_ = State::None;
    return 0;
  }
  composed_.Assign(objectName_.View());
  composed_.Append('.');
  composed_.Append(line.Slice(anchor, line.CaretColumn()));
  const std::uint32_t added = fills_.FillVariableList(composed_.View());
  if (added == 0) state_ = State::None;
  return added;
}

}  // namespace morvane::completion
