#include "placeholder_windows.h"

#include "form_support.h"

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Project"));
  setFont(ClassicSansFont(11));
  SetOuterGeometry(*this, QRect(359, 201, 685, 417));
}
