#include "toolkit/material/selectable_text.h"

#include <QLabel>
#include <cmath>

#include "toolkit/material/default_text_style.h"
#include "toolkit/qt/qt_conversions.h"

namespace toolkit {
namespace {

QString cssFor(const TextStyle& style) {
  QString css;
  if (style.color) css += QStringLiteral("color:%1;").arg(toQColor(*style.color).name(QColor::HexArgb));
  if (style.fontSize) css += QStringLiteral("font-size:%1px;").arg(std::lround(*style.fontSize));
  if (style.fontWeight) css += QStringLiteral("font-weight:%1;").arg(static_cast<int>(*style.fontWeight));
  if (style.fontStyle) {
    css += style.fontStyle == FontStyle::italic ? QStringLiteral("font-style:italic;")
                                                : QStringLiteral("font-style:normal;");
  }
  if (style.fontFamily) css += QStringLiteral("font-family:'%1';").arg(*style.fontFamily);
  if (style.letterSpacing) css += QStringLiteral("letter-spacing:%1px;").arg(*style.letterSpacing);
  return css;
}

// Spans to HTML. Links are numbered in reading order: href "span:N".
void appendHtml(const TextSpan& span, const TextStyle& inherited, QString& html,
                std::vector<std::function<void()>>& links) {
  const TextStyle style = inherited.merge(span.style);
  QString escaped = span.text.toHtmlEscaped();
  escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  if (!span.text.isEmpty()) {
    if (span.onTap) {
      // Links are underlined, as a desktop draws them.
      html += QStringLiteral("<a href=\"span:%1\" style=\"%2text-decoration:underline;\">%3</a>")
                  .arg(links.size())
                  .arg(cssFor(style), escaped);
      links.push_back(span.onTap);
    } else {
      html += QStringLiteral("<span style=\"%1\">%2</span>").arg(cssFor(style), escaped);
    }
  }
  for (const TextSpan& child : span.children) appendHtml(child, style, html, links);
}

class RichLabel final : public QLabel {
 public:
  RichLabel() {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                            Qt::LinksAccessibleByMouse);
    setCursor(Qt::IBeamCursor);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    QObject::connect(this, &QLabel::linkActivated, this, [this](const QString& href) {
      bool ok = false;
      const int index = href.mid(5).toInt(&ok);
      if (!href.startsWith(QStringLiteral("span:")) || !ok || index < 0 ||
          index >= static_cast<int>(links.size())) {
        return;
      }
      const std::function<void()> handler = links[static_cast<std::size_t>(index)];
      if (handler) handler();
    });
    QObject::connect(this, &QLabel::linkHovered, this, [this](const QString& href) {
      setCursor(href.isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
    });
  }
  std::vector<std::function<void()>> links;
};

class SelectableTextElement final : public LeafRenderElement {
 public:
  using LeafRenderElement::LeafRenderElement;

 protected:
  QWidget* createQWidget() override { return new RichLabel(); }
  void updateQWidget(const Widget*) override {
    auto& label = static_cast<RichLabel&>(*qwidget());
    const TextStyle base = DefaultTextStyle::of(*this);
    QString html;
    std::vector<std::function<void()>> links;
    appendHtml(static_cast<const SelectableText&>(widget()).span(), base, html, links);
    label.links = std::move(links);
    label.setFont(toQFont(base));
    if (label.text() != html) label.setText(html);
  }
};

}  // namespace

std::unique_ptr<Element> SelectableText::createElement() const {
  return std::make_unique<SelectableTextElement>(self());
}

QString plainText(const TextSpan& span) {
  QString text = span.text;
  for (const TextSpan& child : span.children) text += plainText(child);
  return text;
}

}  // namespace toolkit
