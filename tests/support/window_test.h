// The base of every window test class: the windows a test works on are made afresh before
// each test function and destroyed after it, and a test fails when it showed an error box it
// did not expect or left a window open.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace tabrosa::testing {

class WindowTest : public QObject {
  Q_OBJECT

 protected:
  // Make and destroy the windows of one test function. A failed QVERIFY in MakeWindows fails
  // the test before it runs.
  virtual void MakeWindows() {}
  virtual void DestroyWindows() {}

  // Shows an error box as the test's windows do: records its text in errors_.
  std::function<void(const QString&)> ErrorRecorder();

  QStringList errors_;           // the error boxes shown so far, in order
  bool errorsExpected_ = false;  // set by a test that shows error boxes on purpose

 private slots:
  void init();
  void cleanup();
};

}  // namespace tabrosa::testing
