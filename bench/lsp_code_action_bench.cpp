// The quick fixes' benchmark: textDocument/codeAction requests, from the
// JSON message to the JSON answer, on an open source of 10,000 lines with
// 2,000 findings (1,000 methods of 10 lines, each with an unpreserved
// register and an unused local).
//
// Each request asks, as an editor does at the cursor, for the actions of
// one line with the diagnostics the client shows there: a method's header
// (two findings, two verified fixes), or, one request in four, a line of
// its body (none).  Every twentieth request first changes a line of the
// document (not timed), so the document is not the same throughout.
// Prints p50, p99 and the maximum of each; the bar (p99 at most 5 ms)
// decides the exit status.
//
//   morvane-lsp-code-action-bench [REQUESTS]   (default 4000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "lsp/language_server.h"
#include "support/memory_file_system.h"

namespace {

using namespace morvane;
using Clock = std::chrono::steady_clock;
using lsp::Json;

constexpr int kMethods = 1000;
constexpr int kLinesPerMethod = 10;
constexpr const char* kUri = "file:///src/Scene.asm";

std::string MakeSource() {
  std::string source;
  for (int m = 0; m < kMethods; ++m) {
    source += "Method Shape" + std::to_string(m % 50) + ".Run" + std::to_string(m) + ", uses esi edi, dArg:DWORD\r\n";
    source += "    LOCAL dTemp:DWORD, dOther:DWORD\r\n";
    source += "    SetObject esi\r\n";
    source += "    mov edi, dArg\r\n";
    source += "    mov eax, [esi].dField0\r\n";
    source += "    mov dTemp, eax\r\n";
    source += "    OCall esi::Shape.Move, dTemp, 2\r\n";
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

Json Range(std::uint32_t line, std::uint32_t character) {
  return {{"start", {{"line", line}, {"character", character}}}, {"end", {{"line", line}, {"character", character}}}};
}

}  // namespace

int main(int argc, char** argv) {
  const int requests = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4000;
  test_support::MemoryFileSystem files;
  lsp::LanguageServer server({files, [](std::string_view) {}, [](std::string_view) { return std::string(); }});
  auto send = [&server](const Json& message) {
    server.HandleMessage(message.dump());
    return server.TakeOutgoing();
  };
  send(Message(1, "initialize", {{"capabilities", Json::object()}}));
  send(Message(-1, "initialized", Json::object()));
  const std::string source = MakeSource();
  send(Message(-1, "textDocument/didOpen",
               {{"textDocument", {{"uri", kUri}, {"languageId", "asm"}, {"version", 1}, {"text", source}}}}));
  server.RunIdleWork();
  const Json published = Json::parse(server.TakeOutgoing().at(0))["params"]["diagnostics"];
  const std::size_t findings = published.size();

  std::mt19937 random(2024);
  Stats headers;
  Stats bodies;
  std::size_t actionsOffered = 0;
  int version = 1;
  std::int64_t id = 10;
  for (int i = 0; i < requests; ++i) {
    const auto method = static_cast<std::uint32_t>(random() % kMethods);
    if (i % 20 == 19) {
      // A change elsewhere: the document is edited between requests.
      const std::uint32_t changed = static_cast<std::uint32_t>(random() % kMethods) * kLinesPerMethod + 5;
      send(Message(-1, "textDocument/didChange",
                   {{"textDocument", {{"uri", kUri}, {"version", ++version}}},
                    {"contentChanges", {{{"range", Range(changed, 4)}, {"text", " "}}}}}));
    }
    const bool onHeader = i % 4 != 3;
    const std::uint32_t line = method * kLinesPerMethod + (onHeader ? 0 : 4);
    Json diagnostics = Json::array();
    for (const Json& diagnostic : published) {
      if (diagnostic["range"]["start"]["line"] == line) diagnostics.push_back(diagnostic);
    }
    const std::string body =
        Message(id++, "textDocument/codeAction",
                {{"textDocument", {{"uri", kUri}}}, {"range", Range(line, 8)}, {"context", {{"diagnostics", diagnostics}}}})
            .dump();
    const auto start = Clock::now();
    server.HandleMessage(body);
    const std::vector<std::string> answer = server.TakeOutgoing();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    (onHeader ? headers : bodies).Add(us);
    const Json result = Json::parse(answer.at(0))["result"];
    if (!result.is_array() || (onHeader && result.size() != 2)) {
      std::fprintf(stderr, "unexpected answer at line %u: %s\n", line, answer.at(0).c_str());
      return 2;
    }
    actionsOffered += result.size();
  }

  std::printf("source: %d lines, %zu bytes, %zu findings; %zu actions offered\n", kMethods * kLinesPerMethod,
              source.size(), findings, actionsOffered);
  std::printf("%-28s %10s %10s %10s\n", "codeAction request", "p50 us", "p99 us", "max us");
  Stats all;
  for (const double us : headers.micros) all.Add(us);
  for (const double us : bodies.micros) all.Add(us);
  std::printf("  %-26s %10.1f %10.1f %10.1f\n", "header line (2 fixes)", headers.Percentile(0.5),
              headers.Percentile(0.99), headers.Percentile(1.0));
  std::printf("  %-26s %10.1f %10.1f %10.1f\n", "body line (none)", bodies.Percentile(0.5), bodies.Percentile(0.99),
              bodies.Percentile(1.0));
  const double p99 = all.Percentile(0.99);
  std::printf("  %-26s %10.1f %10.1f %10.1f\n", "all", all.Percentile(0.5), p99, all.Percentile(1.0));
  const bool met = p99 <= 5000.0;
  std::printf("bar: codeAction p99 at most 5 ms: %s\n", met ? "met" : "NOT met");
  return met ? 0 : 1;
}
