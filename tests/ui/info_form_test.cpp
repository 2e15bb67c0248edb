// The About box, driven with keys and clicks as a user drives it.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "tests/support/window_test.h"
#include "ui/info_form.h"
#include "ui/text_panel.h"

using namespace tabrosa;

// Each test builds its own box, so none inherits focus, visibility or scroll position from
// another. Layout, window flags and credits are read from a box that is not shown. The tests of
// keys and clicks use ShownForm, which shows the box and puts a recorder in place of its web
// address opener. They then look at whether the box is still visible and, for the web address, at
// what was recorded.
class InfoFormTest : public testing::WindowTest {
  Q_OBJECT

 private:
  // A shown About box whose web address opener records what it was asked to open.
  struct ShownForm {
    TInfoForm form;
    QList<QUrl> opened;
    ShownForm() {
      // The lambda holds a pointer to this ShownForm, so the object must stay where it was built;
      // the tests keep it as a local variable.
      form.SetUrlOpener([this](const QUrl& url) { opened << url; });
      form.show();
      form.activateWindow();
    }
  };

 private slots:
  void HasItsFixedLayout() {
    TInfoForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Info"));
    QCOMPARE(form.size(), QSize(301, 439));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(128, 128, 128));
    QCOMPARE(form.Label5->text(), QStringLiteral("Tabrosa"));
    QCOMPARE(form.Label5->geometry(), QRect(24, 136, 250, 37));
    QCOMPARE(form.Panel1->geometry(), QRect(0, 0, 301, 121));
    QCOMPARE(form.Image1->geometry().size(), QSize(295, 115));
    // The picture is five pixels wider than the label that holds it, so the two sizes are checked
    // separately.
    QCOMPARE(form.Image1->pixmap().size(), QSize(300, 115));
    QCOMPARE(form.TextPanel1->geometry(), QRect(19, 176, 262, 193));
    QCOMPARE(form.BitBtn1->text(), QStringLiteral("OK"));
    QCOMPARE(form.BitBtn1->geometry(), QRect(120, 384, 75, 25));
    QVERIFY(form.BitBtn1->isDefault());
    auto* label2 = form.findChild<QLabel*>(QStringLiteral("Label2"));
    // findChild returns null when no child has that name, so this check has to come before the
    // first use.
    QVERIFY(label2 != nullptr);
    QCOMPARE(label2->pos(), QPoint(16, 413));
    QCOMPARE(label2->text(), MakerWebCaption());
    // right() is left + width - 1, so the label's last pixel column may be at most 300. Its width
    // itself is not pinned.
    QVERIFY(label2->geometry().right() < 301);
  }

  void CannotBeResizedMinimisedOrMaximised() {
    TInfoForm form;
    // Equal least and greatest sizes are what keep the window from being resized.
    QCOMPARE(form.minimumSize(), QSize(301, 439));
    QCOMPARE(form.maximumSize(), QSize(301, 439));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
  }

  void CreditsScrollWithTheirSettings() {
    TInfoForm form;
    const TTextPanel& panel = *form.TextPanel1;
    QCOMPARE(panel.Interval(), 40u);
    QCOMPARE(panel.StepSize(), 1);
    QVERIFY(panel.EnableTimer());
    QCOMPARE(panel.TextAlignment(), TAlignment::taCenter);
    QCOMPARE(panel.Color(), QColor(Qt::white));
    QCOMPARE(panel.TextFont().pixelSize(), 11);

    const QStringList& credits = panel.Items();
    QCOMPARE(credits.size(), 26);
    QCOMPARE(credits.at(0), QStringLiteral("Tabrosa"));
    QCOMPARE(credits.at(2), QStringLiteral("Für Delphi Syntax"));
    QCOMPARE(credits.at(11), QStringLiteral("Please check out the newly created "));
    QCOMPARE(credits.at(12), QStringLiteral("source-code after using Tabrosa, "));
    QCOMPARE(credits.at(13), QStringLiteral("before you replace the old one. "));
    QCOMPARE(credits.at(17), QStringLiteral("damages created by Tabrosa."));
    // Eight empty lines, 18 to 25, end the list. As the panel loops, they make a gap before the
    // first line comes round again.
    for (int line = 18; line < 26; ++line) QVERIFY(credits.at(line).isEmpty());
  }

  void EnterClosesTheBox() {
    ShownForm shown;
    QVERIFY(shown.form.isVisible());
    // Return goes to the form here and the keypad's Enter to the button below, so the box must
    // close whichever of the two receives the key.
    QTest::keyClick(&shown.form, Qt::Key_Return);
    QVERIFY(!shown.form.isVisible());
    shown.form.show();
    QTest::keyClick(shown.form.BitBtn1, Qt::Key_Enter);
    QVERIFY(!shown.form.isVisible());
  }

  void EscLeavesTheBoxOpen() {
    ShownForm shown;
    QTest::keyClick(&shown.form, Qt::Key_Escape);
    QTest::keyClick(shown.form.BitBtn1, Qt::Key_Escape);
    QVERIFY(shown.form.isVisible());
  }

  void OkHidesTheBoxAndTheCreditsGoOn() {
    ShownForm shown;
    QTest::mouseClick(shown.form.BitBtn1, Qt::LeftButton);
    QVERIFY(!shown.form.isVisible());
    // No events are processed between the two readings of the offset, so a difference can come
    // only from the direct call of Tick. The panel is hidden only through its window, which must
    // not stop it.
    const int offset = shown.form.TextPanel1->ScrollOffset();
    shown.form.TextPanel1->Tick();
    QVERIFY(shown.form.TextPanel1->ScrollOffset() != offset);
  }

  void WebAddressClickOpensThePageAndStaysOpen() {
    ShownForm shown;
    auto* label2 = shown.form.findChild<QLabel*>(QStringLiteral("Label2"));
    QTest::mouseClick(label2, Qt::LeftButton);
    QCOMPARE(shown.opened, QList<QUrl>{MakerWebAddress()});
    QVERIFY(shown.form.isVisible());
    QVERIFY(MakerWebAddress().isValid());
    QCOMPARE(MakerWebAddress().host(), QStringLiteral("tabrosa.example.org"));
  }

  // The keyboard reaches the web address: Tab from "OK" goes to it, Enter or Space follows it,
  // and the box stays open. "OK" keeps the focus first.
  void TabReachesTheWebAddressAndEnterFollowsIt_data() {
    // The key travels as an int, which Qt Test can store without registering a type, and becomes a
    // Qt::Key again where it is used.
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void TabReachesTheWebAddressAndEnterFollowsIt() {
    QFETCH(int, key);
    ShownForm shown;
    // Keyboard focus belongs to the active window, so focusWidget() can be relied on only after
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&shown.form));
    auto* label2 = shown.form.findChild<QLabel*>(QStringLiteral("Label2"));
    QCOMPARE(QApplication::focusWidget(), shown.form.BitBtn1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), label2);
    QTest::keyClick(label2, Qt::Key(key));
    // Comparing the whole list also proves that one key press opens the page once, not twice.
    QCOMPARE(shown.opened, QList<QUrl>{MakerWebAddress()});
    QVERIFY(shown.form.isVisible());
  }
};

QTEST_MAIN(InfoFormTest)
#include "info_form_test.moc"
