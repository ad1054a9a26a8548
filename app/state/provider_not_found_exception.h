#pragma once

#include <QString>
#include <stdexcept>

// Raised by a lookup that finds no provider of the asked type above it.
class ProviderNotFoundException : public std::runtime_error {
 public:
  explicit ProviderNotFoundException(const QString& typeName)
      : std::runtime_error(("Provider not found: " + typeName).toStdString()),
        message(QStringLiteral("Provider not found: ") + typeName) {}

  QString message;
};
