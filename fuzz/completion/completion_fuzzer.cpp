// libFuzzer target over the completion engine: random source text in an
// editor, random keys typed into it (text, the keys the engine acts on,
// caret moves), random list selections, and notifications with damaged
// positions, against a small database.  Every line the editor notifies is
// handed over in a heap block of exactly its size, and the engine's line
// copy poisons what lies after its text, so AddressSanitizer reports any
// read past the line.  After every step the state must be one of the
// listed values and the tip's highlight must lie inside its text.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "completion/completion_simulator.h"
#include "containers/container_classes.h"
#include "objinfo/info_lists.h"
#include "runtime/class_chain.h"
#include "support/information_builder.h"

namespace {

using namespace morvane;
using namespace morvane::completion;

// Built once, on the first input, and shared by all later ones, so anything that changed these
// lists would carry over between inputs. The entries are chosen to be awkward: Ring and Loop name
// each other as parent, so a walk up the parents never reaches a root; dFlags exists in both
// Primer and Point; some names are null; one argument list has an empty item between two commas;
// and Odd has the number 9 where the other methods use 1 to 4, with a null argument text.
objinfo::InformationLists& Database() {
  static objinfo::InformationLists lists = test_support::InformationBuilder()
                                               .Object("Primer")
                                               .Method("Primer", "Init", 1, "POINTER")
                                               .Method("Primer", "Done", 2)
                                               .Variable("Primer", "dFlags", 1)
                                               .Object("Point", "Primer")
                                               .Method("Point", "Init", 4, "POINTER, SDWORD, SDWORD")
                                               .Method("Point", "Move", 2, "SDWORD,,SDWORD")
                                               .Variable("Point", "X", 1)
                                               .Variable("Point", "dFlags", 2)
                                               .Object("Ring", "Loop")
                                               .Object("Loop", "Ring")
                                               .Method("Loop", "Spin", 3, "")
                                               .Method("Ring", "Odd", 9, nullptr)
                                               .Object(nullptr, "Point")
                                               .Method(nullptr, "Stray", 1, "DWORD")
                                               .Method("Point", nullptr, 2)
                                               .Interface("IUnknown")
                                               .InterfaceMethod("IUnknown", "Release", "DWORD")
                                               .Interface("IShape", "IUnknown")
                                               .InterfaceMethod("IShape", "Area", ":PTR REAL8")
                                               .Take();
  return lists;
}

// Texts that lead into the completion contexts, typed as one string.
constexpr std::array<std::string_view, 24> kTokens{
    "New ",    "New(",    "Destroy ", "OCall ", "ACall ",      "ICall ",       "TCall(",     "::",
    ".",       ",",       " ",        "esi",    "[esi]",       "Point",        "IShape",     "Ring",
    "Object ", "Method ", "SetObject ", "MakeObjects ", "LoadObjects ", "Primer.", "\t", ":",
};

// Aborts on a broken rule, which libFuzzer records as a crash together with the input. A hidden
// tip is not examined. The two comparisons also bound the start: with 8 characters of arguments, a
// highlight of 3 to 8 passes, while 3 to 9 or 5 to 4 aborts.
void Check(CompletionSimulator& simulator) {
  if (!IsCompletionState(static_cast<std::uint32_t>(simulator.Engine().State()))) std::abort();
  const MemoryArgumentTip& tip = simulator.Tip();
  if (tip.IsVisible()) {
    const ArgumentTipText& shown = tip.Last();
    if (shown.highlightStart > shown.highlightEnd || shown.highlightEnd > shown.arguments.size()) std::abort();
  }
}

}  // namespace

// libFuzzer calls this once before the first input, so the classes are defined by the time
// Database() builds its lists.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ClassChain::Instance().SetUp();
  DefineContainerClasses();
  objinfo::DefineInformationClasses();
  return 0;
}

