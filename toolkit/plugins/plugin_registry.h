#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/plugins/native_plugin.h"

namespace toolkit {

// The native plug-ins the host registered with the engine, each under its own
// registrar name, kept in registration order for the engine's life. Owns the
// plug-ins. Main thread only.
class PluginRegistry {
 public:
  // `view` is the engine's view; its window() is the host's window.
  explicit PluginRegistry(QWidget& view) : view_(view) {}
  PluginRegistry(const PluginRegistry&) = delete;
  PluginRegistry& operator=(const PluginRegistry&) = delete;

  QWidget& view() const { return view_; }

  // Takes `plugin` under `registrarName`. Throws std::invalid_argument for a
  // name that is taken (the first plug-in stays) or a null plug-in.
  void registerPlugin(const QString& registrarName, std::unique_ptr<NativePlugin> plugin);

  // The plug-in registered under `registrarName`, or null.
  NativePlugin* plugin(const QString& registrarName) const;

  // The plug-in under T::kRegistrarName as a T, or null when there is none
  // (or it is of another kind).
  template <typename T>
  T* find() const {
    return dynamic_cast<T*>(plugin(QString::fromLatin1(T::kRegistrarName)));
  }

  // As find(), but throws PluginUnavailableError instead of giving null.
  template <typename T>
  T& require() const {
    T* found = find<T>();
    if (!found) throw PluginUnavailableError(QString::fromLatin1(T::kRegistrarName));
    return *found;
  }

  // Registrar names, in registration order.
  QStringList registrarNames() const;

 private:
  QWidget& view_;
  std::vector<std::pair<QString, std::unique_ptr<NativePlugin>>> plugins_;
};

}  // namespace toolkit
