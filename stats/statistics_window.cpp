/*
 * Builds the statistics window and refills its panel for each report. The constructor sets up the
 * window and its one panel; ShowReport replaces the panel's lines and then shows the window, so it
 * can be called again for every new report.
 */
#include "stats/statistics_window.h"

#include <QVBoxLayout>

#include "ui/info_form.h"
#include "ui/pixel_font.h"
#include "ui/text_panel.h"
#include "ui/window_placement.h"

namespace tabrosa {

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("SourceCode-Information"));
  // Without this, the open statistics window would keep the program running after its other
  // windows are closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  SetOuterGeometry(*this, QRect(246, 266, 477, 316));

  TextPanel1 = new TTextPanel(this);
  ApplyScrollingPanelSettings(*TextPanel1, 13);
  TextPanel1->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));
  TextPanel1->setAccessibleName(QStringLiteral("Report"));
  // Placeholder lines; the statistics command replaces them before the window first shows.
  TextPanel1->SetItems(AboutCredits().mid(0, 18) << QString());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TextPanel1);
}

void TForm3::ShowReport(const std::vector<std::string>& report) {
  QStringList& items = TextPanel1->Items();
  items.clear();
  for (const std::string& line : report) {
    // Latin-1 turns each byte into one character, so no byte is refused, and the explicit size
    // keeps any NUL byte from ending the line.
    items << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
  }
  ShowModeless(*this);
}

}  // namespace tabrosa
