// The add-in's completion icons: loaded at the end of Init into one masked
// image list that lives as long as the add-in object (to the end of the
// process), and drawn in front of the completion list's entries.
#include "core/completion_icons.h"

#include "core/framework_add_in.h"
#include "core/module_state.h"
#include "ui/completion_item.h"

namespace morvane::shell {

void FrameworkAddIn::LoadCompletionIcons() {
  completionIcons_ = std::make_unique<ui::MaskedIconList>(this, kCompletionIconSize, kCompletionIconSize, 1);
  for (const char* name : kCompletionIconNames) completionIcons_->AddResourceIcon(Module().module, name);
}

bool FrameworkAddIn::DrawCompletionItem(const DRAWITEMSTRUCT& item) const {
  return ui::DrawCompletionItem(item, completionIcons_.get());
}

}  // namespace morvane::shell
