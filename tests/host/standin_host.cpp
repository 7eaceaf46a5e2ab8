/*
 * Drives the host as a user would: it loads add-ins, types keys, chooses menu items and closes
 * message boxes. Keystrokes are turned into messages and go through Dispatch, menu choices are
 * sent straight to the frame window, and add-in notifications go through addIns_ or frame_. Key,
 * command and output double-click actions end by pumping pending messages, so their follow-up work
 * gets its turn before the caller looks at the result. Message boxes are handled from posted tasks
 * instead, because a modal box keeps its caller waiting.
 */
#include "host/standin_host.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "host/output_window.h"

namespace morvane::standin {

StandinHost::StandinHost(HostSettings settings) : frame_(addIns_, settings) {}

StandinHost::~StandinHost() {
  frame_.Close(true);
  frame_.Close(false);
  // Posted messages for the destroyed windows would reach freed procedures.
  MSG message{};
  // The messages are taken off the queue and dropped, not dispatched. WM_QUIT ends the loop.
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) break;
  }
}

std::string StandinHost::ProgramDirectory() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A length of MAX_PATH means that the path was cut off; it is then treated as unknown, and the
  // directory comes out empty.
  std::string directory(path, length < MAX_PATH ? length : 0);
  const std::size_t slash = directory.find_last_of("\\/");
  // Keeps the trailing separator, so that a file name can be appended directly.
  directory.resize(slash == std::string::npos ? 0 : slash + 1);
  return directory;
}

LoadedAddIn* StandinHost::LoadAddIn(std::string_view path, DWORD optionWord) {
  std::string fullPath(path);
  // Only a bare file name is looked up beside the program. A path with a separator or a drive
  // colon, such as "sub\a.dll", is passed on unchanged.
  const bool relative = fullPath.find_first_of("\\/:") == std::string::npos;
  if (relative) fullPath = ProgramDirectory() + fullPath;
  LoadedAddIn* addIn = addIns_.Load(fullPath);
  if (addIn != nullptr) addIn->Install(FrameWindow(), optionWord);
  return addIn;
}

// The child window keeps its editor's handle in its user data. The handle is answered only if an
// EditorControl belongs to it, so other child windows give null.
HWND StandinHost::EditorOf(HWND child) noexcept {
  const HWND editor = reinterpret_cast<HWND>(::GetWindowLongPtrA(child, GWLP_USERDATA));
  return EditorControl::FromWindow(editor) != nullptr ? editor : nullptr;
}

EditorControl* StandinHost::EditorControlOf(HWND child) noexcept { return EditorControl::FromWindow(EditorOf(child)); }

HWND StandinHost::FirstPaneOf(HWND child) noexcept {
  const EditorControl* control = EditorControlOf(child);
  return control != nullptr ? control->FirstPane() : nullptr;
}

HWND StandinHost::SecondPaneOf(HWND child) noexcept {
  const EditorControl* control = EditorControlOf(child);
  return control != nullptr ? control->SecondPane() : nullptr;
}

std::string StandinHost::EditorText(HWND child) {
  const EditorControl* control = EditorControlOf(child);
  return control != nullptr ? std::string(control->Buffer().Text()) : std::string();
}

// The selection goes to the editor as a whole, the focus to its first pane.
void StandinHost::PlaceCaret(HWND child, std::size_t anchor, std::size_t caret) {
  const HWND editor = EditorOf(child);
  if (editor == nullptr) return;
  ::SendMessageA(editor, EM_SETSEL, anchor, static_cast<LPARAM>(caret));
  ::SetFocus(FirstPaneOf(child));
}

void StandinHost::Dispatch(MSG message) {
  frame_.DispatchHostMessage(message);
  // Pumped after each message, so that what one keystroke sets off is handled before the next one
  // is made.
  frame_.PumpPending();
}

void StandinHost::TypeText(HWND target, std::string_view text) {
  for (const char c : text) Dispatch(CharMessage(target, c));
}

void StandinHost::PressKey(HWND target, UINT virtualKey, Modifiers modifiers, KeySource source) {
  // The key state has to change before each message is dispatched, because handlers and
  // accelerator translation read it. The modifiers exist only in that state and get no messages of
  // their own; the old state returns when held goes out of scope.
  HeldKeys held(modifiers);
  held.SetKey(virtualKey, true);
  Dispatch(KeyMessage(target, virtualKey, true, modifiers, source));
  held.SetKey(virtualKey, false);
  Dispatch(KeyMessage(target, virtualKey, false, modifiers, source));
}

