/*
 * Reports on the running window by three separate routes, all driven by the Qt event loop. A
 * repeating timer turns the widget tree into JSON and replaces a file when the bytes differ from
 * the last successful write. One-shot timers optionally open a menu, then grab a picture and end
 * the event loop with an exit code. An application-wide event filter waits for the first paint
 * below the engine's tree view and then removes itself. None of them does anything before the
 * event loop delivers timers or events.
 */
#include "host/test_hooks.h"

#include <QApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPoint>
#include <QSaveFile>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdio>

#include "toolkit/qt/rich_text_widget.h"
#include "toolkit/qt/text_widget.h"

namespace {

QJsonObject sizeJson(QSize size) {
  return {{"width", size.width()}, {"height", size.height()}};
}

// Where `widget` shows on the screen: the part of it that its parents do
// not clip (a scrolled list hides some), in screen coordinates; empty when
// none of it shows.
QRect shownRect(const QWidget& widget) {
  // The visible region is in the widget's own coordinates, so it has to be moved by the widget's
  // global origin. Its bounding rectangle may also span parts that are covered when the region is
  // not a plain rectangle.
  const QRect visible = widget.visibleRegion().boundingRect();
  if (visible.isEmpty()) return {};
  return visible.translated(widget.mapToGlobal(QPoint(0, 0)));
}

// A text without a visible part adds no entry, so `textRects` can be shorter than `texts` and the
// two must not be matched by index.
void addTextRect(const QString& text, const QWidget& widget, QJsonArray& textRects) {
  const QRect rect = shownRect(widget);
  if (rect.isEmpty()) return;
  textRects.append(QJsonObject{{"text", text},
                               {"x", rect.x()},
                               {"y", rect.y()},
                               {"width", rect.width()},
                               {"height", rect.height()}});
}

// A rich text as the user reads it, and its links.
void describeRichText(const toolkit::RichTextWidget& text, QJsonArray& texts, QJsonArray& links) {
  texts.append(text.text());
  for (const toolkit::RichTextWidget::Link& link : text.links()) {
    // The link's look is taken from its first character alone. Ranges are half open: one with
    // start 5 and length 4 covers 5 to 8, so a link starting at 9 is outside it. When ranges
    // overlap the last match wins, and without a match the default format is reported.
    QTextCharFormat format;
    for (const QTextLayout::FormatRange& range : text.formats()) {
      if (range.start <= link.start && link.start < range.start + range.length)
        format = range.format;
    }
    links.append(QJsonObject{{"text", text.text().mid(link.start, link.length)},
                             {"color", format.foreground().color().name(QColor::HexArgb)},
                             {"underline", format.fontUnderline()}});
  }
}

QJsonObject describe(const QWidget& window) {
  QJsonArray texts;
  QJsonArray textRects;
  QJsonArray links;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // Asks whether the widget would show if the window did, so a window not yet shown still lists
    // its texts, while their rectangles are left out because nothing is on the screen.
    if (!widget->isVisibleTo(&window)) continue;
    if (const auto* text = dynamic_cast<const toolkit::TextWidget*>(widget)) {
      texts.append(text->text());
      addTextRect(text->text(), *text, textRects);
    } else if (const auto* rich = dynamic_cast<const toolkit::RichTextWidget*>(widget)) {
      describeRichText(*rich, texts, links);
      addTextRect(rich->text(), *rich, textRects);
    }
  }
  // Without CustomizeWindowHint the window counts as maximizable whatever the button hint says;
  // with it, the maximize button flag decides.
  const Qt::WindowFlags flags = window.windowFlags();
  // Sizes are of the application's area, as the window manager sets them:
  // without the menu bar that this desktop puts inside the window.
  QSize chrome(0, 0);
  QPoint origin = window.mapToGlobal(QPoint(0, 0));
  // (EngineView has no meta-object of its own, so findChild would take any widget.)
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (dynamic_cast<const toolkit::EngineView*>(child)) {
      // For a window of 800x630 around a view of 800x600 this is 0x30, which is also taken off the
      // minimum and maximum sizes below. Without an engine view it stays 0x0 and the origin
      // remains the window's own.
      chrome = window.size() - child->size();
      origin = child->mapToGlobal(QPoint(0, 0));
      break;
    }
  }
  return {{"title", window.windowTitle()},
          {"platform", QGuiApplication::platformName()},
          {"iconSizes",
           [&] {
             QJsonArray sizes;
             for (const QSize size : window.windowIcon().availableSizes())
               sizes.append(size.width());
             return sizes;
           }()},
          {"windowSize", sizeJson(window.size())},
          {"size", sizeJson(window.size() - chrome)},
          // Where the window's content starts on the screen, for drags.
          {"position", QJsonObject{{"x", origin.x()}, {"y", origin.y()}}},
          {"minimumSize", sizeJson(window.minimumSize() - chrome)},
          {"maximumSize", sizeJson(window.maximumSize() - chrome)},
          {"maximizable", !flags.testFlag(Qt::CustomizeWindowHint) ||
                              flags.testFlag(Qt::WindowMaximizeButtonHint)},
          {"visible", window.isVisible()},
          // Logical pixels; the screen's pixels are these times the scale.
          {"scale", window.devicePixelRatioF()},
          {"texts", texts},
          {"textRects", textRects},
          {"links", links}};
}

}  // namespace

