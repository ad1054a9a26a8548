#include "host/program_icon.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <map>

// Outside any namespace, as Qt asks. The resource lives in a static library,
// whose initialiser a linker may drop.
static void initProgramIconResource() {
  Q_INIT_RESOURCE(program_icon);
}

namespace {

// The drawn sizes, each decoded only when someone asks for a pixmap, and not
// kept: Qt's own engine for files decodes every size as it is added (most of
// the time to the first frame went there) and keeps them all.
class ProgramIconEngine final : public QIconEngine {
 public:
  ProgramIconEngine() {
    // Bitmaps only: they need no SVG icon engine on the desktop.
    QDirIterator pngs(QStringLiteral(":/program_icon"), {QStringLiteral("*.png")});
    while (pngs.hasNext()) {
      const QString file = pngs.next();
      // "cutwell-<size>.png"
      const int size = QFileInfo(file).completeBaseName().section(QLatin1Char('-'), -1).toInt();
      if (size > 0) files_[size] = file;
    }
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (files_.empty() || size.isEmpty()) return {};
    // The smallest drawing at least as large, else the largest there is.
    auto best = files_.lower_bound(std::max(size.width(), size.height()));
    if (best == files_.end()) best = std::prev(files_.end());
    QPixmap drawn(best->second);
    if (drawn.size() == size || drawn.isNull()) return drawn;
    return drawn.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const auto& entry : files_) sizes << QSize(entry.first, entry.first);
    return sizes;
  }

  QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
  QString key() const override { return QStringLiteral("cutwell-program-icon"); }

 private:
  std::map<int, QString> files_;
};

}  // namespace

QIcon programIcon() {
  initProgramIconResource();
  return QIcon(new ProgramIconEngine);
}
