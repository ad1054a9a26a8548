#pragma once

#include <QLayout>
#include <QPointer>

namespace toolkit {

// Lays out at most one child inside the contents margins (the padding): fills
// the space, or, with an alignment, gives the child its preferred size and
// places it by the alignment. The size hint is the child's plus the margins.
class SingleChildLayout final : public QLayout {
 public:
  explicit SingleChildLayout(QWidget* parent);
  ~SingleChildLayout() override;

  // Replaces the child (null removes it). The previous child is not deleted.
  void setChild(QWidget* child);
  QWidget* child() const;
  // Qt::Alignment() means fill.
  void setChildAlignment(Qt::Alignment alignment);

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 private:
  QLayoutItem* item_ = nullptr;
  Qt::Alignment childAlignment_;
};

}  // namespace toolkit
