/*
 * Decides from the characters before the caret which list, if any, should open, using nothing but
 * its arguments and keeping no state. ClassifyCompletionContext tries its rules in a fixed order
 * and returns at the first that fits: endings and line beginnings that need no operand, then a
 * closing "." or "::". For those two it strips the punctuation and hands the rest to MemberContext
 * or TypeContext, which look for a call keyword and, where there was a "::", fall back to
 * "Destroy".
 */
#include "completion/context_classification.h"

#include <algorithm>

namespace morvane::completion {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

std::string_view WithoutLeadingBlanks(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

// Whether "Destroy" and the blank stand at text's last blank (space or tab).
bool DestroyBeforeLastBlank(std::string_view text) noexcept {
  // Just one blank may follow the word: in "Destroy esi" the last blank is at 7 and the seven
  // characters before it match, while a second blank would shift them to "estroy " and fail.
  const std::size_t blank = text.find_last_of(" \t");
  constexpr std::string_view kDestroy = "Destroy";
  return blank != npos && blank >= kDestroy.size() && text.substr(blank - kDestroy.size(), kDestroy.size()) == kDestroy;
}

// Walking back from text's last character over blanks, never below floor:
// the index where the walk ends.  text holds more than floor characters.
std::size_t WalkBackOverBlanks(std::string_view text, std::size_t floor) noexcept {
  // Both callers have matched a keyword reaching up to floor, so text is not empty here and size()
  // - 1 cannot wrap.
  std::size_t j = text.size() - 1;
  while (j > floor && IsBlank(text[j])) --j;
  return j;
}

// Step 4: an Object line whose text ends after its second comma and blanks.
bool IsAncestorDeclaration(std::string_view text, std::size_t objectAt) noexcept {
  const std::size_t first = text.find(',', objectAt + 6);
  if (first == npos) return false;
  const std::size_t second = text.find(',', first + 1);
  if (second == npos) return false;
  // An empty rest passes too, so the second comma alone is enough.
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(second) + 1, text.end(), IsBlank);
}

CompletionState MemberContext(std::string_view before) noexcept {
  // 8.1: a bracketed operand before the dot.
  std::size_t last = before.size();
  while (last > 0 && IsBlank(before[last - 1])) --last;
  // Tested before the colons, so a "::" inside the brackets does not matter: "[esi::Point]" gives
  // VariableMember.
  if (last > 0 && before[last - 1] == ']' && before.find(':', last) == npos) return CompletionState::VariableMember;

  // 8.2: an explicit type after "::".
  const std::size_t colon = before.rfind(':');
  if (colon != npos && colon != 0) {
    // The order of these tests keeps colon - 2 in range. For "OCall esi::Point" colon is 10, so
    // the pointer is the nine characters "OCall esi".
    if (before[colon - 1] != ':' || colon - 1 == 0 || before[colon - 2] == ':') return CompletionState::None;
    const std::string_view pointer = before.substr(0, colon - 1);
    switch (CallKeywordLetter(pointer)) {
      case 0: return DestroyBeforeLastBlank(pointer) ? CompletionState::DestroyMember : CompletionState::None;
      case 'A': return CompletionState::AncestorCallMember;
      case 'O':
      case 'T':
      case 'D': return CompletionState::CallMember;
      case 'I': return CompletionState::InterfaceMember;
      default: return CompletionState::None;
    }
  }

  // 8.3: a pointer or register without a type.
  switch (CallKeywordLetter(before)) {
    case 'A': return CompletionState::AncestorCallImplicit;
    case 'O':
    case 'T':
    case 'D': return CompletionState::CallMemberImplicit;
    default: return CompletionState::None;
  }
}

CompletionState TypeContext(std::string_view text) noexcept {
  const std::string_view pointer = text.substr(0, text.size() - 2);
  switch (CallKeywordLetter(pointer)) {
    case 0: return DestroyBeforeLastBlank(pointer) ? CompletionState::DestroyType : CompletionState::None;
    case 'I': return CompletionState::InterfaceType;
    default: return CompletionState::CallType;
  }
}

}  // namespace

char CallKeywordLetter(std::string_view text) noexcept {
  // In "OCall esi" K is 5, "Call" starts at 1 and the letter is at 0; a smaller K would put that
  // read before the text.
  const std::size_t k = text.find_last_of(" \t(");
  if (k == npos || k < 5 || text.substr(k - 4, 4) != "Call") return 0;
  return text[k - 5];
}

CompletionState ClassifyCompletionContext(std::string_view line, std::uint32_t column, bool intelisence) noexcept {
  if (!intelisence) return CompletionState::None;
  const std::string_view text = line.substr(0, std::min<std::size_t>(column, line.size()));

  if (text.ends_with("New ")) return CompletionState::NewObject;
  if (text.ends_with("New(")) return CompletionState::NewObjectParen;

  const std::string_view trimmed = WithoutLeadingBlanks(text);
  const std::size_t firstAt = text.size() - trimmed.size();
  if (trimmed.starts_with("Object") && IsAncestorDeclaration(text, firstAt)) {
    return CompletionState::AncestorDeclaration;
  }
  if (trimmed.starts_with("MakeObjects ")) {
    const std::size_t space = firstAt + 11;
    const std::size_t end = WalkBackOverBlanks(text, space);
    if (end == space || text[end] == ',') return CompletionState::MakeObjectsList;
  } else if (trimmed.starts_with("LoadObjects ")) {
    const std::size_t afterSpace = firstAt + 12;
    if (text.size() == afterSpace) return CompletionState::LoadObjectsList;
    // "LoadObjects A, " walks back to its comma, but with nothing except a second blank after the
    // keyword the walk stays on that blank and no list opens.
    if (text[WalkBackOverBlanks(text, afterSpace)] == ',') return CompletionState::LoadObjectsList;
  }

  if (text.empty()) return CompletionState::None;
  if (text.back() == '.') return MemberContext(text.substr(0, text.size() - 1));
  if (text.size() >= 3 && text.ends_with("::") && text[text.size() - 3] != ':') return TypeContext(text);
  return CompletionState::None;
}

}  // namespace morvane::completion
