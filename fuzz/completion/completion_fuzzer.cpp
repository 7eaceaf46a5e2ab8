// libFuzzer target over the completion engine: random source text in an
// editor, random keys typed into it (text, the keys the engine acts on,
// caret moves), random list selections, and notifications with damaged
// positions, against a small database.  Every line the editor notifies is
// handed over in a heap block of exactly its size, and the engine's line
// copy poisons what lies after its text, so AddressSanitizer reports any
// read past the line.  After every step the state must be one of the
// listed values, the tip's highlight must lie inside its text, a visible
// tip belongs to a tip state, and a visible list to a list state and holds
// only entries of the last fill (the engine refilled the list during the
// last notification it acted on; its refill filter, which passes on only
// refills that change the entries, has tests of its own), and every change
// of the list box's entries is followed by showing or hiding it (the host's
// list box draws again only then).  A Tab or Enter the engine consumes
// changes no line but the caret's, and inserts only an entry of that fill.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// The line whose start is the last at or before position.
std::uint32_t LineHolding(const MemoryEditor& editor, std::uint32_t position) {
  std::uint32_t line = 0;
  while (line + 1 < editor.Lines().size() && editor.StartOfLine(line + 1) <= position) ++line;
  return line;
}

// What the engine was told and did, watched from outside.
class Watch {
 public:
  explicit Watch(CompletionSimulator& simulator) : simulator_(simulator) {}

  // Every notification goes through here, the editor's and the damaged ones.
  void Notify(const SelectionChange& change) {
    CompletionEngine& engine = simulator_.Engine();
    const bool acts = engine.ActsOn(change);
    const std::uint32_t refills = Refills();
    engine.OnSelectionChange(change, simulator_.Editor());
    if (acts) refillsBeforeLastActed_ = refills;
  }

  // Whether the list box holds the last fill: it was refilled during the
  // last notification acted on (an earlier fill is left over otherwise).
  bool HoldsTheLastFill() const { return Refills() > refillsBeforeLastActed_; }

  // Delivers a Tab or Enter (deliver answers whether the engine consumed it)
  // and checks what an acceptance may change.
  template <class Deliver>
  void Accept(Deliver&& deliver) {
    MemoryEditor& editor = simulator_.Editor();
    const std::vector<std::string> lines = editor.Lines();
    // The caret as EM_GETSEL tells it: the selection's later end.
    const std::uint32_t caretLine = LineHolding(editor, editor.GetSelection().end);
    const bool lastFill = HoldsTheLastFill();
    if (!deliver()) return;
    const std::vector<std::string>& after = editor.Lines();
    if (after.size() != lines.size()) std::abort();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i != caretLine && after[i] != lines[i]) std::abort();  // replaced across a line end
    }
    if (after[caretLine] != lines[caretLine] && !lastFill) std::abort();  // an entry of an earlier fill
  }

  void Check() const {
    CompletionEngine& engine = simulator_.Engine();
    const CompletionState state = engine.State();
    if (!IsCompletionState(static_cast<std::uint32_t>(state))) std::abort();
    const MemoryArgumentTip& tip = simulator_.Tip();
    if (tip.IsVisible()) {
      if (!IsTipState(state)) std::abort();
      const ArgumentTipText& shown = tip.Last();
      if (shown.highlightStart > shown.highlightEnd || shown.highlightEnd > shown.arguments.size()) std::abort();
    }
    MemoryListBox& listBox = simulator_.ListBox();
    if (listBox.ChangedSinceShownOrHidden()) std::abort();
    if (listBox.IsVisible() && (!IsListState(state) || !HoldsTheLastFill())) std::abort();
  }

 private:
  std::uint32_t Refills() const { return simulator_.Engine().Refills(); }

  CompletionSimulator& simulator_;
  std::uint32_t refillsBeforeLastActed_ = 0;
};

bool IsAcceptKey(SimulatedKey key) { return key == SimulatedKey::Tab || key == SimulatedKey::Enter; }

}  // namespace

