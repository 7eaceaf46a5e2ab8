// What the dialog tests check of a template: its controls (identifier,
// kind, caption, state) and its layout at the screen's resolution (nothing
// overlaps but a group box and what it holds; every caption fits its
// control).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace morvane::addin_test {

enum class ControlKind { DefaultPushButton, PushButton, GroupBox, Label, Edit, DropDownCombo, CheckBox, RadioButton };

struct ControlRow {
  int id;
  ControlKind kind;
  const char* caption;
};

// A group box and the controls that lie inside it.
struct GroupRow {
  int group;
  std::vector<int> members;
};

// Fails the test for every control of dialog that differs from rows (the
// dialog's direct children, compared by identifier), and for every control
// but disabled that is disabled or hidden.
void ExpectControls(HWND dialog, const std::vector<ControlRow>& rows, const std::vector<int>& disabled);

// Fails the test for overlapping controls (other than a group box and a
// control inside it), for a member outside its group or on its caption, for
// a control outside the dialog, and for a caption wider than its control.
void ExpectLayout(HWND dialog, const std::vector<GroupRow>& groups);

// Fails the test unless the dialog has this caption, a client area of
// width x height dialog units and the font "MS Sans Serif".
void ExpectDialogFrame(HWND dialog, const char* caption, int width, int height);

SIZE ClientSize(HWND dialog);
// A size in the dialog's units, in pixels.
SIZE PixelsOf(HWND dialog, int width, int height);

}  // namespace morvane::addin_test
