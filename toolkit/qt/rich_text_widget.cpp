/*
 * Shows wrapped text with a selection and links that mouse and keyboard can reach. New content
 * from setContent drops the cached layout; shown() rebuilds it for the current width, and
 * painting, hit testing and link rectangles read it. The mouse handlers move anchor_ and cursor_,
 * the two ends of the selection, and remember a pressed link, which activate reports when the
 * button is released on it. Tab steps focusedLink_ through the links in focusNextPrevChild, and
 * focusLink keeps the ring around the current one.
 */
#include "toolkit/qt/rich_text_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

// Wide enough for any line: what a text measures when nothing limits it.
constexpr double kUnlimited = 1e7;
// The corners of the rectangles a link's focus ring goes round.
constexpr double kLinkRingRadius = 2;

}  // namespace

RichTextWidget::RichTextWidget(QWidget* parent) : QWidget(parent), ring_(new FocusRing(*this)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Without tracking, moves arrive only while a button is down, and the pointing hand would not
  // appear over links.
  setMouseTracking(true);
  setCursor(Qt::IBeamCursor);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  setFocusPolicy(Qt::ClickFocus);
}

RichTextWidget::~RichTextWidget() = default;

void RichTextWidget::setContent(const QString& text, const QList<QTextLayout::FormatRange>& formats,
                                const QList<Link>& links, const Looks& looks) {
  const bool textChanged = text != text_ || formats != formats_;
  const bool linksChanged =
      links.size() != links_.size() ||
      !std::equal(links.begin(), links.end(), links_.begin(), [](const Link& a, const Link& b) {
        return a.start == b.start && a.length == b.length;
      });
  const bool looksChanged =
      looks.color != looks_.color || looks.selectionFill != looks_.selectionFill ||
      looks.selectionText != looks_.selectionText || looks.focusRing != looks_.focusRing;
  looks_ = looks;
  ring_->setColor(looks.focusRing);
  // New colours alone only repaint; the selection, the focused link and the layout are reset just
  // when text, formats or links change.
  if (!textChanged && !linksChanged) {
    if (looksChanged) update();
    return;
  }
  text_ = text;
  laidText_ = text;
  // A line end closes its line; the last one opens no empty line after it.
  if (laidText_.endsWith(QLatin1Char('\n'))) laidText_.chop(1);
  // QTextLayout breaks lines at this separator, not at a newline. Characters are swapped one for
  // one and only a final newline is dropped, so a position means the same in text_ and laidText_,
  // and formats, links and selections need no translation: in "ab\ncd\n" the "cd" starts at 3 in
  // both.
  laidText_.replace(QLatin1Char('\n'), QChar::LineSeparator);
  formats_ = formats;
  links_ = links;
  layout_.reset();
  anchor_ = cursor_ = 0;
  pressedLink_ = -1;
  focusLink(-1);
  // Links are reached with Tab; a text without any is only clicked into.
  setFocusPolicy(links_.isEmpty() ? Qt::ClickFocus : Qt::StrongFocus);
  updateGeometry();
  update();
}

// Builds a separate layout and leaves the cached one alone, so that measuring for another width
// does not disturb what is shown.
RichTextWidget::Laid RichTextWidget::layOut(double width) const {
  Laid laid;
  laid.layout = std::make_unique<QTextLayout>(laidText_, font(), this);
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  laid.layout->setTextOption(option);
  laid.layout->setFormats(formats_);
  laid.layout->beginLayout();
  for (QTextLine line = laid.layout->createLine(); line.isValid();
       line = laid.layout->createLine()) {
    line.setLineWidth(width);
    // The height so far is the top of the next line and, after the last one, the total.
    line.setPosition(QPointF(0, laid.height));
    laid.height += line.height();
    laid.naturalWidth = std::max(laid.naturalWidth, line.naturalTextWidth());
  }
  laid.layout->endLayout();
  return laid;
}

QTextLayout& RichTextWidget::shown() {
  // Casting const away is valid here because layOut creates the layout as a non-const object.
  return const_cast<QTextLayout&>(std::as_const(*this).shown());
}

