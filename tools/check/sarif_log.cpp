/*
 * Gathers findings and failures as they come and builds the JSON tree only when the text is asked
 * for. Messages become UTF-8 and file names become URIs on entry, so Text just reads the gathered
 * lists and can be called again after more have been added. Objects keep the order in which their
 * members are inserted, as the JSON type is the ordered one.
 */
#include "check/sarif_log.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "morvane_version.h"
#include "ports/file_system.h"

namespace morvane::check_tool {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kSourceRoot = "%SRCROOT%";

// The search has no other end than a match, so each FindingKind must have its entry in
// kSarifRules.
std::size_t RuleIndex(FindingKind kind) {
  std::size_t index = 0;
  while (kSarifRules[index].kind != kind) ++index;
  return index;
}

Json Message(std::string_view text) { return {{"text", text}}; }

Json Rule(const SarifRule& rule) {
  return {{"id", rule.id},
          {"name", rule.name},
          {"shortDescription", Message(rule.shortDescription)},
          {"fullDescription", Message(rule.fullDescription)},
          {"defaultConfiguration", {{"level", rule.level}}}};
}

Json ArtifactLocation(const ArtifactUri& location) {
  Json artifact = {{"uri", location.uri}};
  if (location.relativeToSourceRoot) artifact["uriBaseId"] = kSourceRoot;
  return artifact;
}

}  // namespace

SarifLog::SarifLog(std::string currentDirectory, PathStyle style)
    : currentDirectory_(std::move(currentDirectory)), style_(style) {}

void SarifLog::AddFindings(std::string_view fileName, const std::vector<Finding>& findings) {
  if (findings.empty()) return;
  // All findings of one call share the file, so its location is worked out once and copied into
  // each result.
  const ArtifactUri location = ArtifactUriOf(ports::Utf8OfSystemFileName(fileName), currentDirectory_, style_);
  for (const Finding& finding : findings) {
    // The source's names are in the same code page as its file name.
    results_.push_back({finding.kind, ports::Utf8OfSystemFileName(FindingMessage(finding)), location, finding.line});
  }
}

void SarifLog::AddFailure(std::string_view message) { failures_.push_back(ports::Utf8OfSystemFileName(message)); }

std::string SarifLog::Text() const {
  Json rules = Json::array();
  for (const SarifRule& rule : kSarifRules) rules.push_back(Rule(rule));

  Json results = Json::array();
  for (const Result& result : results_) {
    const std::size_t ruleIndex = RuleIndex(result.kind);
    Json physicalLocation = {{"artifactLocation", ArtifactLocation(result.location)}};
    if (result.line > 0) physicalLocation["region"] = {{"startLine", result.line}};
    // Json::array is spelt out because nlohmann's JSON reads a brace list of string-led pairs as
    // an object; the locations have to stay a list even with one entry.
    results.push_back({{"ruleId", kSarifRules[ruleIndex].id},
                       {"ruleIndex", ruleIndex},
                       {"level", kSarifRules[ruleIndex].level},
                       {"message", Message(result.message)},
                       {"locations", Json::array({{{"physicalLocation", std::move(physicalLocation)}}})}});
  }

  Json invocation = {{"executionSuccessful", failures_.empty()}};
  if (!failures_.empty()) {
    Json notifications = Json::array();
    for (const std::string& failure : failures_) notifications.push_back({{"level", "error"}, {"message", Message(failure)}});
    invocation["toolExecutionNotifications"] = std::move(notifications);
  }

  Json run = {{"tool",
               {{"driver",
                 {{"name", "morvane-check"},
                  {"version", kVersion},
                  {"semanticVersion", kVersion},
                  {"rules", std::move(rules)}}}}},
              {"invocations", Json::array({std::move(invocation)})}};
  // Without a known directory the base is left out, though relative results still name
  // "%SRCROOT%".
  if (const std::string base = DirectoryUri(currentDirectory_, style_); !base.empty()) {
    run["originalUriBaseIds"] = {{kSourceRoot, {{"uri", base}}}};
  }
  run["results"] = std::move(results);

  const Json log = {{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
                    {"version", "2.1.0"},
                    {"runs", Json::array({std::move(run)})}};
  // The replace handler matters: by default dump throws on a byte that is not UTF-8, and the whole
  // log would be lost.
  return log.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace morvane::check_tool
