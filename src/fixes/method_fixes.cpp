#include "fixes/method_fixes.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>

#include "fixes/ascii_case.h"
#include "fixes/hidden_uses.h"
#include "fixes/line_edits.h"
#include "fixes/local_declaration.h"
#include "fixes/method_header.h"

namespace morvane::fixes {
namespace {

// The registers the register check reports unpreserved, in its order.
constexpr std::string_view kPreservable[] = {"bx", "di", "si", "ebx", "edi", "esi"};

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

std::uint32_t SkipBlanks(std::string_view line, std::uint32_t p) noexcept {
  while (p < line.size() && IsBlank(line[p])) ++p;
  return p;
}

// Text pieces one after the other (appended: chains of operator+ draw a
// false -Wrestrict from g++ 12).
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

std::string_view Part(std::string_view line, ColumnSpan span) { return line.substr(span.begin, span.end - span.begin); }

// Whether the line's code (before a comment) ends in a backslash: the
// assembler reads the next line as part of it.
bool ContinuesOnNextLine(std::string_view line) noexcept {
  std::size_t end = line.find(';');
  if (end == std::string_view::npos) end = line.size();
  while (end > 0 && IsBlank(line[end - 1])) --end;
  return end > 0 && line[end - 1] == '\\';
}

// Whether a continuation line of the header at line holds the word "uses":
// the assembler reads a clause there that the check does not see.
bool UsesOnContinuationLines(std::span<const std::string_view> lines, std::uint32_t line) {
  while (ContinuesOnNextLine(lines[line]) && line + 1 < lines.size()) {
    const std::string_view next = lines[++line];
    std::size_t p = 0;
    while (p < next.size()) {
      const std::size_t begin = next.find_first_not_of(" \t,", p);
      if (begin == std::string_view::npos || next[begin] == ';') break;
      std::size_t end = next.find_first_of(" \t,;\\", begin);
      if (end == std::string_view::npos) end = next.size();
      if (EqualIgnoringAsciiCase(next.substr(begin, end - begin), "uses")) return true;
      p = end;
      if (p < next.size() && (next[p] == ';' || next[p] == '\\')) break;
    }
  }
  return false;
}

// Whether the assembler reads the uses clause of the header at line on
// into the next line: a backslash follows its last name, and the next line
// goes on with a word rather than with the comma of another field.  The
// check reads the clause on the header line alone.
bool ClauseGoesOnNextLine(std::span<const std::string_view> lines, std::uint32_t line, const UsesClause& uses) {
  const std::string_view text = lines[line];
  const std::uint32_t clauseEnd = uses.names.empty() ? uses.keyword.end : uses.names.back().end;
  const std::uint32_t after = SkipBlanks(text, clauseEnd);
  if (after >= text.size() || text[after] != '\\' || line + 1 >= lines.size()) return false;
  const std::string_view next = lines[line + 1];
  const std::uint32_t first = SkipBlanks(next, 0);
  return first < next.size() && next[first] != ',' && next[first] != ';';
}

std::string WithoutClause(std::string_view line, const MethodHeader& header) {
  const UsesClause& uses = *header.uses;
  const std::uint32_t fieldEnd = uses.names.empty() ? uses.keyword.end : uses.names.back().end;
  std::uint32_t blanks = uses.keyword.begin;
  while (blanks > 0 && IsBlank(line[blanks - 1])) --blanks;
  const std::uint32_t after = SkipBlanks(line, fieldEnd);
  std::string result;
  if (blanks > 0 && line[blanks - 1] == ',') {
    const std::uint32_t comma = blanks - 1;
    const bool secondField = header.hasName && comma >= header.nameEnd &&
                             SkipBlanks(line, header.nameEnd) == comma;
    if (secondField && after < line.size() && line[after] == ',') {
      // Arguments follow: the field stays, empty.
      return Joined({line.substr(0, comma + 1), line.substr(after)});
    }
    return Joined({line.substr(0, comma), line.substr(fieldEnd)});
  }
  return Joined({line.substr(0, blanks), line.substr(fieldEnd)});
}

// The header line with the removed spellings out of its uses clause and the
// added registers at its end; nothing when no clause can be added.  A clause
// left without names goes, but keeps its keyword where it goes on into the
// next line (clauseGoesOn): the names there stay in it.
std::optional<std::string> RewriteHeader(std::string_view line, const MethodHeader& header,
                                         const std::set<std::string, std::less<>>& removed,
                                         const std::vector<std::string_view>& added, bool clauseGoesOn) {
  if (header.uses) {
    const UsesClause& uses = *header.uses;
    std::string names;
    std::uint32_t previousEnd = uses.keyword.end;
    for (const ColumnSpan& name : uses.names) {
      if (!removed.contains(Part(line, name))) {
        names += line.substr(previousEnd, name.begin - previousEnd);
        names += Part(line, name);
      }
      previousEnd = name.end;
    }
    for (const std::string_view name : added) names.append(" ").append(name);
    if (names.empty() && !clauseGoesOn) return WithoutClause(line, header);
    return Joined({line.substr(0, uses.keyword.end), names, line.substr(previousEnd)});
  }
  if (added.empty()) return std::string(line);
  if (!header.hasName) return std::nullopt;
  std::string names;
  for (const std::string_view name : added) names.append(names.empty() ? "" : " ").append(name);
  const std::uint32_t comma = SkipBlanks(line, header.nameEnd);
  if (comma < line.size() && line[comma] == ',') {
    const std::uint32_t next = SkipBlanks(line, comma + 1);
    if (next == line.size() || line[next] == ',' || line[next] == ';') {
      // The empty uses field of "Method Obj.Name,, arg".
      return Joined({line.substr(0, comma + 1), " uses ", names, line.substr(comma + 1)});
    }
  }
  return Joined({line.substr(0, header.nameEnd), ", uses ", names, line.substr(header.nameEnd)});
}

class GroupPlanner {
 public:
  GroupPlanner(MethodReadings& readings, std::span<const FixRequest> requests, PlannedFixes& plan)
      : readings_(readings), lines_(readings.Lines()), requests_(requests), plan_(plan) {}

