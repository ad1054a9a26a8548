#pragma once

#include <QString>
#include <stdexcept>

namespace toolkit {

// The host's half of a plug-in: the part that talks to the desktop. The host
// registers one of each kind with the engine's PluginRegistry; the engine's
// half finds it there by its registrar name. Main thread only.
class NativePlugin {
 public:
  virtual ~NativePlugin() = default;
};

// A plug-in facility was used, or its engine half registered, while the host
// has no native half for it.
class PluginUnavailableError : public std::runtime_error {
 public:
  explicit PluginUnavailableError(const QString& registrarName)
      : std::runtime_error("no native plug-in registered as " + registrarName.toStdString()) {}
};

}  // namespace toolkit
