// What a screen reader is told, through Qt's accessibility interfaces: windows with their
// captions, named editor and lists, the status panels, the statistics report and the credits
// as their lines, the web address as a link; and the panels' changes as they are drawn.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "app/forms.h"
#include "app/status_bar.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "project/directory_list_box.h"
#include "project/project_window.h"
#include "stats/statistics_window.h"
#include "tests/app/form_fixture.h"
#include "ui/info_form.h"
#include "ui/text_panel.h"

namespace tabrosa {

namespace {

QAccessibleInterface* Interface(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// The names of an interface's children, up to `count` of them.
QStringList ChildNames(QAccessibleInterface* parent, int count) {
  QStringList names;
  // With fewer children than `count` the list is just shorter, so the comparison fails instead of
  // a missing child being read.
  for (int i = 0; i < std::min(count, parent->childCount()); ++i)
    names << parent->child(i)->text(QAccessible::Name);
  return names;
}

}  // namespace

// Qt Test runs each private slot as a test; one with a twin ending in _data runs once for each row
// of that table.
class TAccessibilityTest : public TFormTest {
  Q_OBJECT

 private slots:

  // The caption serves twice, to find the window and as the name it must tell. The About box is
  // the one expected to be a dialog.
  void everyWindowIsAWindowWithItsCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("role");
    QTest::newRow("main window") << "Tabrosa" << int(QAccessible::Window);
    QTest::newRow("Options") << "Options" << int(QAccessible::Window);
    QTest::newRow("About box") << "Info" << int(QAccessible::Dialog);
    QTest::newRow("statistics") << "SourceCode-Information" << int(QAccessible::Window);
    QTest::newRow("Project") << "Project" << int(QAccessible::Window);
  }
  void everyWindowIsAWindowWithItsCaption() {
    QFETCH(QString, caption);
    QFETCH(int, role);
    QWidget* window = nullptr;
    // The forms are told apart by their titles alone. If none matches, `window` stays null and the
    // check below ends the row before the pointer is used.
    for (QWidget* form : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                          static_cast<QWidget*>(InfoForm), static_cast<QWidget*>(Form3),
                          static_cast<QWidget*>(Form4)})
      if (form->windowTitle() == caption) window = form;
    QVERIFY(window);
    QCOMPARE(int(Interface(window)->role()), role);
    QCOMPARE(Interface(window)->text(QAccessible::Name), caption);
  }

