/*
 * Runs the checks over lines held in memory, plans edits for their findings and hands edits out
 * only after trying them. Verify applies the edits to a view of the range, checks the outcome
 * again, and compares findings, method headers and declared locals with those from before.
 * FixesAtHeaderLines does this for one finding at a time within the groups around it; FixWholeText
 * plans the wanted findings together and accepts the planned edits as a whole or not at all. Line
 * indexes count from 0 here but a Finding's line counts from 1, hence the many steps by one.
 */
#include "check/verified_fixes.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "check/check_capture.h"
#include "checks/checked_file.h"
#include "checks/locals_check.h"
#include "checks/register_check.h"
#include "fixes/edited_views.h"
#include "fixes/lines_editor_text.h"
#include "fixes/method_header.h"
#include "ports/file_system.h"

namespace morvane::check_tool {
namespace {

using fixes::LineRange;
using fixes::MethodGroup;
using fixes::MethodLayout;
using fixes::TextEdit;

// A finding the edited text should still have: one of before, at the line
// the edits moved it to.
struct MovedFinding {
  // Points into the list of findings from before, which must outlive this and not be reallocated
  // meanwhile.
  const Finding* finding;
  std::uint32_t line;
};

// Both overloads must tie the same fields in the same order, since FindingBefore also compares a
// Finding with a MovedFinding. The ties hold references, so a key lives no longer than its
// finding.
auto FindingKey(const Finding& finding) { return std::tie(finding.line, finding.kind, finding.name, finding.method); }
auto FindingKey(const MovedFinding& moved) {
  return std::tie(moved.line, moved.finding->kind, moved.finding->name, moved.finding->method);
}

template <typename A, typename B>
bool FindingBefore(const A& a, const B& b) {
  return FindingKey(a) < FindingKey(b);
}

// Where the edits move an old line: lines after a removal move up, and the
// line an edit ends on joins the line it starts on.
class LineMap {
 public:
  explicit LineMap(std::span<const TextEdit> edits) : edits_(edits) {}
  std::uint32_t operator()(std::uint32_t line) const {
    std::uint32_t moved = 0;
    for (const TextEdit& edit : edits_) {
      if (edit.end.line <= line) moved += edit.end.line - edit.start.line;
    }
    return line - moved;
  }

 private:
  std::span<const TextEdit> edits_;
};

// The word "line" takes the place of the file name, so that a message reads "line:12: warning:
// ...".
std::string Describe(const Finding& finding) { return GnuLine(finding, "line"); }
std::string Describe(const MovedFinding& moved) {
  Finding finding = *moved.finding;
  finding.line = moved.line;
  return Describe(finding);
}

// The groups of both walks inside the range.
template <typename Visit>
void ForGroupsIn(std::span<const MethodGroup> groups, LineRange range, Visit visit) {
  // A group belongs to the range by its first line alone.
  for (const MethodGroup& group : groups) {
    if (group.firstLine >= range.first && group.firstLine <= range.last) visit(group);
  }
}

// Walks the findings of from that sorted against sorted are not among them,
// one each as std::set_difference gives them; stops when visit answers false.
template <typename From, typename Among, typename Visit>
void ForFindingsNotIn(const std::vector<From>& from, const std::vector<Among>& among, Visit visit) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < from.size()) {
    if (j == among.size() || FindingBefore(from[i], among[j])) {
      if (!visit(from[i])) return;
      ++i;
    } else {
      // Equal findings pair off one to one, as both indexes advance: of two equal ones in from
      // with a single match in among, the second is still visited. When the one in among is
      // smaller, only j moves on.
      if (!FindingBefore(among[j], from[i])) ++i;
      ++j;
    }
  }
}

