#include "app/command_runner.h"

#include <new>

namespace tabrosa {

TCommandFailure::TCommandFailure(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

void RunCommand(const std::function<void()>& command,
                const std::function<void(const QString& message)>& reportFailure) {
  QString message;
  try {
    command();
    return;
  } catch (const TCommandFailure& failure) {
    message = failure.Message();
  } catch (const std::bad_alloc&) {
    message = QStringLiteral("There is not enough memory to finish the command.");
  } catch (const std::exception& failure) {
    message = QString::fromLocal8Bit(failure.what());
  } catch (...) {
    message = QStringLiteral("The command failed for an unknown reason.");
  }
  // Reported outside the handler, so that the message box does not run with an exception
  // still in flight.
  reportFailure(message);
}

}  // namespace tabrosa
