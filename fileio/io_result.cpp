/*
 * Builds the outcomes file operations return and the message naming a file's problem; strerror's
 * text is copied, so later calls cannot change it.
 */
#include "fileio/io_result.h"

#include <cstring>

#include "fileio/quoted_name.h"

namespace tabrosa {

IoResult IoResult::FromErrno(int errorNumber) {
  return Failure(std::strerror(errorNumber));
}

IoResult IoResult::Failure(std::string reason) {
  IoResult result;
  result.failed_ = true;
  result.reason_ = std::move(reason);
  return result;
}

IoResult IoResult::SuccessWithLoss(std::string lost, std::string reason) {
  IoResult result;
  // failed_ stays false, so Ok() holds although a reason is set; Lost() tells this from a plain
  // success.
  result.lost_ = std::move(lost);
  result.reason_ = std::move(reason);
  return result;
}

std::string FileProblemMessage(std::string_view what, std::string_view path,
                               std::string_view reason) {
  std::string message(what);
  message += ' ';
  message += NameInMessage(path);
  message += ": ";
  message += reason;
  return message;
}

}  // namespace tabrosa
