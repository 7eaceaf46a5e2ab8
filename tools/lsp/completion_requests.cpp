/*
 * Answers completion and signature help by running the completion engine on one line and turning
 * its list into JSON. Each run builds a fresh engine, list box and editor and moves the caret
 * twice, to the start of the name and then to its end. The state the engine ends in decides which
 * record type the entries' untyped pointers are read as. Signature help finds its method through
 * the member lookups at the end, which search such a run for one exact name. Columns are bytes in
 * here and become UTF-16 units in what goes out.
 */
#include "lsp/completion_requests.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "completion/bounded_text.h"
#include "completion/completion_editor.h"
#include "completion/completion_engine.h"
#include "completion/memory_list_box.h"
#include "lsp/argument_list.h"
#include "ports/file_system.h"

namespace morvane::lsp {
namespace {

using completion::CompletionState;

// The most items one answer carries.  A longer list is cut, and marked
// incomplete, so the client asks again as the prefix grows.
constexpr std::size_t kMaxCompletionItems = 250;

// The document as the completion engine's editor: its lines for the
// backward scan.  Requests never accept an entry, so nothing is replaced.
class DocumentCompletionEditor final : public completion::CompletionEditor {
 public:
  explicit DocumentCompletionEditor(const TextDocument& document) : text_(document.EditorText()) {}

  std::uint32_t LineCount() override { return text_->LineCount(); }
  std::uint32_t LineStart(std::uint32_t line) override { return text_->LineStart(line); }
  std::uint32_t LineLength(std::uint32_t charIndex) override { return text_->LineLength(charIndex); }
  std::uint32_t GetLine(std::uint32_t line, std::span<char> destination) override {
    return text_->GetLine(line, destination);
  }
  // The selection is only remembered here; setting it does not touch the document.
  completion::EditorSelection GetSelection() override { return selection_; }
  void SetSelection(std::uint32_t start, std::uint32_t end) override { selection_ = {start, end}; }
  void ReplaceSelection(std::string_view) override {}

 private:
  std::unique_ptr<ports::EditorText> text_;
  completion::EditorSelection selection_;
};

enum class ListedKind { Object, Interface, Method, InterfaceMethod, Variable, Nothing };

// Chooses the record type behind each entry's data pointer. FactsOf and EntryNamed cast by this
// answer without a check, so a state mapped to the wrong kind would have them read one record as
// another. A state not named here gives Nothing, and its list is then treated as empty.
ListedKind KindListedIn(CompletionState state) {
  switch (state) {
    case CompletionState::NewObject:
    case CompletionState::NewObjectParen:
    case CompletionState::DestroyType:
    case CompletionState::AncestorDeclaration:
    case CompletionState::CallType:
    case CompletionState::MakeObjectsList:
    case CompletionState::LoadObjectsList: return ListedKind::Object;
    case CompletionState::InterfaceType: return ListedKind::Interface;
    case CompletionState::DestroyMember:
    case CompletionState::CallMember:
    case CompletionState::CallMemberImplicit:
    case CompletionState::CallMemberSelf:
    case CompletionState::AncestorCallMember:
    case CompletionState::AncestorCallImplicit:
    case CompletionState::AncestorCallSelf: return ListedKind::Method;
    case CompletionState::InterfaceMember: return ListedKind::InterfaceMethod;
    case CompletionState::VariableMember: return ListedKind::Variable;
    default: return ListedKind::Nothing;
  }
}

// The outcome of one engine run. It owns the list box, and Entries() is a view into it, so the run
// must outlive the loop over its entries.
struct EngineRun {
  CompletionState state = CompletionState::None;
  ListedKind kind = ListedKind::Nothing;
  completion::MemoryListBox listBox;
  bool listed = false;

