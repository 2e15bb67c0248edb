// The string forms of the readers, the same on every system.
#include "fileio/file_io.h"

#include "fileio/read_as_string.h"

namespace tabrosa {

IoResult AsString(const IoResult& read, const FileContent& content, std::string& text) {
  if (read.Ok()) text.assign(content.View());
  return read;
}

IoResult ReadAll(int fd, std::string& content) {
  content.clear();
  FileContent read;
  return AsString(ReadAll(fd, read), read, content);
}

IoResult ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  FileContent read;
  return AsString(ReadWholeFile(path, read), read, content);
}

}  // namespace tabrosa
