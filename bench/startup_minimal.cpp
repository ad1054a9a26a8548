// The baseline of the start-up benchmark: a Qt Widgets program that shows one
// empty 700 x 560 window and prints "first frame" when it first paints.
// With --text the window also holds one line of text, so the desktop's fonts
// are set up as in any program that shows words.
#include <QApplication>
#include <QEvent>
#include <QLabel>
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
  if (application.arguments().contains(QStringLiteral("--text")))
    new QLabel(QStringLiteral("Drop images here"), &window);
  window.show();
  return application.exec();
}