// libFuzzer calls this once before the first input, so the classes are defined by the time
// Database() builds its lists.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ClassChain::Instance().SetUp();
  DefineContainerClasses();
  objinfo::DefineInformationClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string source = input.ConsumeRandomLengthString(4096);
  CompletionSimulator simulator(Database(), source, input.ConsumeIntegralInRange(0, 15) != 0);
  CompletionEngine& engine = simulator.Engine();
  MemoryEditor& editor = simulator.Editor();
  Watch watch(simulator);
  editor.SetListener([&](const SelectionChange& change) {
    const std::size_t length = change.lineText.size();
    auto exact = std::make_unique<char[]>(length);
    if (length != 0) std::memcpy(exact.get(), change.lineText.data(), length);
    SelectionChange copy = change;
    copy.lineText = std::string_view(exact.get(), length);
    watch.Notify(copy);
  });
  simulator.Start(input.ConsumeIntegralInRange<std::uint32_t>(1, simulator.LineCount()));
  if (input.ConsumeBool()) simulator.ListBox().SetCapacity(input.ConsumeIntegralInRange<std::size_t>(0, 4));

  for (int step = 0; step < 200 && input.remaining_bytes() > 0; ++step) {
    switch (input.ConsumeIntegralInRange(0, 9)) {
      case 0:
      case 1: {
        const std::string_view token = kTokens[input.ConsumeIntegralInRange<std::size_t>(0, kTokens.size() - 1)];
        for (const char c : token) simulator.Press(KeyStroke{SimulatedKey::Character, c});
        break;
      }
      case 2: simulator.Press(KeyStroke{SimulatedKey::Character, input.ConsumeIntegral<char>()}); break;
      case 3: {
        const KeyStroke stroke{
            static_cast<SimulatedKey>(input.ConsumeIntegralInRange(0, static_cast<int>(SimulatedKey::ControlSpace))),
            'x'};
        if (IsAcceptKey(stroke.key)) {
          watch.Accept([&] { return simulator.Press(stroke); });
        } else {
          simulator.Press(stroke);
        }
        break;
      }
      case 4: simulator.ListBox().SetSelection(input.ConsumeIntegralInRange(-1, 12)); break;
      case 5: {
        // A notification as a damaged host might send it.
        const std::string line = input.ConsumeRandomLengthString(1500);
        SelectionChange change;
        change.selectionEnd = input.ConsumeIntegral<std::uint32_t>();
        change.selectionStart = input.ConsumeBool() ? change.selectionEnd : input.ConsumeIntegral<std::uint32_t>();
        change.selectionType = input.ConsumeIntegralInRange<std::uint16_t>(0, 2);
        change.line = input.ConsumeBool() ? editor.CaretLine() : input.ConsumeIntegral<std::uint32_t>();
        change.lineStart = input.ConsumeBool() ? change.selectionEnd - std::min<std::uint32_t>(change.selectionEnd, 40)
                                               : input.ConsumeIntegral<std::uint32_t>();
        auto exact = std::make_unique<char[]>(line.size());
        if (!line.empty()) std::memcpy(exact.get(), line.data(), line.size());
        change.lineText = std::string_view(exact.get(), line.size());
        change.changed = input.ConsumeIntegralInRange<std::uint32_t>(0, 1);
        watch.Notify(change);
        break;
      }
      case 6: engine.OnKeyDown(input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegral<std::uint32_t>()); break;
      case 7: {
        const auto character = input.ConsumeIntegralInRange<std::uint32_t>(0, 40);
        const bool controlHeld = input.ConsumeBool();
        watch.Accept([&] { return engine.OnChar(character, controlHeld, editor); });
        break;
      }
      case 8: editor.SetSelection(input.ConsumeIntegral<std::uint16_t>(), input.ConsumeIntegral<std::uint16_t>()); break;
      default:
        if (input.ConsumeBool()) {
          engine.OnEditorActivated();
        } else {
          engine.OnFault();
        }
        break;
    }
    watch.Check();
  }
  simulator.Report();
  return 0;
}