namespace {

// One step of StandinHost::TypeKeys: a character, or a key pressed.
struct TypedKey {
  char character = 0;
  UINT virtualKey = 0;  // 0 for a character
  Modifiers modifiers = kNoModifiers;
  KeySource source = KeySource::CursorBlock;
};

std::optional<TypedKey> NamedKey(std::string_view name) {
  struct Named {
    std::string_view name;
    UINT key;
    KeySource source;
  };
  static constexpr Named kNamed[] = {
      {"Tab", VK_TAB, KeySource::CursorBlock},          {"Enter", VK_RETURN, KeySource::CursorBlock},
      {"Esc", VK_ESCAPE, KeySource::CursorBlock},       {"Del", VK_DELETE, KeySource::CursorBlock},
      {"BS", VK_BACK, KeySource::CursorBlock},          {"Down", VK_DOWN, KeySource::CursorBlock},
      {"Up", VK_UP, KeySource::CursorBlock},            {"PgDn", VK_NEXT, KeySource::CursorBlock},
      {"PgUp", VK_PRIOR, KeySource::CursorBlock},       {"Left", VK_LEFT, KeySource::CursorBlock},
      {"Right", VK_RIGHT, KeySource::CursorBlock},      {"Home", VK_HOME, KeySource::CursorBlock},
      {"End", VK_END, KeySource::CursorBlock},          {"KpDown", VK_DOWN, KeySource::NumericKeypad},
      {"KpUp", VK_UP, KeySource::NumericKeypad},        {"KpPgDn", VK_NEXT, KeySource::NumericKeypad},
      {"KpPgUp", VK_PRIOR, KeySource::NumericKeypad},
  };
  // Typed as a character, not pressed as a key, hence outside the table.
  if (name == "{") return TypedKey{'{'};
  if (name == "C-Space") return TypedKey{0, VK_SPACE, kControl};
  for (const Named& named : kNamed) {
    if (named.name == name) return TypedKey{0, named.key, kNoModifiers, named.source};
  }
  return std::nullopt;
}

std::optional<std::vector<TypedKey>> ParseTypedKeys(std::string_view keys) {
  std::vector<TypedKey> typed;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '{') {
      typed.push_back(TypedKey{keys[i]});
      continue;
    }
    // "{{}" names the brace itself.
    const std::size_t close = keys.find('}', i + 2);
    // The search starts two places on, so in "{{}" it finds the brace at index 2 and the name is
    // "{". An opening brace without a closing one makes the whole string invalid.
    if (close == std::string_view::npos) return std::nullopt;
    const std::optional<TypedKey> key = NamedKey(keys.substr(i + 1, close - i - 1));
    if (!key) return std::nullopt;
    typed.push_back(*key);
    // The loop's increment then steps past the brace. In "a{Tab}b" the name starts at 2, close is
    // 5, and reading goes on with "b" at 6.
    i = close;
  }
  return typed;
}

// The position of popup within the menu that holds it; 0 when not found.
int PopupPosition(HMENU menu, HMENU popup, int depth = 0) {
  // Looks through the whole level before going deeper.
  if (menu == nullptr || depth > 8) return 0;
  const std::vector<MenuEntry> entries = ReadMenu(menu);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].popup == popup) return static_cast<int>(i);
  }
  for (const MenuEntry& entry : entries) {
    if (entry.popup == nullptr) continue;
    // An inner 0 can mean first place or not found. The search simply goes on, and for a popup
    // that occurs once it ends with 0 either way.
    if (const int inner = PopupPosition(entry.popup, popup, depth + 1); inner != 0) return inner;
  }
  return 0;
}

}  // namespace

