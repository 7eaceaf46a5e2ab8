// The language server's benchmark: a completion request, a full-file
// diagnostics pass and a workspace symbol query, each from the JSON message
// to the JSON answer, on a framework of 10,000 methods and an open source
// of 10,000 lines.
//
// The framework (in memory, built by the server at "initialize" as the
// add-in builds it) holds 500 objects in ten chains of 50 levels, each with
// 20 methods (Init and Done redefined down the chain) and 5 variables.  The
// source holds 1,000 methods of 10 lines each, every one with a SetObject,
// locals, calls and a register that the checks report.
//
// Completion: each request first types a line into a random method (an
// incremental change, not timed), then asks for completion at its end:
// the object list after "::", a member list of a deep object with and
// without a prefix, a register call through SetObject, an ancestor call and
// a variable access.  Diagnostics: a change to one line, then the pass the
// server runs at the next idle moment (both checks over the whole text and
// the publishDiagnostics message).  Workspace symbols: queries over the
// database's 13,000 records (no match, a few, more than the 250 answered,
// the empty query), from the JSON message to the answer with the
// definitions' locations, DIAGNOSTIC_PASSES rounds.  Prints p50, p99 and
// the maximum of each; the bars (completion p99 at most 5 ms, diagnostics
// p99 at most 20 ms) decide the exit status.
//
//   morvane-lsp-bench [COMPLETIONS [DIAGNOSTIC_PASSES]]   (default 2000 200)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "containers/container_classes.h"
#include "lsp/language_server.h"
#include "objinfo/info_lists.h"
#include "runtime/class_chain.h"
#include "support/memory_file_system.h"

