// Drags files to a point of the screen the way a file manager does: a real
// XDND drag (QDrag on X11), moved and dropped with the X server's test
// extension, so the pointer moves as if a hand held it. Prints the action the
// target took ("copy", "ignore", ...), stays three seconds to hand the data
// over, and ends.
//
//   drag_source X Y raw|encoded FILE...
//
// "encoded": the URL list as Qt writes it, percent-encoded; "raw": the
// absolute paths after "file://" unencoded, as some desktops write them.
#include <dlfcn.h>

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace {

// The few calls of Xlib and its test extension, looked up at run time so that
// building needs no X development files.
struct XTest {
  void* display = nullptr;
  int (*fakeMotion)(void*, int, int, int, unsigned long) = nullptr;
  int (*fakeButton)(void*, unsigned, int, unsigned long) = nullptr;
  int (*flush)(void*) = nullptr;

  bool load() {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11 || !xtst) return false;
    auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    flush = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFlush"));
    fakeMotion = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(
        dlsym(xtst, "XTestFakeMotionEvent"));
    fakeButton = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(
        dlsym(xtst, "XTestFakeButtonEvent"));
    display = open ? open(nullptr) : nullptr;
    return display && flush && fakeMotion && fakeButton;
  }
  void move(QPoint to) {
    fakeMotion(display, -1, to.x(), to.y(), 0);
    flush(display);
  }
  void button(bool press) {
    fakeButton(display, 1, press ? 1 : 0, 0);
    flush(display);
  }
};

class Source final : public QWidget {
 public:
  Source(XTest& xtest, QPoint target, QMimeData* data)
      : xtest_(xtest), target_(target), data_(data) {}

 protected:
  void mousePressEvent(QMouseEvent*) override {
    // The hand moves over the target in steps, rests, and lets go; the steps
    // run inside the drag's own event loop.
    const QPoint start = mapToGlobal(rect().center());
    for (int step = 1; step <= 10; ++step) {
      QTimer::singleShot(100 + step * 40, [this, start, step] {
        xtest_.move(start + (target_ - start) * step / 10);
      });
    }
    QTimer::singleShot(900, [this] { xtest_.move(target_ + QPoint(2, 2)); });
    QTimer::singleShot(1300, [this] { xtest_.button(false); });
    auto* drag = new QDrag(this);
    drag->setMimeData(data_);
    const Qt::DropAction action = drag->exec(Qt::CopyAction);
    std::printf("%s\n", action == Qt::CopyAction     ? "copy"
                        : action == Qt::IgnoreAction ? "ignore"
                                                     : "other");
    std::fflush(stdout);
    // The target fetches the data after the drop; the source has to be there
    // to hand it over, as a file manager is.
    QTimer::singleShot(3000, [] { QCoreApplication::exit(0); });
  }

 private:
  XTest& xtest_;
  QPoint target_;
  QMimeData* data_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList args = application.arguments();
  if (args.size() < 5) return 2;
  XTest xtest;
  if (!xtest.load()) {
    std::fprintf(stderr, "drag_source: no X display or no XTest\n");
    return 3;
  }
  auto* data = new QMimeData();
  if (args[3] == QStringLiteral("raw")) {
    QByteArray list;
    for (const QString& file : args.mid(4)) list += "file://" + file.toUtf8() + "\r\n";
    data->setData(QStringLiteral("text/uri-list"), list);
  } else {
    QList<QUrl> urls;
    for (const QString& file : args.mid(4)) urls << QUrl::fromLocalFile(file);
    data->setUrls(urls);
  }
  Source source(xtest, QPoint(args[1].toInt(), args[2].toInt()), data);
  source.move(0, 0);
  source.resize(100, 100);
  source.show();
  QTimer::singleShot(500, [&] {
    xtest.move(source.mapToGlobal(source.rect().center()));
    xtest.button(true);
  });
  QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
  return application.exec();
}