void StandinHost::OpenPopup(HMENU popup) {
  // The position goes into the low word of lParam; the high word is FALSE because this is not the
  // window menu.
  const int position = PopupPosition(MainMenu(), popup);
  ::SendMessageA(FrameWindow(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(position, FALSE));
}

bool StandinHost::TypeKeys(HWND target, std::string_view keys) {
  // Parsed completely before the first key is sent, so a wrong name near the end types nothing at
  // all.
  const std::optional<std::vector<TypedKey>> typed = ParseTypedKeys(keys);
  if (!typed) return false;
  for (const TypedKey& key : *typed) {
    if (key.virtualKey == 0) {
      TypeText(target, std::string_view(&key.character, 1));
    } else {
      PressKey(target, key.virtualKey, key.modifiers, key.source);
    }
  }
  return true;
}

bool StandinHost::ChooseMenuCommand(UINT id) {
  // Unknown identifiers and popup items are refused before any message is sent.
  const std::optional<MenuEntry> entry = MenuItem(id);
  if (!entry || entry->popup != nullptr) return false;
  ::SendMessageA(FrameWindow(), WM_INITMENU, reinterpret_cast<WPARAM>(MainMenu()), 0);
  // Outermost first, as a user would open them, so that handlers can update each popup before the
  // next one opens.
  for (const HMENU popup : PopupPathTo(MainMenu(), id)) OpenPopup(popup);
  // Read again, because the handlers of the opened popups may have grayed or removed the item. A
  // false answer from here on means that the popups were announced but no command was sent.
  const std::optional<MenuEntry> opened = MenuItem(id);
  if (!opened || opened->grayed) return false;
  ::SendMessageA(FrameWindow(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  frame_.PumpPending();
  return true;
}

bool StandinHost::ChooseMenuCommand(const std::vector<std::string>& captions) {
  const std::optional<MenuEntry> entry = MenuItem(captions);
  // The captions only supply the identifier; the choice then goes by that identifier, with the
  // checks of the other overload.
  return entry && entry->popup == nullptr && ChooseMenuCommand(entry->id);
}

std::vector<ACCEL> StandinHost::Accelerators() const {
  const HACCEL table = frame_.Handles().accelerators;
  if (table == nullptr) return {};
  // Without a buffer the call answers the number of entries, which sizes the vector for the second
  // call.
  const int count = ::CopyAcceleratorTableA(table, nullptr, 0);
  std::vector<ACCEL> entries(static_cast<std::size_t>(count > 0 ? count : 0));
  if (!entries.empty()) ::CopyAcceleratorTableA(table, entries.data(), count);
  return entries;
}

std::string StandinHost::OutputText(int number) const {
  const HWND output = Output(number);
  return output != nullptr ? WindowText(output) : std::string();
}

void StandinHost::DoubleClickOutputLine(int number, std::size_t line) {
  const HWND output = Output(number);
  if (output == nullptr) return;
  // Answers -1 for a line past the end. That has to stop here, since -1 for both positions of
  // EM_SETSEL would move the caret to the end of the text.
  const LRESULT start = ::SendMessageA(output, EM_LINEINDEX, line, 0);
  if (start < 0) return;
  ::SendMessageA(output, EM_SETSEL, static_cast<WPARAM>(start), start);
  // Calls the frame directly; no mouse message is made, so the window procedure of the output
  // window takes no part in the double click.
  frame_.NotifyOutputDoubleClick(output);
  frame_.PumpPending();
}

void StandinHost::RefreshAddInMenu(bool wanted) {
  // The flag and the accelerators are brought up to date first, so that add-ins meet the new state
  // when they are notified.
  Data().addInMenuWanted = wanted ? 1 : 0;
  frame_.ResetAccelerators();
  addIns_.Notify(FrameWindow(), kMenuRefreshNotification, 0, 0);
}

void StandinHost::EndHostOperation(LPARAM status) {
  addIns_.Notify(FrameWindow(), kOperationEndedNotification, 0, status);
}

namespace {

BOOL CALLBACK CollectDialogWindow(HWND window, LPARAM boxes) {
  char className[16] = {};
  ::GetClassNameA(window, className, sizeof(className));
  // The window class of standard dialogs, message boxes among them; an ordinary dialog of this
  // thread is therefore collected and closed as well.
  if (std::string_view(className) == "#32770") reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(window);
  return TRUE;
}

MessageBoxSeen ReadMessageBox(HWND box) {
  MessageBoxSeen seen;
  seen.caption = WindowText(box);
  // Takes the direct children in Z order, so button captions appear among the texts.
  for (HWND item = ::GetWindow(box, GW_CHILD); item != nullptr; item = ::GetWindow(item, GW_HWNDNEXT)) {
    seen.texts.push_back(WindowText(item));
  }
  return seen;
}

}  // namespace

// Returns at once; the work happens in later tasks, so seen has to outlive them. The list of
// closed boxes is shared by all turns.
void StandinHost::CloseMessageBoxes(std::vector<MessageBoxSeen>& seen, int turns) {
  CloseMessageBoxesTurn(seen, turns, std::make_shared<std::vector<HWND>>());
}

void StandinHost::CloseMessageBoxesTurn(std::vector<MessageBoxSeen>& seen, int turns,
                                        std::shared_ptr<std::vector<HWND>> closed) {
  // Each task looks once and posts its successor. Only a look that finds nothing new uses up a
  // turn: with turns at 2 and no box, there are three looks.
  PostTask([this, &seen, turns, closed] {
    std::vector<HWND> boxes;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectDialogWindow, reinterpret_cast<LPARAM>(&boxes));
    bool found = false;
    for (const HWND box : boxes) {
      // A box that was closed may still exist until its modal loop returns.
      if (std::find(closed->begin(), closed->end(), box) != closed->end()) continue;
      closed->push_back(box);
      // Read before IDOK is sent, while the box still has its texts.
      seen.push_back(ReadMessageBox(box));
      ::SendMessageA(box, WM_COMMAND, IDOK, 0);
      found = true;
    }
    if (found) {
      CloseMessageBoxesTurn(seen, turns, closed);
    } else if (turns > 0) {
      CloseMessageBoxesTurn(seen, turns - 1, closed);
    }
  });
}

void StandinHost::Close() {
  // Sent, not posted, so the frame window has handled WM_CLOSE by the time this returns.
  if (FrameWindow() != nullptr) ::SendMessageA(FrameWindow(), WM_CLOSE, 0, 0);
}

}  // namespace morvane::standin