namespace {

using namespace morvane;
using Clock = std::chrono::steady_clock;
using lsp::Json;

constexpr int kChains = 10;
constexpr int kLevels = 50;
constexpr int kOwnMethods = 18;
constexpr int kVariables = 5;
constexpr int kSourceMethods = 1000;
constexpr int kLinesPerMethod = 10;
constexpr const char* kRoot = "/fw";
constexpr const char* kUri = "file:///src/Scene.asm";

const char* const kVerbs[kOwnMethods] = {"Draw",  "Move",     "Resize", "Hide",   "Show",    "Rotate",
                                         "Scale", "Copy",     "Paste",  "Load",   "Store",   "Validate",
                                         "Notify", "Attach",  "Detach", "Measure", "Paint",  "Erase"};

std::string ObjectName(int chain, int level) { return "Shape" + std::to_string(chain) + "L" + std::to_string(level); }

// One definition file per chain.
void AddFramework(test_support::MemoryFileSystem& files) {
  std::size_t methods = 0;
  for (int chain = 0; chain < kChains; ++chain) {
    std::string text;
    for (int level = 0; level < kLevels; ++level) {
      text += "Object " + ObjectName(chain, level) + ", ID" + std::to_string(level);
      if (level != 0) text += ", " + ObjectName(chain, level - 1);
      text += "\r\n";
      text += level == 0 ? "  StaticMethod Init, POINTER, DWORD\r\n  DynamicMethod Done\r\n"
                         : "  RedefineMethod Init, POINTER, DWORD\r\n  RedefineMethod Done\r\n";
      for (int k = 0; k < kOwnMethods; ++k) {
        static const char* const kKeywords[] = {"StaticMethod", "DynamicMethod", "InterfaceMethod", "DynamicAbstract"};
        text += std::string("  ") + kKeywords[k % 4] + " " + kVerbs[k] + "L" + std::to_string(level);
        text += k % 3 == 0 ? "\r\n" : ", SDWORD, SDWORD ; to\r\n";
      }
      methods += 2 + kOwnMethods;
      for (int k = 0; k < kVariables; ++k) {
        text += "  DefineVariable dField" + std::to_string(k) + "L" + std::to_string(level) + ", DWORD, 0\r\n";
      }
      text += "ObjectEnd\r\n\r\n";
    }
    files.AddFile(std::string(kRoot) + "/Code/Objects/Chain" + std::to_string(chain) + ".inc", text);
  }
  if (methods != 10000) std::abort();
}

std::string MethodOwner(int method) { return ObjectName(method % kChains, kLevels - 1 - method % 7); }

// 1,000 methods of 10 lines.
std::string MakeSource() {
  std::string source;
  for (int m = 0; m < kSourceMethods; ++m) {
    const std::string owner = MethodOwner(m);
    source += "Method " + owner + ".Run" + std::to_string(m) + ", uses esi edi, dArg:DWORD\r\n";
    source += "    LOCAL dTemp:DWORD, dOther:DWORD\r\n";
    source += "    SetObject esi, " + owner + "\r\n";
    source += "    mov edi, dArg\r\n";
    source += "    mov eax, [esi].dField0L0\r\n";
    source += "    mov dTemp, eax\r\n";
    source += "    OCall esi::" + owner + ".MoveL3, dTemp, 2\r\n";
    source += "    add eax, ebx    ; ebx is not preserved\r\n";
    source += "    .if eax == 0\r\n";
    source += "MethodEnd\r\n";
  }
  return source;
}

struct Stats {
  std::vector<double> micros;
  void Add(double us) { micros.push_back(us); }
  double Percentile(double p) {
    if (micros.empty()) return 0;
    std::sort(micros.begin(), micros.end());
    return micros[std::min(micros.size() - 1, static_cast<std::size_t>(p * static_cast<double>(micros.size())))];
  }
};

Json Message(std::int64_t id, const char* method, Json params) {
  Json message = {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
  if (id >= 0) message["id"] = id;
  return message;
}

Json Change(std::uint32_t line, std::uint32_t endLine, const std::string& text, int version) {
  const Json range = {{"start", {{"line", line}, {"character", 0}}}, {"end", {{"line", endLine}, {"character", 0}}}};
  return {{"textDocument", {{"uri", kUri}, {"version", version}}},
          {"contentChanges", {{{"range", range}, {"text", text}}}}};
}

}  // namespace

int main(int argc, char** argv) {
  const int completions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  const int passes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
  ClassChain::Instance().SetUp();
  DefineContainerClasses();
  objinfo::DefineInformationClasses();

  test_support::MemoryFileSystem files;
  AddFramework(files);
  lsp::LanguageServer server({files, [](std::string_view) {}, [](std::string_view) { return std::string(); }});
  auto send = [&server](const Json& message) {
    server.HandleMessage(message.dump());
    return server.TakeOutgoing();
  };
  const auto buildStart = Clock::now();
  send(Message(1, "initialize", {{"capabilities", Json::object()}, {"initializationOptions", {{"frameworkRoot", kRoot}}}}));
  const double buildMs = std::chrono::duration<double, std::milli>(Clock::now() - buildStart).count();
  send(Message(-1, "initialized", Json::object()));
  const std::string source = MakeSource();
  send(Message(-1, "textDocument/didOpen",
               {{"textDocument", {{"uri", kUri}, {"languageId", "asm"}, {"version", 1}, {"text", source}}}}));
  server.RunIdleWork();
  server.TakeOutgoing();

  std::mt19937 random(2024);
  std::map<std::string, Stats> byKind;
  Stats allCompletions;
  int version = 1;
  std::int64_t id = 10;
  std::size_t largestList = 0;
  for (int i = 0; i < completions; ++i) {
    const int method = static_cast<int>(random() % kSourceMethods);
    const std::string owner = MethodOwner(method);
    const auto line = static_cast<std::uint32_t>(method * kLinesPerMethod + 8);  // after the SetObject
    struct Request {
      const char* kind;
      std::string text;
    };
    const Request requests[] = {
        {"object list", "    OCall esi::"},
        {"member list", "    OCall esi::" + owner + "."},
        {"member prefix", "    OCall esi::" + owner + ".Dr"},
        {"register call", "    OCall esi.Mo"},
        {"ancestor call", "    ACall esi::" + owner + ".Re"},
        {"variables", "    mov eax, [esi].dF"},
    };
    const Request& request = requests[static_cast<std::size_t>(i) % std::size(requests)];
    send(Message(-1, "textDocument/didChange", Change(line, line, request.text + "\r\n", ++version)));
    const Json ask = Message(id++, "textDocument/completion",
                             {{"textDocument", {{"uri", kUri}}},
                              {"position", {{"line", line}, {"character", request.text.size()}}}});
    const std::string body = ask.dump();
    const auto start = Clock::now();
    server.HandleMessage(body);
    const std::vector<std::string> answer = server.TakeOutgoing();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    byKind[request.kind].Add(us);
    allCompletions.Add(us);
    const Json parsed = Json::parse(answer.at(0));
    if (!parsed["result"].is_object()) {
      std::fprintf(stderr, "no completion for '%s'\n", request.text.c_str());
      return 2;
    }
    largestList = std::max(largestList, parsed["result"]["items"].size());
    send(Message(-1, "textDocument/didChange", Change(line, line + 1, "", ++version)));
  }
  server.RunIdleWork();
  server.TakeOutgoing();

  Stats diagnostics;
  std::size_t findings = 0;
  for (int i = 0; i < passes; ++i) {
    const auto line = static_cast<std::uint32_t>((random() % kSourceMethods) * kLinesPerMethod + 3);
    send(Message(-1, "textDocument/didChange", Change(line, line + 1, "    mov edi, dArg\r\n", ++version)));
    const auto start = Clock::now();
    server.RunIdleWork();
    const std::vector<std::string> published = server.TakeOutgoing();
    diagnostics.Add(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    findings = Json::parse(published.at(0))["params"]["diagnostics"].size();
  }

  // Workspace symbols: queries that match nothing (every record read), a
  // few names, and more than the 250 answered, each answer with the
  // definitions' locations.
  struct SymbolQuery {
    const char* kind;
    const char* query;
  };
  const SymbolQuery symbolQueries[] = {
      {"no match", "zzz"},
      {"one object", "shape3l45"},
      {"method names", "movel1"},
      {"250 of 2500", "dfield"},
      {"empty query", ""},
  };
  std::map<std::string, Stats> symbolsByKind;
  std::map<std::string, std::size_t> symbolCounts;
  Stats allSymbols;
  for (int round = 0; round < passes; ++round) {
    for (const SymbolQuery& query : symbolQueries) {
      const std::string body = Message(id++, "workspace/symbol", {{"query", query.query}}).dump();
      const auto start = Clock::now();
      server.HandleMessage(body);
      const std::vector<std::string> answer = server.TakeOutgoing();
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      symbolsByKind[query.kind].Add(us);
      allSymbols.Add(us);
      symbolCounts[query.kind] = Json::parse(answer.at(0))["result"].size();
    }
  }

  std::printf("framework: %d objects in chains of %d, 10000 methods, %d variables; built in %.1f ms\n",
              kChains * kLevels, kLevels, kChains * kLevels * kVariables, buildMs);
  std::printf("source: %d lines, %zu bytes; largest completion list %zu items\n", kSourceMethods * kLinesPerMethod,
              source.size(), largestList);
  std::printf("%-20s %10s %10s %10s\n", "completion request", "p50 us", "p99 us", "max us");
  for (auto& [kind, stats] : byKind) {
    std::printf("  %-18s %10.1f %10.1f %10.1f\n", kind.c_str(), stats.Percentile(0.50), stats.Percentile(0.99),
                stats.Percentile(1.0));
  }
  const double completionP99 = allCompletions.Percentile(0.99);
  std::printf("  %-18s %10.1f %10.1f %10.1f\n", "all", allCompletions.Percentile(0.50), completionP99,
              allCompletions.Percentile(1.0));
  const double diagnosticsP99 = diagnostics.Percentile(0.99);
  std::printf("%-20s %10.1f %10.1f %10.1f   (%zu findings)\n", "diagnostics pass", diagnostics.Percentile(0.50),
              diagnosticsP99, diagnostics.Percentile(1.0), findings);
  std::printf("%-20s %10s %10s %10s\n", "workspace symbols", "p50 us", "p99 us", "max us");
  for (const SymbolQuery& query : symbolQueries) {
    Stats& stats = symbolsByKind[query.kind];
    std::printf("  %-18s %10.1f %10.1f %10.1f   (%zu symbols)\n", query.kind, stats.Percentile(0.50),
                stats.Percentile(0.99), stats.Percentile(1.0), symbolCounts[query.kind]);
  }
  std::printf("  %-18s %10.1f %10.1f %10.1f\n", "all", allSymbols.Percentile(0.50), allSymbols.Percentile(0.99),
              allSymbols.Percentile(1.0));
  const bool completionMet = completionP99 <= 5000.0;
  const bool diagnosticsMet = diagnosticsP99 <= 20000.0;
  std::printf("bar: completion p99 at most 5 ms: %s\n", completionMet ? "met" : "NOT met");
  std::printf("bar: diagnostics p99 at most 20 ms: %s\n", diagnosticsMet ? "met" : "NOT met");
  return completionMet && diagnosticsMet ? 0 : 1;
}
