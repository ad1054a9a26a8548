#pragma once

#include <QLayout>
#include <QList>

namespace toolkit {

// Lays out children on top of each other, each filling the space, with only
// the current one shown. Its size hint is the largest of all the children's
// (shown or not), so switching the current child never resizes it. The items
// are Qt's: a deleted child drops out by itself.
class StackLayout final : public QLayout {
 public:
  explicit StackLayout(QWidget* parent);
  ~StackLayout() override;

  // Replaces the children (none is deleted) and shows the `current`-th one
  // (none when out of range). Does nothing when both are unchanged.
  void setChildren(const QList<QWidget*>& children, int current);

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override;

 private:
  QList<QLayoutItem*> items_;
  int current_ = -1;
};

}  // namespace toolkit