// The order in which values are drawn is the input format: adding, removing or moving a draw gives
// saved corpus inputs a different meaning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string source = input.ConsumeRandomLengthString(4096);
  // The last argument is true for 15 of the 16 values, so the false case stays rare.
  CompletionSimulator simulator(Database(), source, input.ConsumeIntegralInRange(0, 15) != 0);
  CompletionEngine& engine = simulator.Engine();
  MemoryEditor& editor = simulator.Editor();
  // Installed before Start, so notifications from the first caret placement on take this path. The
  // block is freed when the listener returns, so a view of the line kept by the engine past the
  // call would dangle.
  editor.SetListener([&](const SelectionChange& change) {
    const std::size_t length = change.lineText.size();
    auto exact = std::make_unique<char[]>(length);
    if (length != 0) std::memcpy(exact.get(), change.lineText.data(), length);
    SelectionChange copy = change;
    copy.lineText = std::string_view(exact.get(), length);
    engine.OnSelectionChange(copy, editor);
  });
  simulator.Start(input.ConsumeIntegralInRange<std::uint32_t>(1, simulator.LineCount()));
  if (input.ConsumeBool()) simulator.ListBox().SetCapacity(input.ConsumeIntegralInRange<std::size_t>(0, 4));

  // The provider returns the lowest value once its bytes run out, so without the second condition
  // the remaining steps would all type the first token.
  for (int step = 0; step < 200 && input.remaining_bytes() > 0; ++step) {
    switch (input.ConsumeIntegralInRange(0, 9)) {
      // Two of the ten values type a token, which makes this the most frequent single action.
      case 0:
      case 1: {
        const std::string_view token = kTokens[input.ConsumeIntegralInRange<std::size_t>(0, kTokens.size() - 1)];
        for (const char c : token) simulator.Press(KeyStroke{SimulatedKey::Character, c});
        break;
      }
      case 2: simulator.Press(KeyStroke{SimulatedKey::Character, input.ConsumeIntegral<char>()}); break;
      case 3:
        // The range runs from 0 to ControlSpace, so an enumerator placed after that one would
        // never be drawn.
        simulator.Press(KeyStroke{static_cast<SimulatedKey>(input.ConsumeIntegralInRange(
                                      0, static_cast<int>(SimulatedKey::ControlSpace))),
                                  'x'});
        break;
      case 4: simulator.ListBox().SetSelection(input.ConsumeIntegralInRange(-1, 12)); break;
      case 5: {
        // A notification as a damaged host might send it.
        const std::string line = input.ConsumeRandomLengthString(1500);
        // Sent straight to the engine, so it may contradict the text and caret the editor holds.
        SelectionChange change;
        change.selectionEnd = input.ConsumeIntegral<std::uint32_t>();
        change.selectionStart = input.ConsumeBool() ? change.selectionEnd : input.ConsumeIntegral<std::uint32_t>();
        change.selectionType = input.ConsumeIntegralInRange<std::uint16_t>(0, 2);
        change.line = input.ConsumeBool() ? editor.CaretLine() : input.ConsumeIntegral<std::uint32_t>();
        // Half the time the line starts up to 40 characters before the selection end; the minimum
        // stops the unsigned subtraction from wrapping. An end of 100 gives 60, an end of 25 gives
        // 0.
        change.lineStart = input.ConsumeBool() ? change.selectionEnd - std::min<std::uint32_t>(change.selectionEnd, 40)
                                               : input.ConsumeIntegral<std::uint32_t>();
        auto exact = std::make_unique<char[]>(line.size());
        if (!line.empty()) std::memcpy(exact.get(), line.data(), line.size());
        change.lineText = std::string_view(exact.get(), line.size());
        change.changed = input.ConsumeIntegralInRange<std::uint32_t>(0, 1);
        engine.OnSelectionChange(change, editor);
        break;
      }
      case 6: engine.OnKeyDown(input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegral<std::uint32_t>()); break;
      case 7: engine.OnChar(input.ConsumeIntegralInRange(0, 40), input.ConsumeBool(), editor); break;
      // The 16-bit positions are not fitted to the text, so they can lie past its end or come in
      // reverse order.
      case 8: editor.SetSelection(input.ConsumeIntegral<std::uint16_t>(), input.ConsumeIntegral<std::uint16_t>()); break;
      default:
        if (input.ConsumeBool()) {
          engine.OnEditorActivated();
        } else {
          engine.OnFault();
        }
        break;
    }
    Check(simulator);
  }
  simulator.Report();
  return 0;
}