std::string CompareFindings(std::vector<MovedFinding> expected, std::vector<Finding> actual) {
  // The walk below is a merge, so both lists must be sorted by the same key.
  std::sort(expected.begin(), expected.end(), FindingBefore<MovedFinding, MovedFinding>);
  std::sort(actual.begin(), actual.end(), FindingBefore<Finding, Finding>);
  std::string failure;
  ForFindingsNotIn(actual, expected, [&](const Finding& extra) {
    failure = "the edited text has a finding it did not have: " + Describe(extra);
    return false;
  });
  if (!failure.empty()) return failure;
  // A register the fixes preserve may preserve another part of it too (ebx
  // covers bx); no other finding goes without its fix.
  ForFindingsNotIn(expected, actual, [&](const MovedFinding& missing) {
    // Answering true accepts this one and goes on, so that a later missing finding of another kind
    // is still reported.
    if (missing.finding->kind == FindingKind::UnpreservedRegister) return true;
    failure = "a finding the fixes leave alone went: " + Describe(missing);
    return false;
  });
  return failure;
}

}  // namespace

CheckedLines CheckLines(std::span<const std::string_view> lines, LineRange range) {
  CheckedLines checked;
  // The range includes its last line, which must therefore be below the line count; an empty text
  // or a range that does not fit is not checked at all.
  if (lines.empty() || range.first > range.last || range.last >= lines.size()) return checked;
  const std::span<const std::string_view> part = lines.subspan(range.first, range.last - range.first + 1);
  using Check = std::uint32_t (*)(const checks::CheckEnvironment&, std::string_view);
  static constexpr Check kChecks[] = {&checks::CheckRegisterPreservation, &checks::CheckLocalVariables};
  CheckOwner owner;
  CapturedOutputPane pane;
  fixes::LinesEditorLookup editors(part);
  // Every name is shown by the lookup: the file system is never read.
  const checks::CheckEnvironment environment{&owner, pane, ports::SystemFileSystem(), &editors};
  for (const Check check : kChecks) {
    // A failed check does not keep the other from running; what was found stays in the list, and
    // the flag tells callers not to rely on it.
    if (check(environment, checks::kUntitledFileName) == 0) checked.complete = false;
    // The checks count lines from the start of the part. Only the findings just appended are
    // shifted to the whole text, or those of the first check would be moved twice.
    const std::size_t first = checked.findings.size();
    AppendFindingsInReport(pane.Text(), checks::kUntitledFileName, checked.findings);
    for (std::size_t i = first; i < checked.findings.size(); ++i) checked.findings[i].line += range.first;
    // Otherwise the second round would read the first check's report again and double its
    // findings.
    pane.ClearText();
  }
  return checked;
}

fixes::FixRequest FixRequestOf(const Finding& finding) {
  fixes::FixRequest request;
  switch (finding.kind) {
    case FindingKind::UnpreservedRegister: request.kind = fixes::FixKind::PreserveRegister; break;
    case FindingKind::UnnecessaryPreservation: request.kind = fixes::FixKind::RemovePreservation; break;
    case FindingKind::UnusedVariable: request.kind = fixes::FixKind::RemoveLocal; break;
  }
  // The request counts from 0. A finding without a line maps to 0 too, as subtracting would wrap
  // around to the largest unsigned value.
  request.headerLine = finding.line == 0 ? 0 : finding.line - 1;
  request.name = finding.name;
  return request;
}

namespace {

// What the lines of a range read as before any edit, read once however
// many fixes are verified over it: the method headers (names and
// arguments), kept with the text's other readings, and the register
// check's groups of the range read alone.
class RangeBefore {
 public:
  // registerGroupsAlone: that count where the caller knows it (the range is
  // the whole text, whose layout is given).
  RangeBefore(fixes::MethodReadings& readings, LineRange range,
              std::optional<std::size_t> registerGroupsAlone = std::nullopt)
      : readings_(readings), range_(range), registerGroupsAlone_(registerGroupsAlone) {}

  std::span<const std::string_view> Lines() const noexcept { return readings_.Lines(); }
  const MethodLayout& Layout() const noexcept { return readings_.Layout(); }
  LineRange Range() const noexcept { return range_; }

