/*
 * Sets up three windows with just a title, font, size and position. TInfoForm centres its client
 * area on the screen, while the other two are given fixed outer rectangles.
 */
#include "placeholder_windows.h"

#include <QGuiApplication>
#include <QScreen>

#include "form_support.h"

TInfoForm::TInfoForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("InfoForm"));
  setWindowTitle(QStringLiteral("Info"));
  setFont(ClassicSansFont(11));
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(grey);
  setAutoFillBackground(true);
  setFixedSize(301, 439);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect client(QPoint(), size());
    // On an available area of 1920 by 1080 at the origin, the centre is (959, 539) and the
    // window's corner lands at (809, 320).
    client.moveCenter(screen->availableGeometry().center());
    setGeometry(client);
  }
}

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("SourceCode-Information"));
  setFont(ClassicSansFont(11));
  SetOuterGeometry(*this, QRect(246, 266, 477, 316));
}

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Project"));
  setFont(ClassicSansFont(11));
  SetOuterGeometry(*this, QRect(359, 201, 685, 417));
}
