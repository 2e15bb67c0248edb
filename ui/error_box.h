// The box in which every window of the program shows a failure's message.
#pragma once

#include <QString>

class QWidget;

namespace tabrosa {

// The error box over `parent`, with the program's name as its title.
void ShowErrorBox(QWidget* parent, const QString& message);

}  // namespace tabrosa
