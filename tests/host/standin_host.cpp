#include "host/standin_host.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "host/output_window.h"

namespace morvane::standin {

StandinHost::StandinHost(HostSettings settings) : frame_(addIns_, settings) {}

StandinHost::~StandinHost() {
  frame_.Close(true);
  frame_.Close(false);
  // Posted messages for the destroyed windows would reach freed procedures.
  MSG message{};
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) break;
  }
}

std::string StandinHost::ProgramDirectory() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string directory(path, length < MAX_PATH ? length : 0);
  const std::size_t slash = directory.find_last_of("\\/");
  directory.resize(slash == std::string::npos ? 0 : slash + 1);
  return directory;
}

LoadedAddIn* StandinHost::LoadAddIn(std::string_view path, DWORD optionWord) {
  std::string fullPath(path);
  const bool relative = fullPath.find_first_of("\\/:") == std::string::npos;
  if (relative) fullPath = ProgramDirectory() + fullPath;
  LoadedAddIn* addIn = addIns_.Load(fullPath);
  if (addIn != nullptr) addIn->Install(FrameWindow(), optionWord);
  return addIn;
}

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

void StandinHost::PlaceCaret(HWND child, std::size_t anchor, std::size_t caret) {
  const HWND editor = EditorOf(child);
  if (editor == nullptr) return;
  ::SendMessageA(editor, EM_SETSEL, anchor, static_cast<LPARAM>(caret));
  ::SetFocus(FirstPaneOf(child));
}

void StandinHost::Dispatch(MSG message) {
  frame_.DispatchHostMessage(message);
  frame_.PumpPending();
}

void StandinHost::TypeText(HWND target, std::string_view text) {
  for (const char c : text) Dispatch(CharMessage(target, c));
}

void StandinHost::PressKey(HWND target, UINT virtualKey, Modifiers modifiers, KeySource source) {
  HeldKeys held(modifiers);
  held.SetKey(virtualKey, true);
  Dispatch(KeyMessage(target, virtualKey, true, modifiers, source));
  held.SetKey(virtualKey, false);
  Dispatch(KeyMessage(target, virtualKey, false, modifiers, source));
}

namespace {

// The position of popup within the menu that holds it; 0 when not found.
int PopupPosition(HMENU menu, HMENU popup, int depth = 0) {
  if (menu == nullptr || depth > 8) return 0;
  const std::vector<MenuEntry> entries = ReadMenu(menu);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].popup == popup) return static_cast<int>(i);
  }
  for (const MenuEntry& entry : entries) {
    if (entry.popup == nullptr) continue;
    if (const int inner = PopupPosition(entry.popup, popup, depth + 1); inner != 0) return inner;
  }
  return 0;
}

}  // namespace

void StandinHost::OpenPopup(HMENU popup) {
  const int position = PopupPosition(MainMenu(), popup);
  ::SendMessageA(FrameWindow(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(position, FALSE));
}

bool StandinHost::ChooseMenuCommand(UINT id) {
  const std::optional<MenuEntry> entry = MenuItem(id);
  if (!entry || entry->popup != nullptr) return false;
  ::SendMessageA(FrameWindow(), WM_INITMENU, reinterpret_cast<WPARAM>(MainMenu()), 0);
  for (const HMENU popup : PopupPathTo(MainMenu(), id)) OpenPopup(popup);
  const std::optional<MenuEntry> opened = MenuItem(id);
  if (!opened || opened->grayed) return false;
  ::SendMessageA(FrameWindow(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  frame_.PumpPending();
  return true;
}

bool StandinHost::ChooseMenuCommand(const std::vector<std::string>& captions) {
  const std::optional<MenuEntry> entry = MenuItem(captions);
  return entry && entry->popup == nullptr && ChooseMenuCommand(entry->id);
}

std::vector<ACCEL> StandinHost::Accelerators() const {
  const HACCEL table = frame_.Handles().accelerators;
  if (table == nullptr) return {};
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
  const LRESULT start = ::SendMessageA(output, EM_LINEINDEX, line, 0);
  if (start < 0) return;
  ::SendMessageA(output, EM_SETSEL, static_cast<WPARAM>(start), start);
  frame_.NotifyOutputDoubleClick(output);
  frame_.PumpPending();
}

void StandinHost::RefreshAddInMenu(bool wanted) {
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
  if (std::string_view(className) == "#32770") reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(window);
  return TRUE;
}

MessageBoxSeen ReadMessageBox(HWND box) {
  MessageBoxSeen seen;
  seen.caption = WindowText(box);
  for (HWND item = ::GetWindow(box, GW_CHILD); item != nullptr; item = ::GetWindow(item, GW_HWNDNEXT)) {
    seen.texts.push_back(WindowText(item));
  }
  return seen;
}

}  // namespace

void StandinHost::CloseMessageBoxes(std::vector<MessageBoxSeen>& seen, int turns) {
  CloseMessageBoxesTurn(seen, turns, std::make_shared<std::vector<HWND>>());
}

void StandinHost::CloseMessageBoxesTurn(std::vector<MessageBoxSeen>& seen, int turns,
                                        std::shared_ptr<std::vector<HWND>> closed) {
  PostTask([this, &seen, turns, closed] {
    std::vector<HWND> boxes;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectDialogWindow, reinterpret_cast<LPARAM>(&boxes));
    bool found = false;
    for (const HWND box : boxes) {
      // A box that was closed may still exist until its modal loop returns.
      if (std::find(closed->begin(), closed->end(), box) != closed->end()) continue;
      closed->push_back(box);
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
  if (FrameWindow() != nullptr) ::SendMessageA(FrameWindow(), WM_CLOSE, 0, 0);
}

}  // namespace morvane::standin