  void PlanRegisters(const MethodGroup& group, const std::vector<std::size_t>& indices);
  void PlanLocals(const MethodGroup& group, const std::vector<std::size_t>& indices);

 private:
  void Refuse(std::size_t index, std::string why) { plan_.refusals[index] = std::move(why); }
  std::string LineText(std::uint32_t line) const { return "line " + std::to_string(line + 1); }

  MethodReadings& readings_;
  std::span<const std::string_view> lines_;
  std::span<const FixRequest> requests_;
  PlannedFixes& plan_;
};

void GroupPlanner::PlanRegisters(const MethodGroup& group, const std::vector<std::size_t>& indices) {
  std::vector<const MethodHeader*> headers;
  for (const std::uint32_t line : group.headers) headers.push_back(&readings_.Header(line));
  const MethodHeader& last = *headers.back();

  // What the clauses hold now, in lower case.
  std::multiset<std::string> preserved;
  for (std::size_t h = 0; h < headers.size(); ++h) {
    if (!headers[h]->uses) continue;
    for (const ColumnSpan& name : headers[h]->uses->names) preserved.insert(LowerAscii(Part(lines_[group.headers[h]], name)));
  }
  auto clausesHold = [&](std::string_view spelling) {
    for (std::size_t h = 0; h < headers.size(); ++h) {
      if (!headers[h]->uses) continue;
      for (const ColumnSpan& name : headers[h]->uses->names) {
        if (Part(lines_[group.headers[h]], name) == spelling) return true;
      }
    }
    return false;
  };

  // A clause that holds a word naming no register has taken in more than
  // registers (a comma missing before the arguments): it is not edited.
  std::string foreign;
  for (std::size_t h = 0; h < headers.size() && foreign.empty(); ++h) {
    if (!headers[h]->uses) continue;
    for (const ColumnSpan& name : headers[h]->uses->names) {
      if (FullRegisterOf(Part(lines_[group.headers[h]], name)).empty()) {
        foreign = std::string(Part(lines_[group.headers[h]], name));
        break;
      }
    }
  }

  std::vector<std::string_view> added;
  std::vector<std::size_t> removals;
  for (const std::size_t index : indices) {
    const FixRequest& request = requests_[index];
    if (!foreign.empty()) {
      Refuse(index, "the uses clause also holds '" + foreign + "', which is no register (a comma missing?)");
    } else if (request.kind == FixKind::PreserveRegister) {
      const auto known = std::find(std::begin(kPreservable), std::end(kPreservable), request.name);
      if (known == std::end(kPreservable)) {
        Refuse(index, "'" + request.name + "' is not a register the check asks to preserve");
      } else if (!last.hasName) {
        Refuse(index, "the header on " + LineText(group.lastHeader) + " names no method");
      } else if (!last.uses && UsesOnContinuationLines(lines_, group.lastHeader)) {
        Refuse(index, "the header on " + LineText(group.lastHeader) + " continues with a uses clause the check does not read");
      } else {
        added.push_back(*known);
      }
    } else if (FullRegisterOf(request.name).empty()) {
      Refuse(index, "'" + request.name + "' is not a register");
    } else if (!clausesHold(request.name)) {
      Refuse(index, "no uses clause of the method lists '" + request.name + "'");
    } else {
      removals.push_back(index);
    }
  }
  std::sort(added.begin(), added.end(), [](std::string_view a, std::string_view b) {
    auto rank = [](std::string_view name) { return std::find(std::begin(kPreservable), std::end(kPreservable), name); };
    return rank(a) < rank(b);
  });
  added.erase(std::unique(added.begin(), added.end()), added.end());

  // What the clauses will hold: a part register may go where its full
  // register stays preserved; others only where the method does not need
  // them.  Full registers are decided first.
  for (const std::size_t index : removals) preserved.erase(LowerAscii(requests_[index].name));
  for (const std::string_view name : added) preserved.insert(std::string(name));
  std::stable_sort(removals.begin(), removals.end(), [&](std::size_t a, std::size_t b) {
    auto isFull = [&](std::size_t i) { return FullRegisterOf(requests_[i].name) == LowerAscii(requests_[i].name); };
    return isFull(a) && !isFull(b);
  });
  std::set<std::string, std::less<>> removed;
  for (const std::size_t index : removals) {
    const std::string& name = requests_[index].name;
    const std::string_view full = FullRegisterOf(name);
    if (full != LowerAscii(name) && preserved.contains(std::string(full))) {
      removed.insert(name);
      continue;
    }
    if (const auto needed = LineNeedingRegister(readings_.Words(group), group, full)) {
      Refuse(index, "the method may still need " + name + " (" + LineText(*needed) +
                        ", which the check does not read as using it)");
      preserved.insert(LowerAscii(name));
      continue;
    }
    removed.insert(name);
  }

  for (std::size_t h = 0; h < headers.size(); ++h) {
    const std::uint32_t line = group.headers[h];
    const std::vector<std::string_view> none;
    const bool clauseGoesOn = headers[h]->uses && ClauseGoesOnNextLine(lines_, line, *headers[h]->uses);
    const std::optional<std::string> rewritten =
        RewriteHeader(lines_[line], *headers[h], removed, line == group.lastHeader ? added : none, clauseGoesOn);
    if (rewritten) AddLineChange(plan_.edits, line, lines_[line], *rewritten);
  }
}

void GroupPlanner::PlanLocals(const MethodGroup& group, const std::vector<std::size_t>& indices) {
  // The shapes of the declarations that declare a requested name; the
  // others are neither edited nor asked about.
  auto shapeOf = [&](std::size_t d) -> const std::optional<DeclarationShape>& {
    return readings_.Shape(group.declarations[d]);
  };
  std::set<std::string, std::less<>> removed;
  for (const std::size_t index : indices) {
    const std::string& name = requests_[index].name;
    bool declared = false;
    std::optional<std::uint32_t> unreadable;
    for (std::size_t d = 0; d < group.declarations.size(); ++d) {
      const std::vector<std::string>& names = group.declarations[d].names;
      if (std::find(names.begin(), names.end(), name) == names.end()) continue;
      declared = true;
      if (!shapeOf(d)) unreadable = group.declarations[d].firstLine;
    }
    if (!declared) {
      Refuse(index, "'" + name + "' is declared on no LOCAL line of the method");
    } else if (unreadable) {
      Refuse(index, "the LOCAL line on " + LineText(*unreadable) + " has a form the fix does not edit");
    } else if (const auto used = LineUsingLocal(readings_.Words(group), group, name)) {
      Refuse(index, "'" + name + "' still stands on " + LineText(*used) + ", which the check does not count as a use");
    } else {
      removed.insert(name);
    }
  }
  if (removed.empty()) return;
  for (std::size_t d = 0; d < group.declarations.size(); ++d) {
    const std::vector<std::string>& names = group.declarations[d].names;
    const bool touched = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return removed.contains(n); });
    if (!touched || !shapeOf(d)) continue;
    std::vector<TextEdit> edits =
        RemoveDeclaredItems(lines_, *shapeOf(d), [&](std::string_view n) { return removed.contains(n); });
    plan_.edits.insert(plan_.edits.end(), std::make_move_iterator(edits.begin()), std::make_move_iterator(edits.end()));
  }
}

}  // namespace

