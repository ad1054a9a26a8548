// The baseline of the start-up benchmark: a Qt Widgets program that shows one
// empty 700 x 560 window and prints "first frame" when it first paints.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

namespace {

class Window final : public QWidget {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      std::printf("first frame\n");
      std::fflush(stdout);
    }
    return QWidget::event(event);
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  Window window;
  window.resize(700, 560);
  window.show();
  return application.exec();
}
