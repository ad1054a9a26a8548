#pragma once

#include <QApplication>

namespace toolkit {

// The toolkit's application object: Qt's, plus the microtask drain. Each time
// the outermost event dispatch on the main thread returns, every queued
// microtask runs, before the next event is handled. Dispatches on other
// threads do not count. A nested event loop (a menu, a drag, a modal dialog)
// does not freeze them either: whenever any loop of the main thread is about
// to wait for events, the queue is drained first, so model notifications
// and resumed tasks go on while a menu is open. An exception that escapes an
// event handler is reported as an unhandled failure and the loop goes on.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  int mainThreadDepth_ = 0;
};

}  // namespace toolkit
