// The completion keystroke benchmark: how long one typed character takes the
// engine (the classification, the handler with its backward scan, the fill
// of the list box), against a database of 500 objects in ten chains of 50
// levels with 10,000 methods and 2,500 variables, with the in-memory list
// box (whose exact search is linear, as the host's is).
//
// Each round types four completions on a method's last line, deep in a
// random chain: an explicit type after "::" (the object list, then the
// member list of the type, 900 entries and more), a register call through
// SetObject 60 lines up, an ancestor call, and a variable access.  Every
// keystroke is timed from the key to its return, text change notification
// included.  Prints the keystroke count and the 50th and 99th percentiles
// and the maximum per kind of list, over the keystrokes that leave a
// completion active (each ran a handler), and over all keystrokes (most of
// them type the line's start and only classify it); the bar, at most 1 ms
// at the 99th percentile of all, decides the exit status.
//
//   morvane-completion-bench [ROUNDS]     (default 300)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "completion/completion_simulator.h"
#include "containers/container_classes.h"
#include "objinfo/info_lists.h"
#include "runtime/class_chain.h"
#include "runtime/sz.h"

namespace {

using namespace morvane;
using namespace morvane::completion;
using Clock = std::chrono::steady_clock;

constexpr int kChains = 10;
constexpr int kLevels = 50;
constexpr int kMethodsPerObject = 20;  // Init and Done redefined, 18 of its own
constexpr int kVariablesPerObject = 5;

std::string ObjectName(int chain, int level) { return "Shape" + std::to_string(chain) + "Level" + std::to_string(level); }

objinfo::InformationLists MakeDatabase() {
  objinfo::InformationLists lists = objinfo::InformationLists::Create(nullptr);
  auto file = std::make_unique<objinfo::FileInfo>();
  file->Path = SzDuplicate("Code\\Objects\\Shapes.inc");
  objinfo::FileInfo* shapes = file.get();
  lists.Files->Insert(std::move(file));
  static const char* const kVerbs[] = {"Draw", "Move", "Resize", "Hide", "Show", "Rotate", "Scale", "Copy", "Paste",
                                       "Load", "Store", "Validate", "Notify", "Attach", "Detach", "Measure", "Paint",
                                       "Erase"};
  for (int chain = 0; chain < kChains; ++chain) {
    for (int level = 0; level < kLevels; ++level) {
      const std::string name = ObjectName(chain, level);
      auto object = std::make_unique<objinfo::ObjectInfo>();
      object->Name = SzDuplicate(name.c_str());
      if (level != 0) object->AncestorName = SzDuplicate(ObjectName(chain, level - 1).c_str());
      object->File = shapes;
      lists.Objects->Insert(std::move(object));
      auto method = [&](std::string methodName, std::uint32_t kind, const char* arguments) {
        auto record = std::make_unique<objinfo::MethodInfo>();
        record->Kind = kind;
        record->OwnerName = SzDuplicate(name.c_str());
        record->Name = SzDuplicate(methodName.c_str());
        record->File = shapes;
        record->Arguments = SzDuplicate(arguments);
        lists.Methods->Insert(std::move(record));
      };
      method("Init", level == 0 ? 1 : 4, "POINTER, DWORD");
      method("Done", level == 0 ? 2 : 4, nullptr);
      for (int k = 0; k < kMethodsPerObject - 2; ++k) {
        method(std::string(kVerbs[k]) + "L" + std::to_string(level), 1 + static_cast<std::uint32_t>(k % 4),
               k % 3 == 0 ? nullptr : "SDWORD, SDWORD");
      }
      for (int k = 0; k < kVariablesPerObject; ++k) {
        auto record = std::make_unique<objinfo::VariableInfo>();
        record->Kind = 1;
        record->OwnerName = SzDuplicate(name.c_str());
        record->Name = SzDuplicate(("dField" + std::to_string(k) + "L" + std::to_string(level)).c_str());
        record->File = shapes;
        lists.Variables->Insert(std::move(record));
      }
    }
  }
  return lists;
}

// A method whose SetObject stands 60 lines above the line typed on.
std::string MakeSource(const std::string& object) {
  std::string source = "Method " + object + ".Run, uses esi edi\r\n    SetObject esi, " + object + "\r\n";
  for (int i = 0; i < 60; ++i) source += "    mov eax, [esi].dField0L0    ; line " + std::to_string(i) + "\r\n";
  source += "\r\nMethodEnd\r\n";
  return source;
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

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  ClassChain::Instance().SetUp();
  DefineContainerClasses();
  objinfo::DefineInformationClasses();
  objinfo::InformationLists lists = MakeDatabase();

  std::mt19937 random(2024);
  std::map<std::string, Stats> byKind;
  Stats all;
  Stats completing;  // keystrokes that leave a completion active: they ran a handler
  std::size_t largestList = 0;
  for (int round = 0; round < rounds; ++round) {
    const int chain = static_cast<int>(random() % kChains);
    const int level = kLevels - 1 - static_cast<int>(random() % 5);
    const std::string object = ObjectName(chain, level);
    CompletionSimulator simulator(lists, MakeSource(object));
    const std::uint32_t typedLine = simulator.LineCount() - 2;
    struct Scenario {
      const char* kind;
      std::string keys;
    };
    const Scenario scenarios[] = {
        {"object list", "    OCall esi::" + object},
        {"member list", "{Down}{Tab}DrawL"},
        {"register call", "    OCall esi.Mo"},
        {"ancestor call", "    ACall esi.Re"},
        {"variables", "    mov eax, [esi].dF"},
    };
    for (const Scenario& scenario : scenarios) {
      if (scenario.keys[0] != '{') simulator.Start(typedLine);
      std::string error;
      const auto strokes = ParseKeys(scenario.keys, error);
      for (const KeyStroke& stroke : *strokes) {
        const auto start = Clock::now();
        simulator.Press(stroke);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        byKind[scenario.kind].Add(us);
        all.Add(us);
        if (simulator.Engine().IsActive()) completing.Add(us);
        largestList = std::max(largestList, simulator.ListBox().Entries().size());
      }
    }
  }
  std::printf("completion keystrokes: %zu over %d rounds; database: %d objects in chains of %d, %zu methods, "
              "%zu variables; largest list %zu entries\n",
              all.micros.size(), rounds, kChains * kLevels, kLevels, lists.Methods->Items().size(),
              lists.Variables->Items().size(), largestList);
  std::printf("%-16s %10s %10s %10s\n", "keystroke", "p50 us", "p99 us", "max us");
  for (auto& [kind, stats] : byKind) {
    std::printf("%-16s %10.1f %10.1f %10.1f\n", kind.c_str(), stats.Percentile(0.50), stats.Percentile(0.99),
                stats.Percentile(1.0));
  }
  std::printf("%-16s %10.1f %10.1f %10.1f\n", "completing", completing.Percentile(0.50),
              completing.Percentile(0.99), completing.Percentile(1.0));
  const double p99 = all.Percentile(0.99);
  std::printf("%-16s %10.1f %10.1f %10.1f\n", "all", all.Percentile(0.50), p99, all.Percentile(1.0));
  std::printf("bar: p99 at most 1000 us: %s\n", p99 <= 1000.0 ? "met" : "NOT met");
  return p99 <= 1000.0 ? 0 : 1;
}
