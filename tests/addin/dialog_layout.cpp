/*
 * Checks the live windows of an open dialog: the controls are enumerated, then compared with the
 * expected rows or measured against each other. Rectangles are brought into the dialog's client
 * coordinates first, so they can be compared directly. Sizes given in dialog units go through the
 * dialog's own font, and captions are measured in each control's font. The checks are EXPECTs, so
 * one run reports several differences instead of stopping at the first.
 */
#include "dialog_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace morvane::addin_test {
namespace {

std::string ClassOf(HWND window) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof(name));
  return name;
}

std::string TextOf(HWND window) {
  char text[256] = {};
  ::GetWindowTextA(window, text, sizeof(text));
  return text;
}

// Follows the sibling chain from the first child, so grandchildren are left out.
std::vector<HWND> ChildrenOf(HWND dialog) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

bool HasKind(HWND control, ControlKind kind) {
  const std::string className = ClassOf(control);
  const auto style = static_cast<DWORD>(::GetWindowLongA(control, GWL_STYLE));
  // The button type is a number in the low bits, not a set of flags, so it is masked out and
  // compared whole. The bits mean this only for class "Button", which is why each case tests the
  // class name too.
  const DWORD buttonType = style & BS_TYPEMASK;
  switch (kind) {
    case ControlKind::DefaultPushButton:
      return className == "Button" && buttonType == BS_DEFPUSHBUTTON;
    case ControlKind::PushButton:
      return className == "Button" && buttonType == BS_PUSHBUTTON;
    case ControlKind::GroupBox:
      return className == "Button" && buttonType == BS_GROUPBOX;
    case ControlKind::CheckBox:
      return className == "Button" && (buttonType == BS_CHECKBOX || buttonType == BS_AUTOCHECKBOX);
    case ControlKind::RadioButton:
      return className == "Button" && (buttonType == BS_RADIOBUTTON || buttonType == BS_AUTORADIOBUTTON);
    case ControlKind::Label: {
      const DWORD type = style & SS_TYPEMASK;
      return className == "Static" &&
             (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP);
    }
    case ControlKind::Edit:
      return className == "Edit" && (style & ES_MULTILINE) == 0;
    case ControlKind::DropDownCombo:
      // The low two bits hold the combo type. CBS_DROPDOWNLIST is 3 and contains the bit of
      // CBS_DROPDOWN (2), so testing that bit alone would accept both.
      return className == "ComboBox" && (style & 3) == CBS_DROPDOWN;
  }
  return false;
}

// Maps both corners from screen coordinates (null window) to the dialog's client area by treating
// the RECT as two POINTs.
RECT RectInDialog(HWND dialog, HWND control) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The caption's extent in the control's font, "&" marks processed.
SIZE CaptionExtent(HWND control) {
  const std::string caption = TextOf(control);
  HDC dc = ::GetDC(control);
  const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)));
  // DT_CALCRECT draws nothing and only grows this rectangle to the size of the text. The old font
  // goes back into the DC before the DC is released.
  RECT rect{0, 0, 0, 0};
  ::DrawTextA(dc, caption.c_str(), -1, &rect, DT_CALCRECT | DT_SINGLELINE);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

void ExpectControls(HWND dialog, const std::vector<ControlRow>& rows, const std::vector<int>& disabled) {
  std::map<int, HWND> controls;
  for (const HWND child : ChildrenOf(dialog)) {
    const int id = ::GetDlgCtrlID(child);
    // emplace keeps the first control of an identifier and reports the second, so two labels
    // sharing one identifier fail here.
    EXPECT_TRUE(controls.emplace(id, child).second) << "two controls " << id;
  }
  EXPECT_EQ(controls.size(), rows.size()) << "no further controls";
  for (const ControlRow& row : rows) {
    SCOPED_TRACE("control " + std::to_string(row.id));
    const auto found = controls.find(row.id);
    if (found == controls.end()) {
      ADD_FAILURE() << "missing";
      continue;
    }
    const HWND control = found->second;
    EXPECT_TRUE(HasKind(control, row.kind)) << ClassOf(control) << " style 0x" << std::hex
                                            << ::GetWindowLongA(control, GWL_STYLE);
    EXPECT_EQ(TextOf(control), row.caption);
    EXPECT_TRUE(::IsWindowVisible(control));
    // An identifier listed in disabled must be disabled, and one not listed must be enabled; a
    // difference either way fails.
    const bool shouldBeEnabled = std::find(disabled.begin(), disabled.end(), row.id) == disabled.end();
    EXPECT_EQ(::IsWindowEnabled(control) != FALSE, shouldBeEnabled);
  }
}