  const fixes::MethodHeader& Header(std::uint32_t line) { return readings_.Header(line); }

  // Counted on first use and then kept. The edited text is read as a range by itself, so the count
  // to compare it with must come from the old range read the same way, not from the layout of the
  // whole text.
  std::size_t RegisterGroupsAlone() {
    if (!registerGroupsAlone_) {
      const std::span<const std::string_view> part = Lines().subspan(range_.first, range_.last - range_.first + 1);
      registerGroupsAlone_ = fixes::ReadMethodLayout(part).registerGroups.size();
    }
    return *registerGroupsAlone_;
  }

 private:
  fixes::MethodReadings& readings_;
  LineRange range_;
  std::optional<std::size_t> registerGroupsAlone_;
};

// Answers with an empty string when the edits do what they should, else with the first difference
// met. The findings and edits carry line numbers of the whole text, while the edited lines start
// at 0 with the range's first line. The range must lie within the text, as it is cut out here
// without a test.
std::string Verify(RangeBefore& range, const std::vector<Finding>& before, const std::vector<Finding>& fixed,
                   std::span<const TextEdit> edits) {
  const std::span<const std::string_view> lines = range.Lines();
  const MethodLayout& layout = range.Layout();
  const LineRange lineRange = range.Range();
  fixes::EditedViews edited;
  if (!edited.Apply(lines.subspan(lineRange.first, lineRange.last - lineRange.first + 1), edits, lineRange.first)) {
    return "the edits overlap or leave the method's lines";
  }
  const std::span<const std::string_view> after = edited.Views();
  const LineMap moved(edits);
  auto newLine = [&](std::uint32_t line) { return moved(line) - lineRange.first; };

  // The findings: those not fixed, where the edits moved them.
  std::vector<MovedFinding> expected;
  expected.reserve(before.size());
  for (const Finding& finding : before) {
    const bool isFixed = std::any_of(fixed.begin(), fixed.end(), [&](const Finding& f) { return f == finding; });
    if (!isFixed) expected.push_back({&finding, newLine(finding.line - 1) + 1});
  }
  CheckedLines checked = CheckLines(after, {0, static_cast<std::uint32_t>(after.size()) - 1});
  // An incomplete check could have missed a new finding, so comparing its list would prove
  // nothing.
  if (!checked.complete) return "a check failed on the edited text";
  if (std::string failure = CompareFindings(std::move(expected), std::move(checked.findings)); !failure.empty()) {
    return failure;
  }

  // The headers.  Both walks mostly meet the same header lines: a line that
  // reads as before for one reads so for the other.  A line the edits left
  // as it was (the very text of the line before) reads as before.
  std::string failure;
  // Header lines that the first pass read and found unchanged. They are sorted between the passes,
  // as binary_search needs, and the second pass only looks them up.
  std::vector<std::uint32_t> same;
  bool sorted = false;
  auto sameHeader = [&](const MethodGroup& group) {
    for (const std::uint32_t line : group.headers) {
      const std::uint32_t now = newLine(line);
      if (!failure.empty() || now >= after.size()) continue;
      // Compares the address and length, not the characters; a line with equal text stored
      // elsewhere just goes on to the full reading.
      if (after[now].data() == lines[line].data() && after[now].size() == lines[line].size()) continue;
      if (sorted && std::binary_search(same.begin(), same.end(), line)) continue;
      const fixes::MethodHeader& old = range.Header(line);
      const fixes::MethodHeader edit = fixes::ReadMethodHeader(after[now]);
      if (old.registerReportName != edit.registerReportName || old.localsReportName != edit.localsReportName) {
        failure = "the method's name on line " + std::to_string(line + 1) + " reads differently";
      } else if (old.arguments != edit.arguments) {
        failure = "the arguments of " + old.registerReportName + " read differently";
      } else if (!sorted) {
        same.push_back(line);
      }
    }
  };
  ForGroupsIn(layout.registerGroups, lineRange, sameHeader);
  std::sort(same.begin(), same.end());
  sorted = true;
  ForGroupsIn(layout.localsGroups, lineRange, sameHeader);
  if (!failure.empty()) return failure;

  // The declarations.
  const MethodLayout newLayout = fixes::ReadMethodLayout(after);
  std::vector<const MethodGroup*> oldGroups;
  ForGroupsIn(layout.localsGroups, lineRange, [&](const MethodGroup& group) { oldGroups.push_back(&group); });
  // The old and new locals groups are paired by position below, so their counts must agree before
  // the loop indexes the new ones.
  if (oldGroups.size() != newLayout.localsGroups.size() ||
      range.RegisterGroupsAlone() != newLayout.registerGroups.size()) {
    return "the edited text has other methods";
  }
  std::vector<std::string_view> names;
  std::vector<std::string_view> newNames;
  for (std::size_t g = 0; g < oldGroups.size(); ++g) {
    // The old names less the removed ones must equal the new names in order: if a, b and c were
    // declared and b is fixed, the edited method has to declare a, then c.
    names.clear();
    for (const fixes::LocalDeclaration& declaration : oldGroups[g]->declarations) {
      for (const std::string& name : declaration.names) {
        const bool removed = std::any_of(fixed.begin(), fixed.end(), [&](const Finding& f) {
          // A local is known by its method's last header line as well as its name, so the same
          // name in another method still counts as declared.
          return f.kind == FindingKind::UnusedVariable && f.line == oldGroups[g]->lastHeader + 1 && f.name == name;
        });
        if (!removed) names.push_back(name);
      }
    }
    newNames.clear();
    for (const fixes::LocalDeclaration& declaration : newLayout.localsGroups[g].declarations) {
      newNames.insert(newNames.end(), declaration.names.begin(), declaration.names.end());
    }
    if (names != newNames) {
      return "the locals declared by the method on line " + std::to_string(oldGroups[g]->lastHeader + 1) +
             " read differently";
    }
  }
  return {};
}

}  // namespace

