#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

// A main window as the desktop program has one: a menu, an editor and a status bar.
class CheckWindow : public QMainWindow {
 public:
  CheckWindow() {
    setWindowTitle("Qt for Windows check");
    editor = new QPlainTextEdit(this);
    setCentralWidget(editor);
    QMenu* file = menuBar()->addMenu("&File");
    hello = file->addAction("Say &hello", this, [this] { statusBar()->showMessage("Hello"); });
    hello->setShortcut(QKeySequence("Ctrl+H"));
    file->addAction("&Quit", this, &QWidget::close);
    statusBar()->showMessage("Ready");
  }

  QPlainTextEdit* editor;
  QAction* hello;
};
