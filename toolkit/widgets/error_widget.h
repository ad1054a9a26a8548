#pragma once

#include <QString>

#include "toolkit/widgets/leaf_element.h"
#include "toolkit/widgets/widget.h"

namespace toolkit {

// Stands where a build failed, holding the failure's text.
class ErrorWidget final : public Widget {
 public:
  explicit ErrorWidget(QString message) : message_(std::move(message)) {}
  const QString& message() const { return message_; }
  std::unique_ptr<Element> createElement() const override {
    return std::make_unique<LeafElement>(self());
  }

 private:
  QString message_;
};

}  // namespace toolkit
