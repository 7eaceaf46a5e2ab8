/*
 * Turns the checks' findings in the requested lines into quick-fix actions. CodeActionsOf first
 * answers with an empty array when the kind filter, the file name or the range rules the request
 * out. It then hands all lines of the document to the fix finder and packs each offer's title,
 * edits and diagnostic into one action. Nothing is kept between requests.
 */
#include "lsp/code_actions.h"

#include <string>
#include <vector>

#include "check/verified_fixes.h"
#include "checks/checked_file.h"
#include "lsp/document_diagnostics.h"

namespace morvane::lsp {
namespace {

constexpr std::string_view kQuickFix = "quickfix";

// Whether context.only, where given, lets quick fixes through.
bool AsksForQuickFixes(const Json& params) {
  const auto context = params.find("context");
  if (context == params.end() || !context->is_object()) return true;
  const auto only = context->find("only");
  if (only == context->end() || !only->is_array()) return true;
  // One matching kind is enough, and entries that are not strings are passed over. An empty list
  // therefore lets nothing through, while a missing one lets quick fixes through.
  for (const Json& kind : *only) {
    if (!kind.is_string()) continue;
    const std::string& name = kind.get_ref<const std::string&>();
    if (name.empty() || name == kQuickFix) return true;
  }
  return false;
}

// The client's diagnostic that is this one (same range and message), or ours.
Json ClientDiagnostic(const Json& params, Json ours) {
  const auto context = params.find("context");
  if (context == params.end() || !context->is_object()) return ours;
  const auto diagnostics = context->find("diagnostics");
  if (diagnostics == context->end() || !diagnostics->is_array()) return ours;
  for (const Json& diagnostic : *diagnostics) {
    if (!diagnostic.is_object()) continue;
    const auto range = diagnostic.find("range");
    const auto message = diagnostic.find("message");
    // The client's object goes back whole, so members it carries beyond range and message are
    // kept.
    if (range != diagnostic.end() && message != diagnostic.end() && *range == ours["range"] &&
        *message == ours["message"]) {
      return diagnostic;
    }
  }
  return ours;
}

// An edit's columns are byte offsets while the client counts UTF-16 units, so each end is
// converted on its own line.
Json TextEditOf(const TextDocument& document, const fixes::TextEdit& edit) {
  const Range range{{edit.start.line, document.Utf16Column(edit.start.line, edit.start.column)},
                    {edit.end.line, document.Utf16Column(edit.end.line, edit.end.column)}};
  Json json(Json::value_t::object);
  json["range"] = ToJson(range);
  json["newText"] = edit.newText;
  return json;
}

}  // namespace

Json CodeActionsOf(const TextDocument& document, const Json& params) {
  const Range requested = RangeMember(params, "range");
  Json actions(Json::value_t::array);
  if (!AsksForQuickFixes(params) || !checks::IsCheckedFile(document.FileName())) return actions;
  if (requested.end.line < requested.start.line || requested.start.line >= document.LineCount()) return actions;

  std::vector<std::string_view> lines;
  lines.reserve(document.LineCount());
  for (std::uint32_t line = 0; line < document.LineCount(); ++line) lines.push_back(document.Line(line));
  for (check_tool::OfferedFix& offer : check_tool::FixesAtHeaderLines(lines, requested.start.line, requested.end.line)) {
    if (offer.edits.empty()) continue;
    // All edits of an offer go into one list under the document's URI. Their positions all refer
    // to the unchanged text, so none is shifted for the edits before it.
    Json edits(Json::value_t::array);
    for (const fixes::TextEdit& edit : offer.edits) edits.push_back(TextEditOf(document, edit));
    Json changes(Json::value_t::object);
    changes[document.Uri()] = std::move(edits);
    Json action(Json::value_t::object);
    action["title"] = std::move(offer.title);
    action["kind"] = kQuickFix;
    action["diagnostics"] = Json::array({ClientDiagnostic(params, DiagnosticsOf(document, {offer.finding})[0])});
    action["isPreferred"] = true;
    action["edit"] = {{"changes", std::move(changes)}};
    actions.push_back(std::move(action));
  }
  return actions;
}

}  // namespace morvane::lsp
