// The editor-text port: the text of a source editor, line by line, and the
// owner's lookup of the editor that shows a given file.
//
// EditorText answers exactly what the edit-control line messages answer:
// LineCount as EM_GETLINECOUNT, LineStart as EM_LINEINDEX, LineLength as
// EM_LINELENGTH and GetLine as EM_GETLINE.  So the text is read as the editor
// shows it, unsaved changes included.  The Win32 adapter (src/core) sends
// those messages to the host's editor control; tests use
// tests/support/memory_editor_text.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace morvane::ports {

class EditorText {
 public:
  virtual ~EditorText() = default;

  // The number of lines; an empty text has one (empty) line.
  virtual std::uint32_t LineCount() = 0;
  // The character index at which the 0-based line starts.
  virtual std::uint32_t LineStart(std::uint32_t line) = 0;
  // The length, without its line end, of the line that holds the character
  // at charIndex.
  virtual std::uint32_t LineLength(std::uint32_t charIndex) = 0;
  // Copies at most destination.size() characters of the 0-based line into
  // destination, without line end and without terminator; answers how many
  // were copied.  An adapter over EM_GETLINE, whose room is a 16-bit count,
  // must not announce more room than that count can hold: a short copy is
  // safe, the caller uses the count answered.
  virtual std::uint32_t GetLine(std::uint32_t line, std::span<char> destination) = 0;
};

// Offered by the owner of the checks (the add-in object): the editor that
// shows a file.  Where there is none (no host, or the file is not open), the
// file on disk is read instead.
class EditorLookup {
 public:
  virtual ~EditorLookup() = default;

  // The text of the editor that shows path ("(Untitled)" for a file never
  // saved), or null when no editor shows it.
  virtual std::unique_ptr<EditorText> FindEditorByFile(std::string_view path) = 0;
};

}  // namespace morvane::ports