void ExpectLayout(HWND dialog, const std::vector<GroupRow>& groups) {
  RECT client{};
  ::GetClientRect(dialog, &client);
  std::map<HWND, HWND> groupOf;  // member -> its group box
  for (const GroupRow& row : groups) {
    const HWND group = ::GetDlgItem(dialog, row.group);
    const RECT groupRect = RectInDialog(dialog, group);
    // Members must start below the caption line: with a group top of 40 and a caption 13 pixels
    // high, a member's top must be 53 or more.
    const LONG captionBottom = groupRect.top + CaptionExtent(group).cy;
    for (const int member : row.members) {
      const HWND control = ::GetDlgItem(dialog, member);
      groupOf[control] = group;
      const RECT rect = RectInDialog(dialog, control);
      EXPECT_TRUE(Contains(groupRect, rect)) << member << " lies outside group " << row.group;
      EXPECT_GE(rect.top, captionBottom) << member << " covers the caption of group " << row.group;
    }
  }
  // Climbs from control through its group, that group's own group and so on, so a control in a
  // nested box also counts as inside the outer one. The climb ends at a window with no entry in
  // groupOf, so groups must not list each other in a circle.
  const auto inside = [&](HWND control, HWND group) {
    for (HWND g = groupOf.count(control) ? groupOf[control] : nullptr; g != nullptr;
         g = groupOf.count(g) ? groupOf[g] : nullptr) {
      if (g == group) return true;
    }
    return false;
  };

  const std::vector<HWND> children = ChildrenOf(dialog);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const HWND a = children[i];
    const RECT ra = RectInDialog(dialog, a);
    const int idA = ::GetDlgCtrlID(a);
    EXPECT_TRUE(Contains(client, ra)) << idA << " lies outside the dialog";

    // The caption fits: buttons leave a border, check boxes and radio
    // buttons their box and a gap, group boxes their frame on both sides.
    const std::string className = ClassOf(a);
    const DWORD buttonType = static_cast<DWORD>(::GetWindowLongA(a, GWL_STYLE)) & BS_TYPEMASK;
    if (!TextOf(a).empty() && (className == "Button" || className == "Static")) {
      const SIZE text = CaptionExtent(a);
      // The width left for the caption. A push button 75 pixels wide has 67 for its text, a group
      // box of that width 59.
      LONG room = ra.right - ra.left;
      if (className == "Button") {
        if (buttonType == BS_GROUPBOX) {
          room -= 16;
        } else if (buttonType == BS_PUSHBUTTON || buttonType == BS_DEFPUSHBUTTON) {
          room -= 8;
        } else {
          room -= ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
        }
      }
      EXPECT_LE(text.cx, room) << "the caption of " << idA << " is cut";
      // A group box is exempt because its caption sits on the top edge and does not fill its
      // height.
      if (buttonType != BS_GROUPBOX) {
        EXPECT_LE(text.cy, ra.bottom - ra.top) << "the caption of " << idA << " is cut";
      }
    }

    // Starting at i + 1 compares each pair once and never a control with itself.
    for (std::size_t j = i + 1; j < children.size(); ++j) {
      const HWND b = children[j];
      RECT overlap{};
      const RECT rb = RectInDialog(dialog, b);
      // IntersectRect answers false for an empty intersection, so controls that only touch, one
      // ending at x = 50 and the next starting there, pass.
      if (!::IntersectRect(&overlap, &ra, &rb)) continue;
      EXPECT_TRUE(inside(a, b) || inside(b, a))
          << ::GetDlgCtrlID(a) << " and " << ::GetDlgCtrlID(b) << " overlap";
    }
  }
}

void ExpectDialogFrame(HWND dialog, const char* caption, int width, int height) {
  char text[64] = {};
  ::GetWindowTextA(dialog, text, sizeof(text));
  EXPECT_STREQ(text, caption);
  const SIZE client = ClientSize(dialog);
  const SIZE expected = PixelsOf(dialog, width, height);
  EXPECT_EQ(client.cx, expected.cx);
  EXPECT_EQ(client.cy, expected.cy);
  // Stays zeroed if the dialog has no font of its own, so the face name is then empty and the
  // comparison fails.
  LOGFONTA font{};
  ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof(font), &font);
  EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
}

SIZE ClientSize(HWND dialog) {
  RECT client{};
  ::GetClientRect(dialog, &client);
  return SIZE{client.right, client.bottom};
}

// The scale comes from the dialog's font: horizontal units are quarters of its average character
// width, vertical ones eighths of its height. With a 6 x 13 font, 156 x 106 units become 234 x 172
// pixels.
SIZE PixelsOf(HWND dialog, int width, int height) {
  RECT rect{0, 0, width, height};
  ::MapDialogRect(dialog, &rect);
  return SIZE{rect.right, rect.bottom};
}

}  // namespace morvane::addin_test