std::string VerifyFixes(std::span<const std::string_view> lines, const MethodLayout& layout, LineRange range,
                        const std::vector<Finding>& before, const std::vector<Finding>& fixed,
                        std::span<const TextEdit> edits) {
  fixes::MethodReadings readings(lines, layout);
  RangeBefore linesBefore(readings, range);
  return Verify(linesBefore, before, fixed, edits);
}

// Both bounds are line indexes from 0 and inclusive. A finding whose fix is refused is offered
// too, with the reason and no edits.
std::vector<OfferedFix> FixesAtHeaderLines(std::span<const std::string_view> lines, std::uint32_t from, std::uint32_t to) {
  std::vector<OfferedFix> offers;
  if (lines.empty() || from > to) return offers;
  const MethodLayout layout = fixes::ReadMethodLayout(lines);
  // The ranges to check: one per group whose findings stand in [from, to].
  std::vector<LineRange> ranges;
  auto addGroups = [&](std::span<const MethodGroup> groups) {
    // The binary search relies on the groups being in order of their last header line, where their
    // findings stand.
    auto group = std::lower_bound(groups.begin(), groups.end(), from,
                                  [](const MethodGroup& g, std::uint32_t line) { return g.lastHeader < line; });
    for (; group != groups.end() && group->lastHeader <= to; ++group) {
      if (!group->Ends()) continue;
      const LineRange range = fixes::WholeGroupsAround(layout, {group->firstLine, group->endLine});
      // Widening to whole groups can give several groups the same range; checking it twice would
      // offer each of its findings twice.
      const bool known = std::any_of(ranges.begin(), ranges.end(),
                                     [&](const LineRange& r) { return r.first == range.first && r.last == range.last; });
      if (!known) ranges.push_back(range);
    }
  };
  addGroups(layout.registerGroups);
  addGroups(layout.localsGroups);
  // Puts the offers in the order of the text by range, since the two kinds of group were added one
  // after the other.
  std::sort(ranges.begin(), ranges.end(), [](const LineRange& a, const LineRange& b) { return a.first < b.first; });

  fixes::MethodReadings readings(lines, layout);
  for (const LineRange& range : ranges) {
    const CheckedLines before = CheckLines(lines, range);
    RangeBefore linesBefore(readings, range);
    for (const Finding& finding : before.findings) {
      // A widened range may hold other methods, whose findings are passed over. The test for 0
      // comes first, so that the subtraction cannot wrap around.
      if (finding.line == 0 || finding.line - 1 < from || finding.line - 1 > to) continue;
      const fixes::FixRequest request = FixRequestOf(finding);
      OfferedFix offer{finding, fixes::FixTitle(request), {}, {}};
      // Each fix is planned and verified alone against the text as it stands; its edits do not
      // allow for another offer having been applied.
      fixes::PlannedFixes plan = fixes::PlanFixes(readings, std::span(&request, 1));
      if (!before.complete) {
        offer.refusal = "a check failed on the method";
      } else if (!plan.refusals.front().empty()) {
        // Verifying runs the checks again, so it is left for last and done only when there is a
        // plan to try.
        offer.refusal = std::move(plan.refusals.front());
      } else if (std::string failure = Verify(linesBefore, before.findings, {finding}, plan.edits); !failure.empty()) {
        offer.refusal = "the fix does not check out: " + failure;
      } else {
        offer.edits = std::move(plan.edits);
      }
      offers.push_back(std::move(offer));
    }
  }
  return offers;
}