const QTextLayout& RichTextWidget::shown() const {
  // The width is the cache's key, so a resize needs no reset of its own. The layout is made at
  // least 1 wide, but the key keeps the real width, so a widget of width 0 does not lay out again
  // at each call.
  if (!layout_ || layoutWidth_ != width()) {
    layout_ = layOut(std::max(1, width())).layout;
    layoutWidth_ = width();
  }
  return *layout_;
}

double RichTextWidget::naturalWidth() const {
  return layOut(kUnlimited).naturalWidth;
}

QStringList RichTextWidget::shownLines() const {
  const QTextLayout& layout = shown();
  QStringList lines;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    QString part = laidText_.mid(line.textStart(), line.textLength());
    if (part.endsWith(QChar::LineSeparator)) part.chop(1);
    lines << part;
  }
  return lines;
}

QSize RichTextWidget::sizeHint() const {
  const int width = static_cast<int>(std::ceil(naturalWidth()));
  // Rounded up, since a width even slightly below the natural one would make the longest line
  // wrap.
  return QSize(width, heightForWidth(width));
}

QSize RichTextWidget::minimumSizeHint() const {
  // The longest word, which wraps inside only when nothing else fits.
  const QFontMetricsF metrics(font(), this);
  double longest = 0;
  for (const QString& word :
       laidText_.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
    longest = std::max(longest, metrics.horizontalAdvance(word));
  }
  return QSize(static_cast<int>(std::ceil(longest)), static_cast<int>(std::ceil(metrics.height())));
}

int RichTextWidget::heightForWidth(int width) const {
  return static_cast<int>(std::ceil(layOut(std::max(1, width)).height));
}

QList<QRectF> RichTextWidget::linkRects(int index) const {
  if (index < 0 || index >= links_.size()) return {};
  const Link& link = links_[index];
  const QTextLayout& layout = shown();
  QList<QRectF> rects;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    // A wrapped link gives one rectangle per line. A link over [10, 30) on lines [0, 18) and [18,
    // 40) is cut into [10, 18) and [18, 30).
    const int from = std::max(link.start, line.textStart());
    const int to = std::min(link.start + link.length, line.textStart() + line.textLength());
    if (from >= to) continue;
    const double left = line.cursorToX(from);
    const double right = line.cursorToX(to);
    rects << QRectF(left, line.y(), right - left, line.height());
  }
  return rects;
}

int RichTextWidget::positionAt(const QPointF& point) const {
  const QTextLayout& layout = shown();
  if (layout.lineCount() == 0) return 0;
  QTextLine line = layout.lineAt(0);
  for (int i = 0; i < layout.lineCount(); ++i) {
    // The last line that starts at or above the point wins, so a point above the text falls to the
    // first line and one below it to the last.
    if (point.y() >= layout.lineAt(i).y()) line = layout.lineAt(i);
  }
  return line.xToCursor(point.x());
}

int RichTextWidget::linkAt(const QPointF& point) const {
  for (int i = 0; i < links_.size(); ++i) {
    for (const QRectF& rect : linkRects(i)) {
      if (rect.contains(point)) return i;
    }
  }
  return -1;
}

QString RichTextWidget::selectedText() const {
  const int from = std::min(anchor_, cursor_);
  // Cut from text_, so that the result has newlines where laidText_ has separators.
  return text_.mid(from, std::abs(cursor_ - anchor_));
}

void RichTextWidget::focusLink(int index) {
  focusedLink_ = index;
  QList<FocusRing::Part> parts;
  // For -1 linkRects returns nothing, so the ring is given an empty list of parts.
  for (const QRectF& rect : linkRects(index)) parts << FocusRing::Part{rect, kLinkRingRadius};
  ring_->surroundParts(parts);
}

void RichTextWidget::activate(int index) {
  // Copied: the handler may replace this widget's content.
  const std::function<void(int)> handler = onLinkActivated;
  if (handler && index >= 0 && index < links_.size()) handler(index);
}

void RichTextWidget::copySelection() const {
  if (anchor_ != cursor_) QApplication::clipboard()->setText(selectedText());
}

void RichTextWidget::selectAll() {
  anchor_ = 0;
  // Counts a final newline that laidText_ lacks, so copying everything includes it.
  cursor_ = static_cast<int>(text_.size());
  update();
}