  // Empty when the engine lists nothing.
  std::span<const completion::MemoryListBox::Entry> Entries() const {
    return listed ? std::span(listBox.Entries()) : std::span<const completion::MemoryListBox::Entry>();
  }
};

// The engine's list for the text [anchor, position) of the line (bytes),
// the line's text being `lineText` (the document's line, or one as it was
// before an accepted entry changed it).
EngineRun RunEngine(objinfo::InformationLists& lists, const TextDocument& document, std::uint32_t line,
                    std::string_view lineText, std::uint32_t anchor, std::uint32_t position) {
  EngineRun run;
  completion::MemoryListBox& listBox = run.listBox;
  completion::MemoryArgumentTip tip;
  completion::CompletionEngine engine(lists, listBox, tip, true);
  DocumentCompletionEditor editor(document);
  const auto lineStart = static_cast<std::uint32_t>(document.LineStart(line));
  completion::SelectionChange change;
  change.line = line;
  change.lineStart = lineStart;
  // Only this member carries a substituted line. The editor still serves the document's own text,
  // and lineStart is the document's too, so a caller that passes another text must give columns
  // that fit that text.
  change.lineText = lineText;
  change.changed = 1;
  // The same engine sees both carets, in this order, so that the bytes between them count as the
  // name typed so far. With a line that starts at 100, anchor 7 and position 10, it gets 107 and
  // then 110. Where no name has been typed the two are equal and the same caret is sent twice.
  for (const std::uint32_t caret : {anchor, position}) {
    change.selectionStart = change.selectionEnd = lineStart + caret;
    engine.OnSelectionChange(change, editor);
  }
  run.state = engine.State();
  run.kind = KindListedIn(run.state);
  // A visible box is not enough: in a state without a known record type its entries could not be
  // read.
  run.listed = listBox.IsVisible() && run.kind != ListedKind::Nothing;
  return run;
}

EngineRun RunEngine(objinfo::InformationLists& lists, const TextDocument& document, std::uint32_t line,
                    std::uint32_t anchor, std::uint32_t position) {
  return RunEngine(lists, document, line, document.Line(line), anchor, position);
}

// Gives the byte column where the name that ends at position begins, or position itself when no
// name character stands before it. In "oCall Obj.Dra" position 13 gives 10, just after the dot.
// The position must not lie past the end of the line.
std::uint32_t AnchorBefore(std::string_view line, std::uint32_t position) {
  while (position > 0 && IsNameCharacter(line[position - 1])) --position;
  return position;
}

// What an icon means, by IconIndex.
constexpr std::array<const char*, 13> kIconMeanings = {
    "object",                      // ICON_OBJECT
    "interface",                   // ICON_INTERFACE
    "static method",               // ICON_SM
    "dynamic method",              // ICON_DM
    "interface method",            // ICON_IM
    "redefined method",            // ICON_RM
    "variable",                    // ICON_VAR
    "inherited static method",     // ICON_SM_INHER
    "inherited dynamic method",    // ICON_DM_INHER
    "inherited interface method",  // ICON_IM_INHER
    "inherited redefined method",  // ICON_RM_INHER
    "inherited variable",          // ICON_VAR_INHER
    "redefined variable",          // ICON_VAR_REDEF
};

// An index outside the table, negative ones included, reads as "member" instead of reaching past
// the array.
std::string Meaning(std::int32_t iconIndex) {
  return iconIndex >= 0 && static_cast<std::size_t>(iconIndex) < kIconMeanings.size() ? kIconMeanings[iconIndex]
                                                                                       : "member";
}

std::string Text(const SzString& text) { return std::string(text.View()); }

// What an item shows about its record. The two pointers borrow from that record, and a null
// arguments pointer means that the entry is not a method.
struct ItemFacts {
  int kind = 0;
  std::string detail;
  const objinfo::FileInfo* file = nullptr;
  const SzString* arguments = nullptr;  // methods: their argument text
};

// A member's detail: its meaning and owner, then its argument list (as
// argument_list.h shows it) or a variable's definition as written.
template <class Record>
ItemFacts MemberFacts(const Record& record, int kind, const SzString& rest, bool restIsArguments) {
  ItemFacts facts{kind, Meaning(record.IconIndex) + " of " + Text(record.OwnerName), record.File,
                  restIsArguments ? &rest : nullptr};
  // A null rest ends the detail at the owner, as in "variable of Shape"; arguments extend it, as
  // in "static method of Shape: SDWORD, SDWORD".
  if (!rest.IsNull()) facts.detail += ": " + (restIsArguments ? ShowArguments(rest.View()).text : Text(rest));
  return facts;
}

// The arguments pointer stays null here, so AcceptedSuffix adds no comma after an object or
// interface name.
template <class Record>
ItemFacts NameFacts(const Record& record, int kind) {
  ItemFacts facts{kind, Meaning(record.IconIndex), record.File, nullptr};
  if (!record.AncestorName.IsNull()) facts.detail += ", ancestor " + Text(record.AncestorName);
  return facts;
}

// The kind must come from the same run as the record, because the casts cannot detect a mismatch.
ItemFacts FactsOf(ListedKind kind, const void* record) {
  switch (kind) {
    case ListedKind::Object:
      return NameFacts(*static_cast<const objinfo::ObjectInfo*>(record), completion_item_kind::kClass);
    case ListedKind::Interface:
      return NameFacts(*static_cast<const objinfo::InterfaceInfo*>(record), completion_item_kind::kInterface);
    case ListedKind::Method: {
      const auto& method = *static_cast<const objinfo::MethodInfo*>(record);
      return MemberFacts(method, completion_item_kind::kMethod, method.Arguments, true);
    }
    case ListedKind::InterfaceMethod: {
      const auto& method = *static_cast<const objinfo::InterfaceMethodInfo*>(record);
      return MemberFacts(method, completion_item_kind::kMethod, method.Arguments, true);
    }
    case ListedKind::Variable: {
      const auto& variable = *static_cast<const objinfo::VariableInfo*>(record);
      return MemberFacts(variable, completion_item_kind::kField, variable.Definition, false);
    }
    case ListedKind::Nothing: break;
  }
  return {};
}

// What AcceptCompletion appends to the entry's name in the state.
std::string_view AcceptedSuffix(CompletionState state, const ItemFacts& facts) {
  // After these type names a member follows, hence the dot. Other entries get ", " only when they
  // are methods with an argument text, so a method without one is inserted as its bare name.
  if (state == CompletionState::CallType || state == CompletionState::InterfaceType ||
      state == CompletionState::DestroyType) {
    return ".";
  }
  if (facts.arguments != nullptr && !facts.arguments->IsNull()) return ", ";
  return {};
}

bool IsSelfForm(CompletionState state) {
  return state == CompletionState::CallMemberSelf || state == CompletionState::AncestorCallSelf;
}

// Clients order items by comparing these strings, and the zero padding makes that order the
// numeric one: without it "10" would come before "9". The index stays below kMaxCompletionItems,
// so eight digits and the buffer suffice.
std::string SortText(std::size_t index) {
  char text[16];
  std::snprintf(text, sizeof text, "%08zu", index);
  return text;
}

// The first word of the line before `end` that is a call keyword: five
// name characters, the last four "Call", standing at a word's start.
std::optional<std::size_t> CallKeywordEnd(std::string_view line, std::size_t end) {
  // A word is judged by its part before end. "oCall" matches and gives the offset just past it;
  // "Call" alone is too short, and the scan goes on with the next word.
  for (std::size_t start = 0; start < end;) {
    if (!IsNameCharacter(line[start])) {
      ++start;
      continue;
    }
    std::size_t stop = start;
    while (stop < end && IsNameCharacter(line[stop])) ++stop;
    if (stop - start == 5 && line.substr(start + 1, 4) == "Call") return stop;
    start = stop;
  }
  return std::nullopt;
}

}  // namespace

// Answers null when nothing can be offered, otherwise a completion list. The name is taken from
// its start up to the caret, and only that part is replaced, so letters to the right of the caret
// stay.
Json CompletionAt(objinfo::InformationLists& lists, const TextDocument& document, Position position) {
  const std::string_view line = document.Line(position.line);
  const std::uint32_t column = document.ByteColumn(position.line, position.character);
  if (column > completion::kTextLimit) return nullptr;  // past what the engine's line copy holds
  const std::uint32_t anchor = AnchorBefore(line, column);
  const EngineRun run = RunEngine(lists, document, position.line, anchor, column);
  if (run.Entries().empty()) return nullptr;

  const std::uint32_t anchorUnits = document.Utf16Column(position.line, anchor);
  const Json editRange =
      ToJson(Range{{position.line, anchorUnits}, {position.line, document.Utf16Column(position.line, column)}});
  // Accepting in the self forms replaces the typed dot too: an edit of its
  // own, so that the item's edit and filter hold the name alone.
  Json dotRemoval;
  // The dot is the byte just before the anchor, and the test for zero keeps anchor - 1 from
  // wrapping. This range ends where the item's own edit begins, since the protocol forbids
  // additional edits that overlap it.
  if (IsSelfForm(run.state) && anchor > 0) {
    Json edit(Json::value_t::object);
    edit["range"] = ToJson(Range{{position.line, document.Utf16Column(position.line, anchor - 1)},
                                 {position.line, anchorUnits}});
    edit["newText"] = "";
    dotRemoval = Json::array({std::move(edit)});
  }
  Json items(Json::value_t::array);
  bool cut = false;
  for (const completion::MemoryListBox::Entry& entry : run.Entries()) {
    if (entry.text.size() > completion::kAcceptedTextLimit) continue;  // cannot be accepted
    // Tested only once a further acceptable entry has turned up, so a list of exactly 250 is
    // complete and the 251st entry marks it cut.
    if (items.size() == kMaxCompletionItems) {
      cut = true;
      break;
    }
    const ItemFacts facts = FactsOf(run.kind, entry.data);
    std::string inserted = entry.text;
    const std::string_view suffix = AcceptedSuffix(run.state, facts);
    // The suffix is shortened to the room left under the limit: with one byte left, ", " becomes
    // ",". The subtraction cannot wrap, because longer entries were skipped above.
    inserted += suffix.substr(0, completion::kAcceptedTextLimit - inserted.size());
    // Built member by member: initializer lists cost nlohmann three times as much.
    Json item(Json::value_t::object);
    item["label"] = entry.text;
    item["kind"] = facts.kind;
    item["detail"] = facts.detail;
    // Numbered by items already added, so skipped entries leave no gaps and the engine's order is
    // kept.
    item["sortText"] = SortText(items.size());
    Json& edit = item["textEdit"] = Json(Json::value_t::object);
    edit["range"] = editRange;
    edit["newText"] = std::move(inserted);
    if (facts.file != nullptr && !facts.file->Path.IsNull()) {
      item["documentation"] = ports::Utf8OfSystemFileName(facts.file->Path.View());
    }
    if (!dotRemoval.is_null()) item["additionalTextEdits"] = dotRemoval;
    items.push_back(std::move(item));
  }
  // Reached with no items when every entry was too long to accept.
  if (items.empty()) return nullptr;
  Json list(Json::value_t::object);
  list["isIncomplete"] = cut;
  list["items"] = std::move(items);
  return list;
}

// Works from the call keyword to the right. In "oCall Obj.Draw, 1, 2" with the caret at the end,
// the keyword ends at 5, the first comma after it is at 14 and the name is [10, 14). One more
// comma lies before the caret, so the second parameter is active.
Json SignatureHelpAt(objinfo::InformationLists& lists, const TextDocument& document, Position position) {
  const std::string_view line = document.Line(position.line);
  const std::uint32_t column = document.ByteColumn(position.line, position.character);
  if (column > completion::kTextLimit) return nullptr;
  const std::optional<std::size_t> call = CallKeywordEnd(line, column);
  if (!call) return nullptr;
  const std::size_t comma = line.find(',', *call);
  // Until the caret has passed the comma the name is still being typed, and there is no signature
  // to show.
  if (comma == std::string_view::npos || comma >= column) return nullptr;
  const auto nameEnd = static_cast<std::uint32_t>(comma);
  // If no name character stands directly before the comma the name is empty, and both lookups
  // refuse it.
  const std::uint32_t nameStart = AnchorBefore(line, nameEnd);
  std::optional<NamedDefinition> method = ListedMember(lists, document, position.line, nameStart, nameEnd);
  // Accepting an entry in a self form removes its dot, so a name not found as written is tried
  // again with the dot put back.
  if (!method) method = ListedSelfMember(lists, document, position.line, nameStart, nameEnd);
  if (!method) return nullptr;
  const SzString* arguments = method->method           ? &method->method->Arguments
                              : method->interfaceMethod ? &method->interfaceMethod->Arguments
                                                        : nullptr;
  // A variable has no arguments pointer, and a method with empty argument text has no parameter to
  // point out.
  if (arguments == nullptr || arguments->View().empty()) return nullptr;

  const ShownArguments shown = ShowArguments(arguments->View());
  const std::string label = method->name + "(" + shown.text + ")";
  // Spans count from the start of the argument text, so the name and "(" are added. In
  // "Draw(SDWORD, SDWORD)" listStart is 5, and the spans [0, 6) and [8, 14) become [5, 11) and
  // [13, 19).
  const std::size_t listStart = method->name.size() + 1;
  Json parameters = Json::array();
  for (const ShownArguments::Span& argument : shown.arguments) {
    parameters.push_back({{"label", {Utf16Length(std::string_view(label).substr(0, listStart + argument.start)),
                                     Utf16Length(std::string_view(label).substr(0, listStart + argument.end))}}});
  }
  // The comma after the name is not counted, so no further comma means parameter 0. Surplus commas
  // stay on the last parameter, and as ShowArguments gives at least one argument, size() - 1
  // cannot wrap.
  std::size_t commas = 0;
  for (std::size_t at = comma + 1; at < column; ++at) commas += line[at] == ',' ? 1 : 0;
  return {{"signatures", {{{"label", label}, {"parameters", std::move(parameters)}}}},
          {"activeSignature", 0},
          {"activeParameter", std::min(commas, shown.arguments.size() - 1)}};
}

namespace {

// The member of the engine's run named `name`, found at [start, end) of
// the document's line.
std::optional<NamedDefinition> EntryNamed(const EngineRun& run, std::string_view name, const TextDocument& document,
                                          std::uint32_t line, std::uint32_t start, std::uint32_t end) {
  // Takes the first entry whose text equals the name exactly, case included. The result keeps a
  // pointer to the entry's record after the run is gone, so the record must outlive the run.
  // Objects and interfaces are not members and give nothing.
  for (const completion::MemoryListBox::Entry& entry : run.Entries()) {
    if (entry.text != name) continue;
    NamedDefinition found;
    found.name = entry.text;
    switch (run.kind) {
      case ListedKind::Method:
        found.kind = NamedDefinition::Kind::Method;
        found.method = static_cast<const objinfo::MethodInfo*>(entry.data);
        found.owner = Text(found.method->OwnerName);
        break;
      case ListedKind::InterfaceMethod:
        found.kind = NamedDefinition::Kind::InterfaceMethod;
        found.interfaceMethod = static_cast<const objinfo::InterfaceMethodInfo*>(entry.data);
        found.owner = Text(found.interfaceMethod->OwnerName);
        break;
      case ListedKind::Variable:
        found.kind = NamedDefinition::Kind::Variable;
        found.variable = static_cast<const objinfo::VariableInfo*>(entry.data);
        found.owner = Text(found.variable->OwnerName);
        break;
      default: return std::nullopt;
    }
    found.where = {{line, document.Utf16Column(line, start)}, {line, document.Utf16Column(line, end)}};
    return found;
  }
  return std::nullopt;
}

}  // namespace

// Runs the engine as if the caret stood at the end of the name. The range is tested first because
// an empty name has nothing to look up and the engine's line copy ends at the limit.
std::optional<NamedDefinition> ListedMember(objinfo::InformationLists& lists, const TextDocument& document,
                                            std::uint32_t line, std::uint32_t start, std::uint32_t end) {
  if (end > completion::kTextLimit || start >= end) return std::nullopt;
  const std::string_view name = document.Line(line).substr(start, end - start);
  return EntryNamed(RunEngine(lists, document, line, start, end), name, document, line, start, end);
}

std::optional<NamedDefinition> ListedSelfMember(objinfo::InformationLists& lists, const TextDocument& document,
                                                std::uint32_t line, std::uint32_t start, std::uint32_t end) {
  // The dot goes before the name again, the line's copy one byte longer.
  if (end + 1 > completion::kTextLimit || start >= end) return std::nullopt;
  const std::string_view text = document.Line(line);
  const std::string_view name = text.substr(start, end - start);
  // For "oCall Draw, 1" with the name at [6, 10), the engine sees "oCall .Draw, 1" and the range
  // [7, 11). The result is still given the document's own columns.
  std::string typed(text.substr(0, start));
  typed += '.';
  typed += text.substr(start);
  const EngineRun run = RunEngine(lists, document, line, typed, start + 1, end + 1);
  // The added dot must have led to a self form; in another state the list answers a different
  // question, even if it holds the same name.
  if (!IsSelfForm(run.state)) return std::nullopt;
  return EntryNamed(run, name, document, line, start, end);
}

}  // namespace morvane::lsp
