// TInfoForm: the About box with the program's logo and name, scrolling credits, a link to
// the maker's web page and an "OK" button. A fixed-size, modeless window; closing it ("OK",
// Enter or the close box) only hides it. Esc does not close it.
#pragma once

#include <functional>

#include <QDialog>
#include <QStringList>
#include <QUrl>

class QLabel;
class QPushButton;

namespace tabrosa {

class TPanel;
class TTextPanel;

// The maker's web page, as the About box shows and opens it.
QString MakerWebCaption();
QUrl MakerWebAddress();
// The 26 credit lines of the About box.
QStringList AboutCredits();

class TInfoForm : public QDialog {
  Q_OBJECT

 public:
  // Opens a web address; the default asks the desktop to open it in the browser.
  using UrlOpener = std::function<void(const QUrl&)>;

  explicit TInfoForm(QWidget* parent = nullptr);

  void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

  // "OK": closes (hides) the box.
  void BitBtn1Click();
  // The web address label: opens the maker's page and leaves the box open.
  void Label2Click();

  QPushButton* BitBtn1;
  QLabel* Label5;
  TPanel* Panel1;
  QLabel* Image1;
  TTextPanel* TextPanel1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  UrlOpener urlOpener_;
};

}  // namespace tabrosa
