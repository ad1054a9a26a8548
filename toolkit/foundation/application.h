#pragma once

#include <QApplication>
#include <QCoreApplication>

namespace toolkit {

namespace detail {

// Qt's application object `QtApplication`, plus the microtask drain. Each
// time the outermost event dispatch on the main thread returns, every queued
// microtask runs, before the next event is handled. Dispatches on other
// threads do not count. A nested event loop (a menu, a drag, a modal dialog)
// does not freeze them either: whenever any loop of the main thread is about
// to wait for events, the queue is drained first, so model notifications and
// resumed tasks go on while a menu is open. An exception that escapes an event
// handler is reported as an unhandled failure and the loop goes on.
template <typename QtApplication>
class DrainingApplication : public QtApplication {
 public:
  DrainingApplication(int& argc, char** argv);
  // Gives worker threads that are finishing a moment (at most half a second)
  // to end before the program's own objects go.
  ~DrainingApplication() override;
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  int mainThreadDepth_ = 0;
};

}  // namespace detail

// The toolkit's application object for a program with windows.
class Application : public detail::DrainingApplication<QApplication> {
 public:
  using DrainingApplication::DrainingApplication;
};

// The same for a program without any window (a command line): no display is
// needed.
class CoreApplication : public detail::DrainingApplication<QCoreApplication> {
 public:
  using DrainingApplication::DrainingApplication;
};

}  // namespace toolkit
