// The documents the client has open, by their URI. A closed document is forgotten, its text
// released.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "tabrosa-lsp/text_document.h"

namespace tabrosa::lsp {

class DocumentStore {
 public:
  // Opens `uri` with `text`; answers false when it was open already (its text is replaced).
  bool Open(const std::string& uri, std::string text, std::int64_t version);
  // The open document `uri`, or none.
  TextDocument* Find(const std::string& uri);
  const TextDocument* Find(const std::string& uri) const;
  // Answers false when `uri` was not open.
  bool Close(const std::string& uri);
  std::size_t Count() const { return documents_.size(); }

 private:
  std::map<std::string, TextDocument, std::less<>> documents_;
};

}  // namespace tabrosa::lsp
