// What a Widgets program and its Qt Test suites need of the Qt that build-qt-windows makes: both
// platform plugins and the Windows styles linked in, menus, typing and accessibility at work.
#include <QAccessible>
#include <QPluginLoader>
#include <QStyleFactory>
#include <QTest>

#include "scripts/qt-windows-check/check_window.h"

// Qt Test runs the private slots one after another as test functions. Those that need a window
// build their own CheckWindow, so no text, focus or status message passes from one test to the
// next.
class CheckTests : public QObject {
  Q_OBJECT

 private slots:
  void bothPlatformPluginsAreLinkedIn() {
    QStringList plugins;
    // staticPlugins lists what is linked into the program, so a plugin that lay beside it as a DLL
    // would not make this test pass.
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
      plugins << plugin.metaData().value("className").toString();
    QVERIFY2(plugins.contains("QWindowsIntegrationPlugin"), qPrintable(plugins.join(' ')));
    QVERIFY2(plugins.contains("QOffscreenIntegrationPlugin"), qPrintable(plugins.join(' ')));
  }

  void windowsStylesAreThere() {
    const QStringList keys = QStyleFactory::keys();
    // QStyleFactory finds styles in any letter case, so the names are compared that way too.
    for (const char* style : {"Fusion", "Windows", "windowsvista"})
      QVERIFY2(keys.contains(style, Qt::CaseInsensitive), qPrintable(keys.join(' ')));
  }

  void menuActionShowsInStatusBar() {
    CheckWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.statusBar()->currentMessage(), QString("Ready"));
    // trigger runs the connected lambda before it returns, so the new message can be compared at
    // once, without waiting for events.
    window.hello->trigger();
    QCOMPARE(window.statusBar()->currentMessage(), QString("Hello"));
  }

  void typedKeysReachTheEditor() {
    CheckWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.editor->setFocus();
    QTest::keyClicks(window.editor, "begin end;");
    QCOMPARE(window.editor->toPlainText(), QString("begin end;"));
  }

  void windowIsAccessible() {
    CheckWindow window;
    window.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), QString("Qt for Windows check"));
  }
};

QTEST_MAIN(CheckTests)
#include "check_tests.moc"
