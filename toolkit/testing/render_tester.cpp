/*
 * Shows a widget tree in a real window and drives it with synthesised Qt events. The pointer and
 * drag methods find the native widget behind an element and send the event straight to it, while
 * keys go to the focus widget. Delivery is synchronous, and each input ends with a pump, so the
 * caller sees the tree after its reaction. Painting and grabbing pump first for the same reason.
 */
#include "toolkit/testing/render_tester.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "toolkit/qt/render_element.h"

namespace toolkit::testkit {

RenderTester::RenderTester(QSize windowSize) : window_(std::make_unique<QWidget>()) {
  auto* layout = new QVBoxLayout(window_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new WidgetView(window_.get());
  layout->addWidget(view_);
  window_->resize(windowSize);
  window_->show();
  // Keyboard input goes to the active window.
  window_->activateWindow();
  QApplication::processEvents();
}

RenderTester::~RenderTester() {
  // The tree is removed while its window still exists; the window then deletes the view, which is
  // its child.
  view_->clearRoot();
  window_.reset();
}

void RenderTester::pumpWidget(WidgetRef widget) {
  view_->setRoot(std::move(widget));
  pump();
}

void RenderTester::pump() {
  // Two rounds are needed: the Qt events handled in between may mark elements dirty or queue
  // microtasks, and the second frame picks those up.
  WidgetView::flushFrame();
  QApplication::processEvents();
  QApplication::sendPostedEvents();
  WidgetView::flushFrame();
  QApplication::processEvents();
}

void RenderTester::pumpFor(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    // The 5 ms limit returns control to the clock check even under a steady stream of events. Zero
    // milliseconds skips the loop but still pumps.
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  pump();
}

QWidget* RenderTester::qwidgetOf(Element& element) {
  RenderElement* render = RenderElement::renderDescendantOf(element);
  return render ? render->qwidget() : nullptr;
}

void RenderTester::tap(Element& element) {
  QWidget* target = qwidgetOf(element);
  if (!target) throw std::runtime_error("tap: the element shows no widget");
  const QPointF local = QRectF(target->rect()).center();
  const QPointF global = target->mapToGlobal(local);
  // Sent directly, without hit testing, so a child widget lying over the centre does not get the
  // click.
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  // The buttons held after a release no longer include the released one, hence NoButton.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
  pump();
}

namespace {

std::unique_ptr<QMimeData> fileMime(const QStringList& fileUrls) {
  auto mime = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  // The text is parsed as already encoded, so %20 in a URL stands for a space in the file name.
  for (const QString& url : fileUrls) urls << QUrl::fromEncoded(url.toUtf8());
  mime->setUrls(urls);
  return mime;
}

}  // namespace

bool RenderTester::dragEnter(Element& element, const QStringList& fileUrls) {
  QWidget* target = qwidgetOf(element);
  // The event only points to the MIME data and does not own it, so the data must live until the
  // event is delivered.
  const auto mime = fileMime(fileUrls);
  QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, mime.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  pump();
  return enter.isAccepted();
}

void RenderTester::dragLeave(Element& element) {
  QDragLeaveEvent leave;
  QApplication::sendEvent(qwidgetOf(element), &leave);
  pump();
}

bool RenderTester::drop(Element& element, const QStringList& fileUrls) {
  QWidget* target = qwidgetOf(element);
  const auto mime = fileMime(fileUrls);
  QDropEvent event(QPointF(target->rect().center()), Qt::CopyAction, mime.get(), Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(target, &event);
  pump();
  return event.isAccepted();
}

void RenderTester::key(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = window_.get();
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  // The press may have moved the focus (Tab) or closed its receiver.
  QWidget* after = QApplication::focusWidget();
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(after ? after : window_.get(), &release);
  pump();
}

void RenderTester::paintPending() {
  pump();
  // An update request makes a top-level widget paint its dirty regions at once.
  QEvent paint(QEvent::UpdateRequest);
  QApplication::sendEvent(window_.get(), &paint);
  QApplication::processEvents();
}

QImage RenderTester::grab() {
  pump();
  // Renders the window's widgets into an image directly, so it does not depend on what the screen
  // shows.
  return window_->grab().toImage();
}

}  // namespace toolkit::testkit
