/*
 * Answers a symbol query by walking the database's record lists in a fixed order and turning
 * matching names into JSON symbols. WorkspaceSymbols drives the walk, ForEachRecord stops it once
 * the collector is full, and SymbolCollector tests each name and builds its entry. Matching runs
 * on JoinedName, which reads owner and member as one dotted string without allocating. The
 * collector also keeps the outlines of defining files, so that several symbols from one file share
 * a single outline.
 */
#include "lsp/workspace_symbols.h"

#include <map>
#include <string>

#include "lsp/definition_answers.h"
#include "lsp/name_lookup.h"
#include "objinfo/info_records.h"

namespace morvane::lsp {
namespace {

constexpr std::size_t kMaxSymbols = 250;

// Folds ASCII letters only; bytes of other characters must match exactly, whatever the locale.
char Folded(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "Owner.Member" read in place, without joining its parts.
class JoinedName {
 public:
  // Holds views, so both strings must outlive the object.
  JoinedName(std::string_view owner, std::string_view member) noexcept : owner_(owner), member_(member) {}

  std::size_t Size() const noexcept { return owner_.empty() ? member_.size() : owner_.size() + 1 + member_.size(); }
  // The index must be below Size(). With "Point" and "Move", index 5 is the dot and index 6 maps
  // to member index 0.
  char At(std::size_t index) const noexcept {
    if (owner_.empty()) return member_[index];
    if (index < owner_.size()) return owner_[index];
    return index == owner_.size() ? '.' : member_[index - owner_.size() - 1];
  }
  bool BeginsAt(std::size_t from, std::string_view query) const noexcept {
    // The subtraction is unsigned, so from must not exceed Size(). From 6 in "Point.Move" 4
    // characters remain: "move" fits, "moved" is refused before At could read past the end.
    if (Size() - from < query.size()) return false;
    for (std::size_t i = 0; i < query.size(); ++i) {
      if (Folded(At(from + i)) != Folded(query[i])) return false;
    }
    return true;
  }

 private:
  std::string_view owner_;
  std::string_view member_;
};

// The answer being built: the matches so far, and the outlines of the
// files they are defined in.
class SymbolCollector {
 public:
  SymbolCollector(FrameworkWorkspace& workspace, std::string_view query) : workspace_(workspace), query_(query) {}

  // Equality is enough because symbols are added one at a time and ForEachRecord asks before each
  // record.
  bool Full() const noexcept { return symbols_.size() == kMaxSymbols; }
  // Moves the array out, so it is the last call made on a collector.
  Json Take() { return std::move(symbols_); }

  template <class Record>
  void AddName(const Record& record, NamedDefinition::Kind kind, int symbolKind) {
    if (record.Name.IsNull() || !MatchesSymbolQuery({}, record.Name.View(), query_)) return;
    NamedDefinition definition;
    definition.kind = kind;
    definition.name = std::string(record.Name.View());
    Add(record.File, definition, definition.name, symbolKind);
  }

  // The match is tested on views first; strings are copied only for records that pass. The owner
  // goes into the definition as well as the shown name, because Add takes containerName from it.
  template <class Record>
  void AddMember(const Record& record, NamedDefinition::Kind kind, int symbolKind) {
    if (record.Name.IsNull()) return;
    const std::string_view owner = record.OwnerName.View();
    if (!MatchesSymbolQuery(owner, record.Name.View(), query_)) return;
    NamedDefinition definition;
    definition.kind = kind;
    definition.name = std::string(record.Name.View());
    definition.owner = std::string(owner);
    Add(record.File, definition, definition.owner + "." + definition.name, symbolKind);
  }

 private:
  void Add(const objinfo::FileInfo* file, const NamedDefinition& definition, const std::string& name, int kind) {
    // A record dropped here adds no symbol and so uses up none of the limit.
    if (file == nullptr || file->Path.IsNull()) return;
    const std::string_view path = file->Path.View();
    auto outline = outlines_.find(file);
    // An outline is made at a file's first match, so files without matches cost nothing. The key
    // is the FileInfo's address, not its path: records share an outline when they point to the
    // same FileInfo.
    if (outline == outlines_.end()) outline = outlines_.emplace(file, DefiningFileOutline(path, workspace_)).first;
    Json symbol(Json::value_t::object);
    symbol["name"] = name;
    symbol["kind"] = kind;
    symbol["location"] = LocationIn(outline->second, path, definition);
    if (!definition.owner.empty()) symbol["containerName"] = definition.owner;
    symbols_.push_back(std::move(symbol));
  }

  FrameworkWorkspace& workspace_;
  std::string_view query_;
  // Starts as an array so that a query without matches answers [] and not null.
  Json symbols_ = Json::array();
  std::map<const objinfo::FileInfo*, DefinitionOutline> outlines_;
};

template <class List, class Visit>
void ForEachRecord(const std::unique_ptr<List>& list, const SymbolCollector& collector, Visit visit) {
  if (list == nullptr) return;
  for (const auto& record : list->Items()) {
    if (collector.Full()) return;
    visit(*record);
  }
}

}  // namespace

// Tries the start of the name, then the position after each dot, including dots inside the owner.
// For "Point.Move" those are 0 and 6, so "ove" fails. A trailing dot gives a start equal to
// Size(), which BeginsAt accepts as nothing left.
bool MatchesSymbolQuery(std::string_view owner, std::string_view member, std::string_view query) noexcept {
  const JoinedName name(owner, member);
  if (name.BeginsAt(0, query)) return true;
  for (std::size_t at = 0; at < name.Size(); ++at) {
    if (name.At(at) == '.' && name.BeginsAt(at + 1, query)) return true;
  }
  return false;
}

// The order of the passes decides what the limit cuts: 250 matching objects leave no room for
// interfaces or members, and variables are the first to be lost.
Json WorkspaceSymbols(FrameworkWorkspace& workspace, std::string_view query) {
  using Kind = NamedDefinition::Kind;
  const objinfo::InformationLists& lists = workspace.Lists();
  SymbolCollector collector(workspace, query);
  ForEachRecord(lists.Objects, collector, [&](const objinfo::ObjectInfo& record) {
    collector.AddName(record, Kind::Object, symbol_kind::kClass);
  });
  ForEachRecord(lists.Interfaces, collector, [&](const objinfo::InterfaceInfo& record) {
    collector.AddName(record, Kind::Interface, symbol_kind::kInterface);
  });
  ForEachRecord(lists.Methods, collector, [&](const objinfo::MethodInfo& record) {
    collector.AddMember(record, Kind::Method, symbol_kind::kMethod);
  });
  ForEachRecord(lists.InterfaceMethods, collector, [&](const objinfo::InterfaceMethodInfo& record) {
    collector.AddMember(record, Kind::InterfaceMethod, symbol_kind::kMethod);
  });
  ForEachRecord(lists.Variables, collector, [&](const objinfo::VariableInfo& record) {
    collector.AddMember(record, Kind::Variable, symbol_kind::kField);
  });
  return collector.Take();
}

}  // namespace morvane::lsp
