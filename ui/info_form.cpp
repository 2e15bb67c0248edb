#include "ui/info_form.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "ui/link_label.h"
#include "ui/pixel_font.h"
#include "ui/text_panel.h"
#include "ui/window_placement.h"

// Resources of a static library are registered by hand, outside any namespace.
static void InitUiResources() {
  Q_INIT_RESOURCE(tabrosa_ui);
}

namespace tabrosa {
namespace {

constexpr QSize kClientSize(301, 439);

void SetTextColor(QWidget& widget, const QColor& color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, color);
  widget.setPalette(palette);
}

}  // namespace

QString MakerWebCaption() {
  return QStringLiteral("tabrosa.example.org");
}

QUrl MakerWebAddress() {
  return QUrl(QStringLiteral("https://tabrosa.example.org/"));
}

QStringList AboutCredits() {
  QStringList credits{
      QStringLiteral("Tabrosa"),
      QString(),
      QStringLiteral("Für Delphi Syntax"),
      QString(),
      QStringLiteral("© 2026 Tabrosa Project, Tabrosa team"),
      MakerWebAddress().toString(),
      QString(),
      QStringLiteral("Logo designed by the Tabrosa team"),
      QStringLiteral("https://tabrosa.example.org/logo/"),
      QString(),
      QString(),
      QStringLiteral("Please check out the newly created "),
      QStringLiteral("source-code after using Tabrosa, "),
      QStringLiteral("before you replace the old one. "),
      QStringLiteral("Just to be on the safe side..."),
      QString(),
      QStringLiteral("I take no warranty for any"),
      QStringLiteral("damages created by Tabrosa."),
  };
  // Eight empty lines keep a gap before the first line comes round again.
  for (int i = 0; i < 8; ++i) credits << QString();
  return credits;
}

TInfoForm::TInfoForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      urlOpener_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  InitUiResources();
  setObjectName(QStringLiteral("InfoForm"));
  setWindowTitle(QStringLiteral("Info"));
  setFixedSize(kClientSize);
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(grey);
  setAutoFillBackground(true);

  // First in the tab order, so it has the focus when the box opens.
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(120, 384, 75, 25);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &TInfoForm::BitBtn1Click);

  Panel1 = new TPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, kClientSize.width(), 121);
  Panel1->SetColor(Qt::white);
  Panel1->SetBevelOuter(TBevelCut::bvSpace);
  Panel1->SetBorderStyle(TBorderStyle::bsSingle);

  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(Panel1->InteriorRect());
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setPixmap(QPixmap(QStringLiteral(":/tabrosa/logo.png")));
  Image1->setAccessibleName(QStringLiteral("Tabrosa logo"));

  Label5 = new QLabel(QStringLiteral("Tabrosa"), this);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->setGeometry(24, 136, 250, 37);
  Label5->setAlignment(Qt::AlignCenter);
  Label5->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 32));
  SetTextColor(*Label5, Qt::white);

  TextPanel1 = new TTextPanel(this);
  ApplyScrollingPanelSettings(*TextPanel1, 11);
  TextPanel1->setGeometry(19, 176, 262, 193);
  TextPanel1->SetItems(AboutCredits());
  TextPanel1->setAccessibleName(QStringLiteral("Credits"));

  // The label sizes itself to the address, which may be wider than the space it was given.
  // Tab reaches it after "OK"; Enter or Space follows it.
  auto* label2 = new TLinkLabel(MakerWebCaption(), this);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setGeometry(16, 413, 95, 13);
  label2->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 12));
  label2->adjustSize();
  SetTextColor(*label2, Qt::white);
  connect(label2, &TLinkLabel::Clicked, this, &TInfoForm::Label2Click);
  // Tab goes from "OK" to the web address, then to the credits, read there with the arrows.
  setTabOrder(label2, TextPanel1);

  // Centred on the screen once, and on it whole where it fits; the user may move it afterwards.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(0, 0), kClientSize);
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  KeepOnScreen(*this);
}

void TInfoForm::BitBtn1Click() {
  close();
}

void TInfoForm::Label2Click() {
  // Whether the page could be opened is not reported; the box stays as it is.
  if (urlOpener_) urlOpener_(MakerWebAddress());
}

void TInfoForm::keyPressEvent(QKeyEvent* event) {
  // The box has no cancel button, so Esc leaves it open.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace tabrosa
