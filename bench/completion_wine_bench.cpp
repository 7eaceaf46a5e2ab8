// The completion keystroke benchmark under Wine, with the real add-in and
// the real list box: MorvaneAddIn.dll in the stand-in host, its database
// built at start-up from a generated definition file of the framework the
// native benchmark uses (500 objects in ten chains of 50, 10,000 methods),
// and the same rounds typed through the editor's pane.  Each keystroke is
// timed from the key to the end of everything it set off: the editor's
// change, its notification, the add-in's window procedures, classification,
// handler and fill of the host's list box (LB_ messages, the exact search
// included) and showing the list at the caret.  Prints the percentiles as
// the native benchmark does; there is no bar (the native benchmark's bar is
// for the engine with its in-memory list box).
//
//   morvane-completion-wine-bench [ROUNDS]     (default 50)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "completion_bench_framework.h"
#include "host/standin_host.h"

namespace {

using namespace morvane::bench;
using morvane::standin::StandinHost;
using Clock = std::chrono::steady_clock;

const char* DefinitionMacro(std::uint32_t kind) {
  switch (kind) {
    case 1: return "StaticMethod";
    case 2: return "DynamicMethod";
    case 3: return "InterfaceMethod";
    default: return "RedefineMethod";
  }
}

// The framework's definition file, as the parser reads it.
std::string DefinitionText() {
  std::string text;
  for (int chain = 0; chain < kChains; ++chain) {
    for (int level = 0; level < kLevels; ++level) {
      const std::string name = ObjectName(chain, level);
      text += "Object " + name + ", " + name + "ID";
      if (level != 0) text += ", " + ObjectName(chain, level - 1);
      text += "\r\n";
      for (const BenchMethod& method : MethodsOf(level)) {
        text += std::string("  ") + DefinitionMacro(method.kind) + " " + method.name;
        if (method.arguments != nullptr) text += std::string(", ") + method.arguments;
        text += "\r\n";
      }
      for (int k = 0; k < kVariablesPerObject; ++k) text += "  DefineVariable " + VariableName(k, level) + ", DWORD, 0\r\n";
      text += "ObjectEnd\r\n";
    }
  }
  return text;
}

// The keys of a key text one by one: a character or a key in braces.
std::vector<std::string> KeyStrokes(const std::string& keys) {
  std::vector<std::string> strokes;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::size_t close = keys[i] == '{' ? keys.find('}', i + 2) : std::string::npos;
    const std::size_t length = close != std::string::npos ? close - i + 1 : 1;
    strokes.push_back(keys.substr(i, length));
    i += length - 1;
  }
  return strokes;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

  char temp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temp);
  const std::filesystem::path root = std::filesystem::path(temp) / "morvane-completion-wine-bench";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Code" / "Objects");
  std::ofstream(root / "Code" / "Objects" / "Shapes.inc", std::ios::binary) << DefinitionText();
  ::SetEnvironmentVariableA("MORVANE_PATH", root.string().c_str());

  std::map<std::string, Stats> byKind;
  Stats all;
  Stats completing;  // keystrokes after which the list is shown: they ran a handler and a fill
  std::size_t largestList = 0;
  {
    StandinHost host;
    if (host.LoadAddIn("MorvaneAddIn.dll", 2) == nullptr) {
      std::fprintf(stderr, "morvane-completion-wine-bench: %s\n", host.LoadError().c_str());
      return 2;
    }
    const HWND list = host.Handles().completionList;
    std::mt19937 random(2024);
    for (int round = 0; round < rounds; ++round) {
      const int chain = static_cast<int>(random() % kChains);
      const int level = kLevels - 1 - static_cast<int>(random() % 5);
      const std::string object = ObjectName(chain, level);
      const HWND child = host.OpenEditor("C:\\src\\Run.asm", MakeSource(object));
      const HWND editor = StandinHost::EditorOf(child);
      const HWND pane = StandinHost::FirstPaneOf(child);
      const auto& buffer = StandinHost::EditorControlOf(child)->Buffer();
      const std::size_t typedLine = buffer.LineCount() - 3;  // the empty line before MethodEnd
      for (const Scenario& scenario : RoundScenarios(object)) {
        if (scenario.keys[0] != '{') {
          // A fresh line: the completion ended, the line emptied (not timed).
          host.TypeKeys(pane, "{Esc}");
          const std::size_t start = buffer.LineStart(typedLine);
          ::SendMessageA(editor, EM_SETSEL, start, static_cast<LPARAM>(start + buffer.LineLength(typedLine)));
          ::SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
          ::SetFocus(pane);
        }
        for (const std::string& stroke : KeyStrokes(scenario.keys)) {
          const auto begin = Clock::now();
          host.TypeKeys(pane, stroke);
          const double us = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
          byKind[scenario.kind].Add(us);
          all.Add(us);
          if (::IsWindowVisible(list)) completing.Add(us);
          largestList = std::max(largestList, static_cast<std::size_t>(::SendMessageA(list, LB_GETCOUNT, 0, 0)));
        }
      }
      host.TypeKeys(pane, "{Esc}");
      host.CloseFile(child);
    }
  }
  std::filesystem::remove_all(root);

  std::printf("completion keystrokes under Wine: %zu over %d rounds; database: %d objects in chains of %d, %d "
              "methods; largest list %zu entries\n",
              all.micros.size(), rounds, kChains * kLevels, kLevels, kChains * kLevels * kMethodsPerObject,
              largestList);
  PrintKeystrokeTable(byKind, completing, all);
  return 0;
}