TextFixes FixWholeText(std::span<const std::string_view> lines, FindingFilter wanted) {
  TextFixes result;
  if (lines.empty()) return result;
  const LineRange whole{0, static_cast<std::uint32_t>(lines.size()) - 1};
  const CheckedLines before = CheckLines(lines, whole);
  result.checked = before.complete;
  std::vector<Finding> wantedFindings;
  for (const Finding& finding : before.findings) {
    // Without a filter each finding is wanted.
    if (wanted == nullptr || wanted(finding)) wantedFindings.push_back(finding);
  }
  // Nothing is edited on the strength of an incomplete check: the wanted findings are all left,
  // with that reason.
  if (!before.complete || wantedFindings.empty()) {
    for (const Finding& finding : wantedFindings) result.left.emplace_back(finding, "a check failed on the text");
    return result;
  }
  const MethodLayout layout = fixes::ReadMethodLayout(lines);
  std::vector<fixes::FixRequest> requests;
  for (const Finding& finding : wantedFindings) requests.push_back(FixRequestOf(finding));
  fixes::MethodReadings readings(lines, layout);
  fixes::PlannedFixes plan = fixes::PlanFixes(readings, requests);
  for (std::size_t i = 0; i < wantedFindings.size(); ++i) {
    // The refusals stand in the order of the requests, and so of wantedFindings; an empty one
    // means that the plan covers the finding.
    if (plan.refusals[i].empty()) {
      result.fixed.push_back(wantedFindings[i]);
    } else {
      result.left.emplace_back(wantedFindings[i], std::move(plan.refusals[i]));
    }
  }
  if (result.fixed.empty()) return result;
  // The whole text read alone is the text: its layout is the one at hand.
  RangeBefore linesBefore(readings, whole, layout.registerGroups.size());
  // Compared with all the findings from before, not just the wanted ones: those refused or
  // filtered out must still be there afterwards.
  result.failure = Verify(linesBefore, before.findings, result.fixed, plan.edits);
  if (!result.failure.empty()) {
    // The edits were tried together, so a failure cannot be laid to one of them, and all the
    // planned fixes are given up. The edits stay empty, and the list of moved-from findings is
    // cleared.
    for (Finding& finding : result.fixed) result.left.emplace_back(std::move(finding), "the fixes do not check out");
    result.fixed.clear();
    return result;
  }
  result.edits = std::move(plan.edits);
  return result;
}

}  // namespace morvane::check_tool
