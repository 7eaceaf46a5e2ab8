/*
 * Drives a CompletionEngine from a text of keys, with an in-memory editor, list box and tip in
 * place of windows, and prints the outcome as text. ParseKeys turns the key text into strokes, and
 * Press offers each stroke to the engine first, applying it to the editor only when the engine did
 * not consume it. The changes the editor reports come back through the listener set in the
 * constructor, so the completion state moves on inside the editor call. Report then reads editor,
 * engine, list box and tip together.
 */
#include "completion/completion_simulator.h"

#include <array>

#include "completion/icon_names.h"

namespace morvane::completion {

namespace {

struct NamedKey {
  std::string_view name;
  SimulatedKey key;
};

constexpr std::array kNamedKeys{
    NamedKey{"Tab", SimulatedKey::Tab},         NamedKey{"Enter", SimulatedKey::Enter},
    NamedKey{"Esc", SimulatedKey::Escape},      NamedKey{"Del", SimulatedKey::Delete},
    NamedKey{"BS", SimulatedKey::Backspace},    NamedKey{"Down", SimulatedKey::Down},
    NamedKey{"Up", SimulatedKey::Up},           NamedKey{"PgDn", SimulatedKey::PageDown},
    NamedKey{"PgUp", SimulatedKey::PageUp},     NamedKey{"Left", SimulatedKey::Left},
    NamedKey{"Right", SimulatedKey::Right},     NamedKey{"C-Space", SimulatedKey::ControlSpace},
};

// Virtual keys and scan codes of the keys the simulator presses.
namespace vk {
constexpr std::uint32_t kBack = 0x08;
constexpr std::uint32_t kTab = 0x09;
constexpr std::uint32_t kReturn = 0x0D;
constexpr std::uint32_t kEscape = 0x1B;
constexpr std::uint32_t kSpace = 0x20;
constexpr std::uint32_t kLeft = 0x25;
constexpr std::uint32_t kRight = 0x27;
}  // namespace vk

constexpr std::uint32_t kBackspaceCharacter = 8;

}  // namespace

// Turns "a{Tab}" into the character a and the Tab key. The first bad brace group ends the parse
// with no strokes at all and a message in error; on success error is left as it was. A '}' outside
// a group is a plain character.
std::optional<std::vector<KeyStroke>> ParseKeys(std::string_view keys, std::string& error) {
  std::vector<KeyStroke> strokes;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '{') {
      strokes.push_back(KeyStroke{SimulatedKey::Character, keys[i]});
      continue;
    }
    // Tested before the search for '}', which would otherwise take the group for a key named "{"
    // and reject it.
    if (keys.substr(i, 3) == "{{}") {
      strokes.push_back(KeyStroke{SimulatedKey::Character, '{'});
      i += 2;
      continue;
    }
    const std::size_t close = keys.find('}', i);
    if (close == std::string_view::npos) {
      // The position counts from 1: "ab{Tab" reports 3.
      error = "unclosed '{' at " + std::to_string(i + 1);
      return std::nullopt;
    }
    const std::string_view name = keys.substr(i + 1, close - i - 1);
    bool known = false;
    for (const NamedKey& named : kNamedKeys) {
      if (named.name == name) {
        strokes.push_back(KeyStroke{named.key, 0});
        known = true;
        break;
      }
    }
    if (!known) {
      error = "unknown key '{" + std::string(name) + "}'";
      return std::nullopt;
    }
    i = close;
  }
  return strokes;
}

std::string_view IconResourceName(std::int32_t iconIndex) noexcept {
  if (iconIndex < 0 || static_cast<std::size_t>(iconIndex) >= kIconResourceNames.size()) return "-";
  return kIconResourceNames[static_cast<std::size_t>(iconIndex)];
}

CompletionSimulator::CompletionSimulator(objinfo::InformationLists& lists, std::string_view source, bool intelisence)
    : editor_(source), engine_(lists, listBox_, tip_, intelisence) {
  // Set only once engine_ is built, so no notification reaches an unfinished engine. The listener
  // holds this object's address, so the simulator must stay where it was constructed.
  editor_.SetListener([this](const SelectionChange& change) { engine_.OnSelectionChange(change, editor_); });
}

// lineNumber counts from 1 and the editor's lines from 0; refusing 0 also keeps the subtraction
// from wrapping.
bool CompletionSimulator::Start(std::uint32_t lineNumber) {
  if (lineNumber == 0 || lineNumber > LineCount()) return false;
  editor_.ClearLine(lineNumber - 1);
  return true;
}

// Answers whether the engine consumed the key. As in a window, the key-down comes first, and the
// character follows only if that was not consumed and the key has one.
bool CompletionSimulator::Route(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended,
                                std::optional<std::uint32_t> character, bool controlHeld) {
  // Repeat count 1, scan code from bit 16, extended flag in bit 24: Down (0x50, extended) reads
  // back through ScanCodeOf as 0x150, which is kExtendedDown.
  const std::uint32_t keyData = 1u | scanCode << 16 | (extended ? 1u << 24 : 0u);
  if (engine_.OnKeyDown(virtualKey, keyData)) return true;
  return character && engine_.OnChar(*character, controlHeld, editor_);
}