PlannedFixes PlanFixes(std::span<const std::string_view> lines, const MethodLayout& layout,
                       std::span<const FixRequest> requests) {
  MethodReadings readings(lines, layout);
  return PlanFixes(readings, requests);
}

PlannedFixes PlanFixes(MethodReadings& readings, std::span<const FixRequest> requests) {
  const std::span<const std::string_view> lines = readings.Lines();
  const MethodLayout& layout = readings.Layout();
  PlannedFixes plan;
  plan.refusals.resize(requests.size());
  // The requests of each group, groups by their first line.
  std::map<std::uint32_t, std::pair<const MethodGroup*, std::vector<std::size_t>>> registerGroups;
  std::map<std::uint32_t, std::pair<const MethodGroup*, std::vector<std::size_t>>> localsGroups;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const FixRequest& request = requests[i];
    const bool locals = request.kind == FixKind::RemoveLocal;
    const MethodGroup* const group = GroupOfHeader(locals ? layout.localsGroups : layout.registerGroups, request.headerLine);
    if (group == nullptr || group->LastLine(layout.lineCount) >= lines.size()) {
      plan.refusals[i] = "no method of the text ends after a header on line " + std::to_string(request.headerLine + 1);
      continue;
    }
    auto& entry = (locals ? localsGroups : registerGroups)[group->firstLine];
    entry.first = group;
    entry.second.push_back(i);
  }
  GroupPlanner planner(readings, requests, plan);
  for (const auto& [firstLine, entry] : registerGroups) planner.PlanRegisters(*entry.first, entry.second);
  for (const auto& [firstLine, entry] : localsGroups) planner.PlanLocals(*entry.first, entry.second);
  std::stable_sort(plan.edits.begin(), plan.edits.end(),
                   [](const TextEdit& a, const TextEdit& b) { return a.start < b.start; });
  return plan;
}

std::string FixTitle(const FixRequest& request) {
  switch (request.kind) {
    case FixKind::PreserveRegister: return "Preserve " + request.name + " in the uses clause";
    case FixKind::RemovePreservation: return "Remove " + request.name + " from the uses clause";
    case FixKind::RemoveLocal: return "Remove the unused local " + request.name;
  }
  return {};
}

}  // namespace morvane::fixes
