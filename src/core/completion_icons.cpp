// The add-in's completion icons: loaded at the end of Init into one masked
// image list that lives as long as the add-in object (to the end of the
// process), and drawn in front of the completion list's entries from the
// strip made of that list once (the same pixels, drawn much faster), or
// from the list itself when no strip could be made.
#include "core/completion_icons.h"

#include "core/framework_add_in.h"
#include "core/module_state.h"
#include "ui/completion_item.h"

namespace morvane::shell {

void FrameworkAddIn::LoadCompletionIcons() {
  completionIcons_ = std::make_unique<ui::MaskedIconList>(this, kCompletionIconSize, kCompletionIconSize, 1);
  for (const char* name : kCompletionIconNames) completionIcons_->AddResourceIcon(Module().module, name);
  completionIconStrip_ = std::make_unique<ui::IconStrip>(*completionIcons_);
}

bool FrameworkAddIn::DrawCompletionItem(const DRAWITEMSTRUCT& item) const {
  if (completionIconStrip_ != nullptr && completionIconStrip_->Count() != 0) {
    return ui::DrawCompletionItem(item, *completionIconStrip_);
  }
  return ui::DrawCompletionItem(item, completionIcons_.get());
}

}  // namespace morvane::shell
