// CheckEnvironment: what a method check works with.
//
// The add-in's menu commands and the command-line checker both run the same
// checks; each passes its own pane, file system and editor lookup.
#pragma once

#include "ports/editor_text.h"
#include "ports/file_system.h"
#include "ports/output_pane.h"
#include "runtime/object_base.h"

namespace morvane::checks {

struct CheckEnvironment {
  // Owner of the check's lists and scanner: their errors are reported to it.
  ObjectBase* owner = nullptr;
  // Receives the report in window ports::kCheckOutputWindow.
  ports::OutputPane& pane;
  // Where files that no editor shows are read from.
  ports::FileSystem& fileSystem;
  // The editors that show files; null where there are none.
  ports::EditorLookup* editors = nullptr;
};

}  // namespace morvane::checks