WindowStateDump::WindowStateDump(QWidget& window, QString file)
    : window_(&window), file_(std::move(file)) {
  if (file_.isEmpty()) return;
  // The window is the connection's context, so its destruction also ends the ticks. With an empty
  // path the timer is never started.
  QObject::connect(&timer_, &QTimer::timeout, &window, [this] { update(); });
  timer_.start(50);
}

void WindowStateDump::update() {
  if (!window_) return;
  const QByteArray json = QJsonDocument(describe(*window_)).toJson();
  // Compares with the last content that reached the file. It starts empty, so the first tick
  // always writes.
  if (json == written_) return;
  QSaveFile out(file_);
  // QSaveFile writes to a temporary file and puts it in place on commit, so a reader never meets
  // half a document. On failure `written_` keeps its old value and the next tick tries again, but
  // only the first failure is printed.
  if (out.open(QIODevice::WriteOnly) && out.write(json) == json.size() && out.commit()) {
    written_ = json;
  } else if (!std::exchange(reportedFailure_, true)) {
    std::fprintf(stderr, "could not write the window state to %s\n", qPrintable(file_));
  }
}

void screenshotAndQuit(QWidget& window, const QString& file, bool withMenu) {
  if (file.isEmpty()) return;
  auto* menuBar = window.findChild<QMenuBar*>();
  if (withMenu && menuBar && !menuBar->actions().isEmpty()) {
    // Opens half a second before the picture is taken at 1500 ms, which leaves the event loop time
    // to show the menu. Both timers have the window as context and are dropped with it.
    QTimer::singleShot(1000, &window,
                       [menuBar] { menuBar->setActiveAction(menuBar->actions().front()); });
  }
  QTimer::singleShot(1500, &window, [&window, file, withMenu] {
    toolkit::WidgetView::flushFrame();
    // An open menu is a window of its own: grab the screen where both are.
    QPixmap shot = window.grab();
    if (QWidget* menu = QApplication::activePopupWidget(); withMenu && menu) {
      // The union covers a menu that reaches beyond the window's frame: frames spanning x 100 to
      // 500 and 400 to 700 give a picture spanning 100 to 700.
      const QRect area = window.frameGeometry().united(menu->frameGeometry());
      shot = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    }
    const bool saved = shot.save(file);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(file));
    std::fflush(stdout);
    QCoreApplication::exit(saved ? 0 : 1);
  });
}

FirstFrameReporter::FirstFrameReporter(toolkit::EngineView& view, bool active)
    : treeView_(&view.engine().view()), active_(active) {
  // Installed on the application object, the filter sees the events of every widget, including
  // ones created later. An inactive reporter is never installed and so costs nothing per event.
  if (active_) qApp->installEventFilter(this);
}

FirstFrameReporter::~FirstFrameReporter() {
  if (active_) qApp->removeEventFilter(this);
}

bool FirstFrameReporter::eventFilter(QObject* watched, QEvent* event) {
  // Every path returns false, so the event always goes on to its receiver. The cheap type test
  // comes first because this runs for every event in the application.
  if (event->type() != QEvent::Paint || !active_ || !treeView_) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget == treeView_ || !treeView_->isAncestorOf(widget)) return false;
  // Cleared before the filter is removed, so the line is printed once at most and the destructor
  // has nothing left to remove.
  active_ = false;
  qApp->removeEventFilter(this);
  std::printf("first frame\n");
  // Standard output is buffered when it goes to a pipe; without the flush, whoever times the start
  // would see the line late.
  std::fflush(stdout);
  return false;
}