bool RichTextWidget::event(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    // The cache is keyed by width alone, so a new font has to drop it explicitly.
    layout_.reset();
    updateGeometry();
  }
  return QWidget::event(event);
}

void RichTextWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(looks_.color);
  QList<QTextLayout::FormatRange> selections;
  if (anchor_ != cursor_) {
    QTextCharFormat selected;
    selected.setBackground(looks_.selectionFill);
    selected.setForeground(looks_.selectionText);
    selections << QTextLayout::FormatRange{std::min(anchor_, cursor_), std::abs(cursor_ - anchor_),
                                           selected};
  }
  shown().draw(&painter, QPointF(0, 0), selections);
}

void RichTextWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The focused link's lines moved with the new width.
  if (focusedLink_ >= 0) focusLink(focusedLink_);
}

void RichTextWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool activates = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  // Enter on the keypad carries KeypadModifier, which must not count as a modifier here.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (activates && plain && focusedLink_ >= 0) return activate(focusedLink_);
  if (event->matches(QKeySequence::Copy)) return copySelection();
  if (event->matches(QKeySequence::SelectAll)) return selectAll();
  QWidget::keyPressEvent(event);
}

void RichTextWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPointF point = event->position();
  focusLink(-1);
  pressedLink_ = linkAt(point);
  pressedAt_ = point;
  // A press collapses the selection to one point; dragging then moves only cursor_, so anchor_
  // stays where the press was.
  anchor_ = cursor_ = positionAt(point);
  update();
}

void RichTextWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF point = event->position();
  if (event->buttons() & Qt::LeftButton) {
    // Past this distance the press is a selection and no longer a click, even if the pointer comes
    // back to the link.
    if ((point - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
      pressedLink_ = -1;
    }
    const int position = positionAt(point);
    if (position != cursor_) {
      cursor_ = position;
      update();
    }
  }
  const bool selecting = (event->buttons() & Qt::LeftButton) && pressedLink_ < 0;
  const Qt::CursorShape shape =
      !selecting && linkAt(point) >= 0 ? Qt::PointingHandCursor : Qt::IBeamCursor;
  if (cursor().shape() != shape) setCursor(shape);
}

void RichTextWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const int pressed = pressedLink_;
  pressedLink_ = -1;
  if (pressed >= 0 && linkAt(event->position()) == pressed) {
    // A move shorter than the drag distance may have selected a few characters; a click on a link
    // discards them.
    anchor_ = cursor_;
    update();
    return activate(pressed);
  }
  QClipboard* clipboard = QApplication::clipboard();
  // Platforms with a selection clipboard get the selected text there at once, without an explicit
  // copy.
  if (anchor_ != cursor_ && clipboard->supportsSelection()) {
    clipboard->setText(selectedText(), QClipboard::Selection);
  }
}

void RichTextWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (links_.isEmpty()) return;
  switch (event->reason()) {
    case Qt::TabFocusReason:
      return focusLink(0);
    case Qt::BacktabFocusReason:
      return focusLink(static_cast<int>(links_.size()) - 1);
    // Focus returning from a popup or with the window is not a move between widgets, so the
    // focused link is kept.
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
      return;
    default:
      return focusLink(-1);
  }
}

bool RichTextWidget::focusNextPrevChild(bool next) {
  if (hasFocus() && focusedLink_ >= 0) {
    // Tab visits the links before it leaves the widget: with 3 links, forward from 1 goes to 2,
    // and from 2 the index 3 is out of range, so the base class looks for the next widget.
    const int to = focusedLink_ + (next ? 1 : -1);
    if (to >= 0 && to < links_.size()) {
      focusLink(to);
      return true;
    }
  }
  const bool moved = QWidget::focusNextPrevChild(next);
  // The only stop in the window: round again from the other end.
  if (hasFocus() && !links_.isEmpty()) focusLink(next ? 0 : static_cast<int>(links_.size()) - 1);
  return moved;
}

void RichTextWidget::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("&Copy"), this, [this] { copySelection(); });
  copy->setEnabled(anchor_ != cursor_);
  menu.addAction(tr("Select All"), this, [this] { selectAll(); });
  // This call returns only once the menu has closed, so the menu can live on the stack.
  menu.exec(event->globalPos());
}

}  // namespace toolkit
