#pragma once

// Models and widgets shared by the state kit tests.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

#include "app/state/read_context.h"
#include "app/state/zr_change_notifier.h"
#include "app/state/zr_provider.h"
#include "tests/support/qt_printers.h"
#include "toolkit/widgets/builder.h"
#include "toolkit/widgets/leaf_element.h"

namespace statefixtures {

using toolkit::BuildContext;
using toolkit::WidgetRef;

// A model that logs its disposal, optionally failing it.
class LoggedModel : public ZRChangeNotifier {
 public:
  LoggedModel(QString name, QStringList* log, bool failDispose = false)
      : name(std::move(name)), log(log), failDispose(failDispose) {}
  void dispose() override {
    // Whoever listened must have let go before the model is disposed.
    const QString listened = hasListeners() ? QStringLiteral(" while listened to") : QString();
    ZRChangeNotifier::dispose();
    if (log) log->push_back(name + QStringLiteral(" disposed") + listened);
    if (failDispose)
      throw std::runtime_error((name + QStringLiteral(" refused to go")).toStdString());
  }
  void change(int to) {
    value = to;
    notifyListeners();
  }
  QString name;
  QStringList* log;
  bool failDispose;
  int value = 0;
};

// Three distinct model types.
class ModelA : public LoggedModel {
 public:
  using LoggedModel::LoggedModel;
};
class ModelB : public LoggedModel {
 public:
  using LoggedModel::LoggedModel;
};
class ModelC : public LoggedModel {
 public:
  using LoggedModel::LoggedModel;
};

// A childless widget that carries a text, for checking what was rendered.
class Label final : public toolkit::Widget {
 public:
  explicit Label(QString text) : text(std::move(text)) {}
  std::unique_ptr<toolkit::Element> createElement() const override {
    return std::make_unique<toolkit::LeafElement>(self());
  }
  QString text;
};

inline WidgetRef label(QString text) {
  return std::make_shared<Label>(std::move(text));
}

template <typename M>
std::shared_ptr<ZRProvider<M>> provide(QString name, QStringList* log,
                                       std::function<void(BuildContext&)> inCreate = {}) {
  return std::make_shared<ZRProvider<M>>([=](BuildContext& context) {
    if (inCreate) inCreate(context);
    if (log) log->push_back(name + QStringLiteral(" created"));
    return std::make_shared<M>(name, log);
  });
}

// Whether `context` can read a model of type M.
template <typename M>
bool canRead(BuildContext& context) {
  try {
    ReadContext::read<M>(context);
    return true;
  } catch (const ProviderNotFoundException&) {
    return false;
  }
}

}  // namespace statefixtures
