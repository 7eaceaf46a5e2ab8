// FrameworkAddIn: the "&Morvane" menu, the two items in the host's popup,
// the four shortcuts, and the enabling of the items before a menu opens.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "codegen/compile_commands.h"
#include "core/framework_add_in.h"
#include "core/framework_paths.h"
#include "runtime/sz.h"

namespace morvane::shell {
namespace {

using Id = std::uint32_t AddInMenuIds::*;

// Selects which host call adds a row in BuildMenu, and whether parentField is read at all.
enum class Parent { MenuBar, AddInItem, HostPopup };

struct MenuRow {
  Id field;
  Parent parent;
  // Names the id of a row further up: BuildMenu reads it while walking the tree, so a parent must
  // stand before its children.
  Id parentField;  // for Parent::AddInItem
  // MF_GRAYED rows stay disabled until OnInitMenuPopup finds their condition met; "&Tools" and
  // "&Help" are never touched there and stay enabled.
  UINT flags;
  // Null for separators. The text after "\t" is display only; the key itself comes from
  // kShortcuts, so the two must be changed together.
  const char* caption;
};

// The menu tree in creation order.
constexpr std::array<MenuRow, 21> kMenuTree{{
    {&AddInMenuIds::ObjectMenuId, Parent::MenuBar, nullptr, MF_POPUP, "&Morvane"},
    {&AddInMenuIds::CompileObjectId, Parent::AddInItem, &AddInMenuIds::ObjectMenuId, MF_GRAYED, "&Compile Object"},
    {&AddInMenuIds::FirstSeparatorId, Parent::AddInItem, &AddInMenuIds::ObjectMenuId, MF_SEPARATOR, nullptr},
    {&AddInMenuIds::LocalsMenuId, Parent::AddInItem, &AddInMenuIds::ObjectMenuId, MF_POPUP, "Method &Locals use"},
    {&AddInMenuIds::LocalsProjectId, Parent::AddInItem, &AddInMenuIds::LocalsMenuId, MF_GRAYED, "&Project files"},
    {&AddInMenuIds::LocalsCurrentId, Parent::AddInItem, &AddInMenuIds::LocalsMenuId, MF_GRAYED, "&Current file"},
    {&AddInMenuIds::LocalsOpenId, Parent::AddInItem, &AddInMenuIds::LocalsMenuId, MF_GRAYED, "&Open files"},
    {&AddInMenuIds::RegistersMenuId, Parent::AddInItem, &AddInMenuIds::ObjectMenuId, MF_POPUP,
     "Method &Register preservation"},
    {&AddInMenuIds::RegistersProjectId, Parent::AddInItem, &AddInMenuIds::RegistersMenuId, MF_GRAYED, "&Project files"},
    {&AddInMenuIds::RegistersCurrentId, Parent::AddInItem, &AddInMenuIds::RegistersMenuId, MF_GRAYED, "&Current file"},
    {&AddInMenuIds::RegistersOpenId, Parent::AddInItem, &AddInMenuIds::RegistersMenuId, MF_GRAYED, "&Open files"},
    {&AddInMenuIds::SecondSeparatorId, Parent::AddInItem, &AddInMenuIds::ObjectMenuId, MF_SEPARATOR, nullptr},
    {&AddInMenuIds::InsertMenuId, Parent::AddInItem, &AddInMenuIds::ObjectMenuId, MF_POPUP, "&Insert"},
    {&AddInMenuIds::InsertLineId, Parent::AddInItem, &AddInMenuIds::InsertMenuId, MF_GRAYED, "&Line\tCtrl+L"},
    {&AddInMenuIds::InsertMethodId, Parent::AddInItem, &AddInMenuIds::InsertMenuId, MF_GRAYED, "&Method\tCtrl+M"},
    {&AddInMenuIds::InsertFloatId, Parent::AddInItem, &AddInMenuIds::InsertMenuId, MF_GRAYED, "&Float"},
    {&AddInMenuIds::ThirdSeparatorId, Parent::AddInItem, &AddInMenuIds::ObjectMenuId, MF_SEPARATOR, nullptr},
    {&AddInMenuIds::ToolsId, Parent::AddInItem, &AddInMenuIds::ObjectMenuId, MF_STRING, "&Tools"},
    {&AddInMenuIds::HelpId, Parent::AddInItem, &AddInMenuIds::ObjectMenuId, MF_STRING, "&Help"},
    {&AddInMenuIds::OpenObjectId, Parent::HostPopup, nullptr, MF_STRING, "Open ob&ject\tCtrl+Win"},
    {&AddInMenuIds::AddObjectId, Parent::HostPopup, nullptr, MF_STRING, "&Add object to project\tCtrl+Alt+Win"},
}};

struct Shortcut {
  BYTE flags;
  WORD key;
  // A member pointer, because the id is known only once BuildMenu has had the host allocate it.
  Id command;
};

constexpr BYTE kControlKey = FVIRTKEY | FNOINVERT | FCONTROL;  // 0x0B
// Modifiers must match exactly for an accelerator, so Ctrl+Alt+Win does not also fire the Ctrl+Win
// entry.
constexpr BYTE kControlAltKey = kControlKey | FALT;             // 0x1B

// Prepended one after another, in this order.
constexpr std::array<Shortcut, 4> kShortcuts{{
    {kControlKey, 'L', &AddInMenuIds::InsertLineId},
    {kControlKey, 'M', &AddInMenuIds::InsertMethodId},
    {kControlKey, VK_LWIN, &AddInMenuIds::OpenObjectId},
    {kControlAltKey, VK_LWIN, &AddInMenuIds::AddObjectId},
}};

// RDW_FRAME takes in the non-client area, where the menu bar lies, and RDW_UPDATENOW paints before
// the call returns.
void RepaintFrame(HWND frame) {
  ::RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
}

// Case counts. substr stops at the end of the text, so a text shorter than the prefix compares
// unequal instead of failing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The extension of a file name: from its last "." on; none without a ".".
std::string_view Extension(std::string_view path) {
  const auto dot = path.rfind('.');
  // The dot is kept: "a.b.asm" gives ".asm". Folders are not split off, so "C:\x.y\file" gives
  // ".y\file", which matches no known extension.
  return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

bool IsSourceFileName(const std::string& path) {
  // Tested before the extension, so the untitled name passes whatever its ending.
  if (path == kUntitledFileName) return true;
  const std::string extension(Extension(path));
  if (extension.empty()) return false;
  return SzCompareNoCase(extension.c_str(), ".asm") == 0 || SzCompareNoCase(extension.c_str(), ".inc") == 0;
}

// An object's definition file that stands in the framework's object
// directory and has its implementation file beside it.
bool IsCompilableObject(const std::string& path) {
  // The cheap prefix test comes first and spares the disk lookup for files outside the object
  // directory.
  if (!StartsWith(path, FrameworkPath(kObjectsDirectory))) return false;
  const std::optional<std::string> source = codegen::SourcePathOf(path);
  return source && FileExists(*source);
}

}  // namespace

// Brings the menu in line with the host's kMenuWanted: the value 1 builds it, any other value
// removes it. A non-zero ObjectMenuId marks it as built, so repeated calls add no second set of
// items.
void FrameworkAddIn::BuildMenu() {
  if (HostData().Get(data_record::kMenuWanted) == 1) {
    if (menu_.ObjectMenuId == 0) {
      for (const MenuRow& row : kMenuTree) {
        // Every row takes an id of its own, separators and popups included.
        const auto id = static_cast<std::uint32_t>(::SendMessageA(HostWindow(), kAllocateCommandId, 0, 0));
        // Stored before the item is added, so that later rows find it through parentField.
        menu_.*row.field = id;
        switch (row.parent) {
          case Parent::MenuBar:
            AddMenuItem(kMenuBar, id, row.flags, row.caption);
            break;
          case Parent::AddInItem:
            AddMenuItem(menu_.*row.parentField, id, row.flags, row.caption);
            break;
          case Parent::HostPopup:
            AddHostMenuItem(id, row.flags, row.caption);
            break;
        }
      }
      RepaintFrame(HostWindow());
    }
    // Outside the test above: the shortcuts are added on each call that wants the menu, with the
    // ids already held when it was built earlier.
    for (const Shortcut& shortcut : kShortcuts) {
      AddAccelerator(shortcut.flags, shortcut.key, static_cast<WORD>(menu_.*shortcut.command));
    }
    return;
  }
  RemoveMenuItem(menu_.ObjectMenuId);
  RemoveHostMenuItem(menu_.OpenObjectId);
  RemoveHostMenuItem(menu_.AddObjectId);
  RepaintFrame(HostWindow());
  // Cleared last, since the removal above needs the id. The other ids keep their old values until
  // the next build overwrites them; OnInitMenuPopup does nothing meanwhile.
  menu_.ObjectMenuId = 0;
}

// Works out every condition afresh whichever popup opens, as the arguments are ignored, and
// answers 0 in all cases.
std::uint32_t FrameworkAddIn::OnInitMenuPopup(HWND, WPARAM, LPARAM) {
  if (menu_.ObjectMenuId == 0) return 0;
  const HWND editor = HostHandles().Get(handle_record::kActiveEditor);
  const HWND child = HostHandles().Get(handle_record::kActiveChild);
  const std::string path = ActiveFilePath();

  // Without an editor the && skips IsCompilableObject and its file lookup.
  EnableMenuItem(menu_.CompileObjectId, editor != nullptr && IsCompilableObject(path));

  const bool editorActive = editor != nullptr;
  EnableMenuItem(menu_.LocalsOpenId, editorActive);
  EnableMenuItem(menu_.RegistersOpenId, editorActive);

  const bool projectOpen = HostData().Get(data_record::kProjectOpen) != 0;
  EnableMenuItem(menu_.LocalsProjectId, projectOpen);
  EnableMenuItem(menu_.RegistersProjectId, projectOpen);

  // Asks for an active child, not an editor, unlike the conditions above; the five items below
  // share this one result.
  const bool sourceFile = child != nullptr && IsSourceFileName(path);
  for (const std::uint32_t id : {menu_.InsertMethodId, menu_.InsertLineId, menu_.InsertFloatId, menu_.LocalsCurrentId,
                                 menu_.RegistersCurrentId}) {
    EnableMenuItem(id, sourceFile);
  }

  // Stays false without an editor, which disables both host popup items.
  bool objectDefined = false;
  if (editorActive) {
    const UniqueGlobalText word = GetEditorText(editor);
    // The word is tested before View is called on it, so a missing text counts as no object.
    objectDefined = word && FileExists(ObjectDefinitionPath(word.View()));
  }
  EnableHostMenuItem(menu_.OpenObjectId, objectDefined);
  EnableHostMenuItem(menu_.AddObjectId, objectDefined);
  return 0;
}

}  // namespace morvane::shell
