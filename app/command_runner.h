// Every command of the program runs through RunCommand: a failure inside it ends that command
// with an error message for the user, and the program goes on.
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

namespace tabrosa {

// A failure that ends the running command; its message is meant for the user.
class TCommandFailure : public std::runtime_error {
 public:
  explicit TCommandFailure(const QString& message);
  QString Message() const { return message_; }

 private:
  QString message_;
};

// Runs `command`. Whatever it throws ends it and is handed to `reportFailure` as a message;
// what the command did before the failure stays done.
void RunCommand(const std::function<void()>& command,
                const std::function<void(const QString& message)>& reportFailure);

}  // namespace tabrosa
