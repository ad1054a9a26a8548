#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <functional>
#include <memory>

#include "toolkit/qt/focus_ring.h"

namespace toolkit {

// Text with runs of their own looks and with links, shown exactly as written:
// every space and every line start is kept, a line ends at each "\n" and
// wraps only where it must (at a word boundary, or inside a word longer than
// the width); a final "\n" adds no empty line. Free to choose, it is as wide as its longest line
// and exactly as tall as its lines at that width; given another width it is as tall as its lines at
// that width.
//
// The user selects with the mouse and copies with Ctrl+C or the context
// menu. Links: a click, or Enter or Space on the link that has the keyboard
// focus, calls onLinkActivated with the link's index; Tab and Backtab go from
// link to link before leaving the text; the pointer is a pointing hand over
// a link and a text cursor elsewhere. No caret is ever shown. The focused
// link carries a focus ring (FocusRing) when the focus came from the
// keyboard. Main thread only.
class RichTextWidget final : public QWidget {
 public:
  struct Link {
    int start = 0;
    int length = 0;
  };
  struct Looks {
    // The text's colour where no run gives one.
    QColor color;
    QColor selectionFill;
    QColor selectionText;
    QColor focusRing;
  };

  explicit RichTextWidget(QWidget* parent = nullptr);
  ~RichTextWidget() override;

  // `formats` give runs of `text` their looks (over the widget's font);
  // `links` are ranges of `text`, in reading order. A new content clears the
  // selection and the focused link.
  void setContent(const QString& text, const QList<QTextLayout::FormatRange>& formats,
                  const QList<Link>& links, const Looks& looks);
  // Called with a link's index. May replace this widget's content.
  std::function<void(int)> onLinkActivated;

  const QString& text() const { return text_; }
  const QList<QTextLayout::FormatRange>& formats() const { return formats_; }
  const Looks& looks() const { return looks_; }
  const QList<Link>& links() const { return links_; }
  // Where link `index` is drawn now: one rectangle per line it covers.
  QList<QRectF> linkRects(int index) const;
  // The link that has the keyboard focus, or -1.
  int focusedLink() const { return focusedLink_; }
  QString selectedText() const;
  // The width of the longest line, unwrapped.
  double naturalWidth() const;
  // Lines in the order shown, as laid out at the present width.
  QStringList shownLines() const;
  const FocusRing& focusRing() const { return *ring_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  struct Laid {
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
    double naturalWidth = 0;
  };
  Laid layOut(double width) const;
  QTextLayout& shown();
  const QTextLayout& shown() const;
  int positionAt(const QPointF& point) const;
  int linkAt(const QPointF& point) const;
  void focusLink(int index);
  void activate(int index);
  void copySelection() const;
  void selectAll();

  QString text_;
  // text_ as laid out: line ends as the layout's line separators.
  QString laidText_;
  QList<QTextLayout::FormatRange> formats_;
  QList<Link> links_;
  Looks looks_;
  // The layout at the present width, made on demand.
  mutable std::unique_ptr<QTextLayout> layout_;
  mutable int layoutWidth_ = -1;
  FocusRing* ring_;
  int focusedLink_ = -1;
  // Selection: from anchor to cursor, in characters of text_.
  int anchor_ = 0;
  int cursor_ = 0;
  // A press on a link that becomes a click unless the pointer drags.
  int pressedLink_ = -1;
  QPointF pressedAt_;
};

}  // namespace toolkit
