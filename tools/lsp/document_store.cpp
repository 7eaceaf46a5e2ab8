/*
 * Keeps the open documents by URI and finds them again by URI or by file name. The store owns each
 * document, so a pointer it hands out is good only until that URI is closed or opened again.
 */
#include "lsp/document_store.h"

#include "lsp/document_uri.h"

namespace morvane::lsp {

TextDocument* DocumentStore::Open(const std::string& uri, std::int64_t version, std::string text) {
  // Tested before the map is touched: a refused text leaves an earlier document under the same URI
  // in place.
  if (text.size() > kMaxDocumentSize) return nullptr;
  auto document = std::make_unique<TextDocument>(uri, FileNameOfUri(uri), version, std::move(text));
  TextDocument* const opened = document.get();
  documents_[uri] = std::move(document);
  return opened;
}

bool DocumentStore::Close(const std::string& uri) { return documents_.erase(uri) != 0; }

TextDocument* DocumentStore::Find(const std::string& uri) {
  const auto found = documents_.find(uri);
  return found == documents_.end() ? nullptr : found->second.get();
}

const TextDocument* DocumentStore::FindByFileName(std::string_view fileName) const {
  // Goes through the documents in URI order, comparing names.
  for (const auto& [uri, document] : documents_) {
    if (SameFileName(document->FileName(), fileName)) return document.get();
  }
  return nullptr;
}

std::unique_ptr<ports::EditorText> DocumentStore::FindEditorByFile(std::string_view path) {
  const TextDocument* const document = FindByFileName(path);
  return document ? document->EditorText() : nullptr;
}

}  // namespace morvane::lsp