  void theEditorAndTheListsHaveNames_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("name");
    QTest::newRow("editor") << "Memo"
                            << "Source text";
    QTest::newRow("start words") << "ListBox1"
                                 << "Words which start a section";
    QTest::newRow("end words") << "ListBox2"
                               << "Words which exit a section";
    QTest::newRow("folders") << "DirectoryListBox1"
                             << "Folders";
    QTest::newRow("source files") << "CheckListBox1"
                                  << "Source files";
    QTest::newRow("report") << "Report"
                            << "Report";
    QTest::newRow("credits") << "Credits"
                             << "Credits";
  }
  void theEditorAndTheListsHaveNames() {
    QFETCH(QString, which);
    QFETCH(QString, name);
    // The rows carry a key, not a pointer, so the widgets are looked up while the row runs. A new
    // row needs an entry here too, as value() answers null for an unknown key.
    const QHash<QString, QWidget*> widgets = {{"Memo", Form1->Memo},
                                              {"ListBox1", Form2->ListBox1},
                                              {"ListBox2", Form2->ListBox2},
                                              {"DirectoryListBox1", Form4->DirectoryListBox1},
                                              {"CheckListBox1", Form4->CheckListBox1},
                                              {"Report", Form3->TextPanel1},
                                              {"Credits", InfoForm->TextPanel1}};
    QCOMPARE(Interface(widgets.value(which))->text(QAccessible::Name), name);
  }

  void theStatusPanelsAreLabelsThatChangeAsTheyAreDrawn() {
    QAccessibleInterface* bar = Interface(Form1->StatusBar1);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    // All three panels are there from the start, with empty names, so a panel's index does not
    // depend on which ones have text.
    QCOMPARE(ChildNames(bar, 3), (QStringList{"", "", ""}));
    for (int i = 0; i < 3; ++i) QCOMPARE(bar->child(i)->role(), QAccessible::StaticText);
    // The description tells what a panel is for, even while its name, the text shown, is empty.
    QCOMPARE(bar->child(2)->text(QAccessible::Description), QStringLiteral("File"));
    QCOMPARE(bar->indexOfChild(bar->child(1)), 1);

    fixture_->Choose("Commands", "Sourcecode formatting");
    // Formatting fills the first panel and leaves the others empty.
    QCOMPARE(ChildNames(bar, 3), (QStringList{"33", "", ""}));
    // A panel's new text is told once it is drawn, not before.
    Form1->StatusBar1->SetPanelText(2, "unit.pas");
    QCOMPARE(bar->child(2)->text(QAccessible::Name), QString());
    // repaint() draws at once, without waiting for the event loop, so the new name can be expected
    // on the next line.
    Form1->StatusBar1->repaint();
    QCOMPARE(bar->child(2)->text(QAccessible::Name), QStringLiteral("unit.pas"));
    // The panel's place on the screen.
    const QRect panel = bar->child(1)->rect();
    // Accessible places are in screen coordinates, hence mapToGlobal; the second panel begins 100
    // pixels from the bar's left edge.
    QCOMPARE(panel.topLeft(), Form1->StatusBar1->mapToGlobal(QPoint(100, 0)));
  }

  void theReportAndTheCreditsAreTheirLines() {
    // The report gets its lines from this command, so it has to run before they are counted.
    fixture_->Choose("Commands", "Sourcecode information");
    QAccessibleInterface* report = Interface(Form3->TextPanel1);
    QCOMPARE(report->role(), QAccessible::List);
    QCOMPARE(report->childCount(), 31);
    QCOMPARE(report->child(0)->role(), QAccessible::ListItem);
    // Empty lines are children too, with empty names, so a child's index is its line's index: the
    // count of rows is child 3.
    QCOMPARE(ChildNames(report, 4),
             (QStringList{"SouceCode-Information", "", "", "Count of rows: 34"}));

    // The credits need no command first: their lines are there already.
    QAccessibleInterface* credits = Interface(InfoForm->TextPanel1);
    QCOMPARE(credits->childCount(), 26);
    QCOMPARE(ChildNames(credits, 3), (QStringList{"Tabrosa", "", "Für Delphi Syntax"}));
  }

  // The Project window's entries are tick boxes: checkable, checked or not, and their default
  // action ticks and unticks them.
  void theProjectEntriesAreTickBoxes() {
    // Two files, so that ticking the first can be seen to leave the second alone.
    WriteBytes(fixture_->FilePath("a.pas"), "begin\nend;\n");
    WriteBytes(fixture_->FilePath("b.pas"), "begin\nend;\n");
    QVERIFY(Form4->DirectoryListBox1->SetDirectory(fixture_->FolderPath().toStdString()));
    QAccessibleInterface* list = Interface(Form4->CheckListBox1);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
      QAccessibleInterface* entry = list->child(i);
      QCOMPARE(entry->role(), QAccessible::CheckBox);
      QVERIFY(entry->state().checkable);
      QVERIFY(!entry->state().checked);
      // value(0) answers an empty string if there is no action, which fails the comparison rather
      // than reading past the list.
      QCOMPARE(entry->actionInterface()->actionNames().value(0),
               QAccessibleActionInterface::toggleAction());
    }
    QAccessibleInterface* first = list->child(0);
    // The tick is set through the accessible action and then looked for in both places: the
    // entry's own state and what the window reports in Entries().
    first->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(first->state().checked);
    QCOMPARE(Form4->Entries()[0].ticked, true);
    QCOMPARE(Form4->Entries()[1].ticked, false);
    first->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!first->state().checked);
    // Where each entry is drawn.
    QCOMPARE(first->rect().topLeft(),
             Form4->CheckListBox1->viewport()->mapToGlobal(
                 Form4->CheckListBox1->visualItemRect(Form4->CheckListBox1->item(0)).topLeft()));
  }

  void theFoldersTellTheirLevel() {
    QAccessibleInterface* folders = Interface(Form4->DirectoryListBox1);
    // The level is told in the description: the first folder listed is level 0, the next one level
    // 1.
    QCOMPARE(folders->child(0)->text(QAccessible::Description), QStringLiteral("Level 0"));
    QCOMPARE(folders->child(1)->text(QAccessible::Description), QStringLiteral("Level 1"));
  }

  // With the focus, the arrow keys read the report line by line; each line tells where it is.
  void theReportIsReadLineByLineWithTheKeys() {
    fixture_->Choose("Commands", "Sourcecode information");
    TTextPanel* panel = Form3->TextPanel1;
    // The focus and the places on the screen checked below belong to a shown window, so the test
    // waits for it first.
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    panel->setFocus();
    QVERIFY(Interface(panel)->state().focusable);
    QTest::keyClick(panel, Qt::Key_Home);
    QTest::keyClick(panel, Qt::Key_Down);
    QTest::keyClick(panel, Qt::Key_Down);
    QCOMPARE(panel->CurrentLine(), 2);
    QTest::keyClick(panel, Qt::Key_Down);
    QCOMPARE(panel->CurrentLine(), 3);
    QVERIFY(panel->Reading());
    QAccessibleInterface* report = Interface(panel);
    QAccessibleInterface* line = report->child(3);
    QCOMPARE(line->text(QAccessible::Name), QStringLiteral("Count of rows: 34"));
    QVERIFY(line->state().focused);
    // The focus is on the current line alone, not on its neighbour as well.
    QVERIFY(!report->child(4)->state().focused);
    const QRect panelRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    QVERIFY(panelRect.contains(line->rect()));
    // QRect's bottom() is the last row of pixels inside it, so the next line starts one further
    // down: the lines touch without overlapping.
    QCOMPARE(report->child(4)->rect().top(), line->rect().bottom() + 1);
    // The motion rests while the keys read; it goes on once the focus leaves.
    const int top = panel->TopLine();
    // A tick would otherwise move the text; while reading, both the top line and the offset within
    // it must stay.
    panel->Tick();
    QCOMPARE(panel->TopLine(), top);
    QCOMPARE(panel->ScrollOffset(), 0);
    QTest::keyClick(panel, Qt::Key_End);
    // The report has 31 lines, so the last is 30.
    QCOMPARE(panel->CurrentLine(), 30);
    panel->clearFocus();
    QVERIFY(!panel->Reading());
  }

  void theWebAddressIsALinkThatAPressFollows() {
    QList<QUrl> opened;
    // The opener is replaced by one that notes the address, so the press starts no browser.
    InfoForm->SetUrlOpener([&](const QUrl& url) { opened << url; });
    // The label is found by its object name; renaming it makes this lookup answer null.
    auto* label2 = InfoForm->findChild<QWidget*>(QStringLiteral("Label2"));
    QAccessibleInterface* link = Interface(label2);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), MakerWebCaption());
    QVERIFY(link->state().focusable);
    QAccessibleActionInterface* actions = link->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Comparing the whole list checks the address and also that one press opens it once.
    QCOMPARE(opened, QList<QUrl>{MakerWebAddress()});
  }

 private:
};

}  // namespace tabrosa

// QTEST_MAIN supplies main() with the application object. The class with Q_OBJECT is declared in a
// .cpp, so its moc output has to be included below it.
QTEST_MAIN(tabrosa::TAccessibilityTest)
#include "accessibility_test.moc"
