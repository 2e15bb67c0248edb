/*
 * Keeps the open documents in a map keyed by the exact URI string. Find gives a pointer into that
 * map: it survives opening and closing other documents, but dangles once its own is closed.
 */
#include "tabrosa-lsp/document_store.h"

#include <utility>

namespace tabrosa::lsp {

bool DocumentStore::Open(const std::string& uri, std::string text, std::int64_t version) {
  // Assigning to an existing entry replaces the version too.
  const auto [document, added] =
      documents_.insert_or_assign(uri, TextDocument(std::move(text), version));
  return added;
}

TextDocument* DocumentStore::Find(const std::string& uri) {
  const auto document = documents_.find(uri);
  return document == documents_.end() ? nullptr : &document->second;
}

const TextDocument* DocumentStore::Find(const std::string& uri) const {
  const auto document = documents_.find(uri);
  return document == documents_.end() ? nullptr : &document->second;
}

bool DocumentStore::Close(const std::string& uri) {
  return documents_.erase(uri) > 0;
}

}  // namespace tabrosa::lsp