bool CompletionSimulator::Press(const KeyStroke& stroke) {
  switch (stroke.key) {
    case SimulatedKey::Character: {
      // Unsigned first, so that a byte above 127 does not widen to a huge character code.
      const auto c = static_cast<unsigned char>(stroke.character);
      if (engine_.OnChar(c, false, editor_)) return true;
      editor_.Type(std::string_view(&stroke.character, 1));
      return false;
    }
    case SimulatedKey::Tab:
      if (Route(vk::kTab, 0x0F, false, keys::kTab)) return true;
      editor_.Type("\t");
      return false;
    case SimulatedKey::Enter:
      if (Route(vk::kReturn, 0x1C, false, keys::kEnter)) return true;
      editor_.Type("\r\n");
      return false;
    // OnChar answers false for Escape even when it ends a completion, so the result here is false
    // either way.
    case SimulatedKey::Escape: return Route(vk::kEscape, 0x01, false, keys::kEscape);
    case SimulatedKey::Delete:
      // The engine hides the tip and ends a list state but does not consume Delete, so the text
      // change that follows is judged afresh.
      if (Route(keys::kVirtualDelete, 0x53, true, std::nullopt)) return true;
      editor_.Delete();
      return false;
    case SimulatedKey::Backspace:
      if (Route(vk::kBack, 0x0E, false, kBackspaceCharacter)) return true;
      editor_.Backspace();
      return false;
    case SimulatedKey::Down:
      if (Route(virtual_key::kDown, 0x50, true, std::nullopt)) return true;
      editor_.MoveCaretLines(1);
      return false;
    case SimulatedKey::Up:
      if (Route(virtual_key::kUp, 0x48, true, std::nullopt)) return true;
      editor_.MoveCaretLines(-1);
      return false;
    case SimulatedKey::PageDown:
      if (Route(virtual_key::kPageDown, 0x51, true, std::nullopt)) return true;
      editor_.MoveCaretLines(MemoryListBox::kPageStep);
      return false;
    case SimulatedKey::PageUp:
      if (Route(virtual_key::kPageUp, 0x49, true, std::nullopt)) return true;
      editor_.MoveCaretLines(-MemoryListBox::kPageStep);
      return false;
    case SimulatedKey::Left:
      if (Route(vk::kLeft, 0x4B, true, std::nullopt)) return true;
      editor_.MoveCaretBy(-1);
      return false;
    case SimulatedKey::Right:
      if (Route(vk::kRight, 0x4D, true, std::nullopt)) return true;
      editor_.MoveCaretBy(1);
      return false;
    case SimulatedKey::ControlSpace:
      // Ends the completion without consuming the key, so the space is still typed.
      if (Route(vk::kSpace, 0x39, false, keys::kSpace, true)) return true;
      editor_.Type(" ");
      return false;
  }
  return false;
}

bool CompletionSimulator::Type(std::string_view keys, std::string& error) {
  // The whole text is parsed before the first press: a bad key name leaves editor and engine
  // untouched.
  const std::optional<std::vector<KeyStroke>> strokes = ParseKeys(keys, error);
  if (!strokes) return false;
  for (const KeyStroke& stroke : *strokes) Press(stroke);
  return true;
}

std::string CompletionSimulator::Report() {
  const std::uint32_t line = editor_.CaretLine();
  std::string report = "line: " + editor_.Lines()[line] + "\n";
  report += "state: " + std::string(CompletionStateName(engine_.State())) + "\n";
  // The anchor as a column of the caret's line, or -1 without a completion. It is signed because a
  // tip can outlast its line: anchor 10 with a line start of 40 prints -30.
  const std::int64_t anchor = engine_.IsActive() ? std::int64_t{engine_.Anchor()} - editor_.StartOfLine(line) : -1;
  report += "anchor: " + std::to_string(anchor) + "\n";
  report += listBox_.IsVisible() ? "list: shown\n" : "list: hidden\n";
  // Entries are listed even when the list is hidden, since hiding keeps them.
  const auto& entries = listBox_.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    report += static_cast<std::int32_t>(i) == listBox_.Selection() ? "> " : "  ";
    report += entries[i].text;
    report += ' ';
    // Every record begins with its IconIndex, where the drawing reads it.
    const auto* icon = static_cast<const std::int32_t*>(entries[i].data);
    report += IconResourceName(icon != nullptr ? *icon : objinfo::kNoIcon);
    report += '\n';
  }
  report += tip_.IsVisible() ? "tip: " + tip_.Display() + "\n" : "tip: hidden\n";
  return report;
}

}  // namespace morvane::completion
