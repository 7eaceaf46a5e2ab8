// MethodSetupDialog: "Method Setup" (template 1000).  The user picks or
// types an object class and a method, edits the argument types and chooses
// what the implementation skeleton holds; OK with "&Create frame" checked
// writes the skeleton into the editor.
//
// The class list holds the classes that the editor's text defines, the
// method list the methods the chosen class declares; every method entry has
// a DeclaredMethod record, owned by the dialog, released when the list is
// refilled and when the dialog object ends.  Choosing a method shows its
// declaration: type and binding radio buttons and the argument types.
//
// The skeleton goes in front of the caret's line (a selection is dropped,
// not replaced), or with "Insert at &EOF" at the end of the text on a line
// of its own; each piece is one undoable replacement, so the caret ends up
// right after it.
//
// Operations added after the base class's, in method-table order:
// ClearComboItems, EnableImplementation, EnableBinding, FillClassList,
// FillMethodList.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "codegen/method_declarations.h"
#include "ports/editor_text.h"
#include "ui/modal_dialog.h"

namespace morvane::ui {

class MethodSetupDialog final : public ModalDialog {
 public:
  static constexpr ObjectId kTypeId = object_id::kMethodSetupDialog;
  // The dialog template in the add-in's resources.
  static constexpr std::uint32_t kTemplateId = 1000;
  // The most characters taken from the name boxes and the arguments box.
  static constexpr std::size_t kTextLimit = 1024;

  // editor is the source-editor control the dialog reads and writes, and
  // editorText its text; both null when no editor is active (the lists stay
  // empty and OK writes nothing).  editorText must outlive the dialog.
  MethodSetupDialog(ObjectBase* owner, HWND parentWindow, std::uint32_t dialogId, HWND editor,
                    ports::EditorText* editorText) noexcept
      : ModalDialog(owner, parentWindow, dialogId), editor_(editor), editorText_(editorText) {}

  ObjectId TypeId() const noexcept override { return kTypeId; }

  bool Confirm() override;
  void InitControls() override;
  std::uint32_t OnCommand(WPARAM wParam, LPARAM lParam) override;

  virtual void ClearComboItems(int control);
  // Enables or disables every implementation option but "&Create frame".
  virtual void EnableImplementation(bool enable);
  // Unchecks the binding radio buttons and enables or disables them.
  virtual void EnableBinding(bool enable);
  virtual void FillClassList();
  virtual void FillMethodList(std::string_view className);

 private:
  void ShowSelectedDeclaration();
  void StartNewMethod();
  void AddArgumentType(std::string_view type);
  void MoveToInsertionPoint();
  std::string Text(int control) const;

  HWND editor_;
  ports::EditorText* editorText_;
  std::vector<std::unique_ptr<codegen::DeclaredMethod>> declaredMethods_;
};

}  // namespace morvane::ui
