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

#include "completion_bench_framework.h"
#include "completion/completion_simulator.h"
#include "containers/container_classes.h"
#include "objinfo/info_lists.h"
#include "runtime/class_chain.h"
#include "runtime/sz.h"

namespace {

using namespace morvane;
using namespace morvane::bench;
using namespace morvane::completion;
using Clock = std::chrono::steady_clock;

objinfo::InformationLists MakeDatabase() {
  objinfo::InformationLists lists = objinfo::InformationLists::Create(nullptr);
  auto file = std::make_unique<objinfo::FileInfo>();
  file->Path = SzDuplicate("Code\\Objects\\Shapes.inc");
  objinfo::FileInfo* shapes = file.get();
  lists.Files->Insert(std::move(file));
  for (int chain = 0; chain < kChains; ++chain) {
    for (int level = 0; level < kLevels; ++level) {
      const std::string name = ObjectName(chain, level);
      auto object = std::make_unique<objinfo::ObjectInfo>();
      object->Name = SzDuplicate(name.c_str());
      if (level != 0) object->AncestorName = SzDuplicate(ObjectName(chain, level - 1).c_str());
      object->File = shapes;
      lists.Objects->Insert(std::move(object));
      for (const BenchMethod& method : MethodsOf(level)) {
        auto record = std::make_unique<objinfo::MethodInfo>();
        record->Kind = method.kind;
        record->OwnerName = SzDuplicate(name.c_str());
        record->Name = SzDuplicate(method.name.c_str());
        record->File = shapes;
        record->Arguments = SzDuplicate(method.arguments);
        lists.Methods->Insert(std::move(record));
      }
      for (int k = 0; k < kVariablesPerObject; ++k) {
        auto record = std::make_unique<objinfo::VariableInfo>();
        record->Kind = 1;
        record->OwnerName = SzDuplicate(name.c_str());
        record->Name = SzDuplicate(VariableName(k, level).c_str());
        record->File = shapes;
        lists.Variables->Insert(std::move(record));
      }
    }
  }
  return lists;
}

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
    for (const Scenario& scenario : RoundScenarios(object)) {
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
  PrintKeystrokeTable(byKind, completing, all);
  const double p99 = all.Percentile(0.99);
  std::printf("bar: p99 at most 1000 us: %s\n", p99 <= 1000.0 ? "met" : "NOT met");
  return p99 <= 1000.0 ? 0 : 1;
}
