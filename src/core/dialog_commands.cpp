// FrameworkAddIn: the two commands that run a dialog, "&Method" (Ctrl+M) and
// "&Float".  Each makes its dialog on the active editor, runs it modally
// over the host's frame window and ends it when it closes.
#include <windows.h>

#include <memory>
#include <optional>

#include "core/editor_control_text.h"
#include "core/framework_add_in.h"
#include "ui/float_input_dialog.h"
#include "ui/method_setup_dialog.h"

namespace morvane::shell {

void FrameworkAddIn::ShowMethodSetupDialog() {
  const HWND editor = HostHandles().Get(handle_record::kActiveEditor);
  std::optional<EditorControlText> editorText;
  if (editor != nullptr) editorText.emplace(editor);
  auto dialog = std::make_unique<ui::MethodSetupDialog>(this, HostWindow(), ui::MethodSetupDialog::kTemplateId,
                                                        editor, editorText ? &*editorText : nullptr);
  dialog->Show();
  dialog.reset();
}

void FrameworkAddIn::ShowFloatInputDialog() {
  const HWND editor = HostHandles().Get(handle_record::kActiveEditor);
  auto dialog =
      std::make_unique<ui::FloatInputDialog>(this, HostWindow(), ui::FloatInputDialog::kTemplateId, editor);
  dialog->Show();
  dialog.reset();
}

}  // namespace morvane::shell
