#pragma once

#include <QApplication>

namespace toolkit {

// The toolkit's application object: Qt's, plus the microtask drain. Each time
// the outermost event dispatch on the main thread returns, every queued
// microtask runs, before the next event is handled. Dispatches on other
// threads do not count, and a nested event loop (a menu, a drag) holds the
// drain until it returns to the outermost level. An exception that escapes an
// event handler is reported as an unhandled failure and the loop goes on.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  int mainThreadDepth_ = 0;
};

}  // namespace toolkit
