// What both completion keystroke benchmarks type against: a framework of
// 500 objects in ten chains of 50 levels, each with 20 methods (Init and Done
// redefined below the root, 18 of its own of the four kinds) and 5
// variables; a method of one deep object whose SetObject stands 60 lines
// above the line typed on; and the five typing scenarios of a round.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace morvane::bench {

inline constexpr int kChains = 10;
inline constexpr int kLevels = 50;
inline constexpr int kMethodsPerObject = 20;  // Init and Done redefined, 18 of its own
inline constexpr int kVariablesPerObject = 5;

inline constexpr const char* kVerbs[] = {"Draw", "Move",  "Resize",   "Hide",   "Show",   "Rotate",
                                         "Scale", "Copy", "Paste",    "Load",   "Store",  "Validate",
                                         "Notify", "Attach", "Detach", "Measure", "Paint", "Erase"};
static_assert(sizeof(kVerbs) / sizeof(kVerbs[0]) == kMethodsPerObject - 2);

inline std::string ObjectName(int chain, int level) {
  return "Shape" + std::to_string(chain) + "Level" + std::to_string(level);
}

// One method of an object: its name, kind (1 static, 2 dynamic, 3
// interface, 4 redefined) and arguments (null: none).
struct BenchMethod {
  std::string name;
  std::uint32_t kind;
  const char* arguments;
};

inline std::vector<BenchMethod> MethodsOf(int level) {
  std::vector<BenchMethod> methods;
  methods.push_back({"Init", level == 0 ? 1u : 4u, "POINTER, DWORD"});
  methods.push_back({"Done", level == 0 ? 2u : 4u, nullptr});
  for (int k = 0; k < kMethodsPerObject - 2; ++k) {
    methods.push_back({std::string(kVerbs[k]) + "L" + std::to_string(level), 1 + static_cast<std::uint32_t>(k % 4),
                       k % 3 == 0 ? nullptr : "SDWORD, SDWORD"});
  }
  return methods;
}

inline std::string VariableName(int k, int level) {
  return "dField" + std::to_string(k) + "L" + std::to_string(level);
}

// A method whose SetObject stands 60 lines above the line typed on (the
// last line but one, empty).
inline std::string MakeSource(const std::string& object) {
  std::string source = "Method " + object + ".Run, uses esi edi\r\n    SetObject esi, " + object + "\r\n";
  for (int i = 0; i < 60; ++i) source += "    mov eax, [esi].dField0L0    ; line " + std::to_string(i) + "\r\n";
  source += "\r\nMethodEnd\r\n";
  return source;
}

struct Scenario {
  const char* kind;
  std::string keys;  // a key text; one that starts with a character begins on an empty line
};

inline std::vector<Scenario> RoundScenarios(const std::string& object) {
  return {
      {"object list", "    OCall esi::" + object},
      {"member list", "{Down}{Tab}DrawL"},
      {"register call", "    OCall esi.Mo"},
      {"ancestor call", "    ACall esi.Re"},
      {"variables", "    mov eax, [esi].dF"},
  };
}

struct Stats {
  std::vector<double> micros;
  void Add(double us) { micros.push_back(us); }
  double Percentile(double p) {
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return 0;
    return micros[std::min(micros.size() - 1, static_cast<std::size_t>(p * static_cast<double>(micros.size())))];
  }
};

// Prints the timing table: p50, p99 and the maximum of each kind of
// keystroke, of those that ran a handler (completing) and of all.
inline void PrintKeystrokeTable(std::map<std::string, Stats>& byKind, Stats& completing, Stats& all) {
  std::printf("%-16s %10s %10s %10s\n", "keystroke", "p50 us", "p99 us", "max us");
  for (auto& [kind, stats] : byKind) {
    std::printf("%-16s %10.1f %10.1f %10.1f\n", kind.c_str(), stats.Percentile(0.50), stats.Percentile(0.99),
                stats.Percentile(1.0));
  }
  std::printf("%-16s %10.1f %10.1f %10.1f\n", "completing", completing.Percentile(0.50),
              completing.Percentile(0.99), completing.Percentile(1.0));
  std::printf("%-16s %10.1f %10.1f %10.1f\n", "all", all.Percentile(0.50), all.Percentile(0.99),
              all.Percentile(1.0));
}

}  // namespace morvane::bench
