// CompletionSimulator: the completion engine in an editor in memory, driven
// by typed keys; what `morvane-db complete` runs, and what the tests type.
//
// The editor holds the source with "&Intelisence" on as the option given;
// Start clears one line and puts the caret at its start (nothing is
// notified).  Each key then goes the way the host routes it: first to the
// editor pane's key-down handling, then, for a key that makes a character,
// to its character handling, and what the engine does not consume reaches
// the editor:
//   a character   typed at the caret (a text change)
//   {Tab}         the Tab key; reaching the editor it types a tab
//   {Enter}       the Enter key; reaching the editor it types CR LF
//   {Esc}         the Escape key; the editor types nothing
//   {Del}         the Delete key (extended); the editor deletes forward
//   {BS}          backspace: the editor deletes backward
//   {Down} {Up} {PgDn} {PgUp}
//                 the extended navigation keys: a visible list takes them
//                 (its selection moves); otherwise the caret moves one line
//                 (eight for the page keys), keeping its column
//   {Left} {Right} the caret moves one character, across line ends
//   {C-Space}     space with Control held; the editor types a space
//   {{}           types "{"
//
// Report prints, one item per line (LF):
//   line: <the caret line's text>
//   state: <CompletionState name>
//   anchor: <the anchor as a column of the caret line (negative on an
//           earlier line), or -1 when the state is None>
//   list: shown|hidden
//   then each list entry in list order: "> " for the selected one, two
//   spaces for the others, its text, a space and its icon's resource name
//   ("-" for none)
//   tip: <the argument text, the highlighted argument between [[ and ]]>
//        or hidden
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "completion/completion_engine.h"
#include "completion/memory_editor.h"
#include "completion/memory_list_box.h"

namespace morvane::completion {

enum class SimulatedKey : std::uint8_t {
  Character,
  Tab,
  Enter,
  Escape,
  Delete,
  Backspace,
  Down,
  Up,
  PageDown,
  PageUp,
  Left,
  Right,
  ControlSpace,
};

struct KeyStroke {
  SimulatedKey key = SimulatedKey::Character;
  char character = 0;  // SimulatedKey::Character only
};

// The keys of a key text; nullopt for a brace that names no key, with the
// error text ("unknown key '{Foo}'", "unclosed '{' at 3").
std::optional<std::vector<KeyStroke>> ParseKeys(std::string_view keys, std::string& error);

// The resource name of an icon index ("ICON_SM"); "-" for none.
std::string_view IconResourceName(std::int32_t iconIndex) noexcept;

class CompletionSimulator {
 public:
  CompletionSimulator(objinfo::InformationLists& lists, std::string_view source, bool intelisence = true);
  CompletionSimulator(const CompletionSimulator&) = delete;
  CompletionSimulator& operator=(const CompletionSimulator&) = delete;

  std::uint32_t LineCount() const { return static_cast<std::uint32_t>(editor_.Lines().size()); }
  // Clears the 1-based line and puts the caret at its start; false when
  // there is no such line.
  bool Start(std::uint32_t lineNumber);
  // True when the engine consumed the key (the editor never saw it).
  bool Press(const KeyStroke& stroke);
  // Parses and presses keys; false (nothing pressed) for a bad key text.
  bool Type(std::string_view keys, std::string& error);

  std::string Report();

  CompletionEngine& Engine() { return engine_; }
  MemoryEditor& Editor() { return editor_; }
  MemoryListBox& ListBox() { return listBox_; }
  MemoryArgumentTip& Tip() { return tip_; }

 private:
  // Key down, then the character (when the key makes one); true when the
  // engine consumed the key.
  bool Route(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended, std::optional<std::uint32_t> character,
             bool controlHeld = false);

  MemoryListBox listBox_;
  MemoryArgumentTip tip_;
  MemoryEditor editor_;
  CompletionEngine engine_;
};

}  // namespace morvane::completion
