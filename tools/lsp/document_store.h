// DocumentStore: the documents open in the client, by URI.
//
// It is also the editor lookup of the checks, the scanner and the database
// (ports::EditorLookup): a file that is open in the client is read from its
// text there, unsaved edits included, as the add-in reads a file that is
// open in one of the IDE's editors.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "lsp/text_document.h"
#include "ports/editor_text.h"

namespace morvane::lsp {

class DocumentStore final : public ports::EditorLookup {
 public:
  // Opens (or opens again, replacing) the document; null when the text is
  // longer than kMaxDocumentSize.
  TextDocument* Open(const std::string& uri, std::int64_t version, std::string text);
  // False when it was not open.
  bool Close(const std::string& uri);
  TextDocument* Find(const std::string& uri);
  // The first open document whose file name is the same (SameFileName).
  const TextDocument* FindByFileName(std::string_view fileName) const;

  std::unique_ptr<ports::EditorText> FindEditorByFile(std::string_view path) override;

 private:
  std::map<std::string, std::unique_ptr<TextDocument>, std::less<>> documents_;
};

}  // namespace morvane::lsp
