#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/state/zr_change_notifier.h"
#include "toolkit/foundation/task.h"
#include "toolkit/material/material_app.h"

// Whether the program shows its light or its dark theme, remembered across
// runs through ZRPreferences under the mode's name ("light", "dark").
//
// A store that cannot be read or written never stops the program: the mode
// keeps working in memory and the store's failure is reported once on the
// console (by load's failure when reading fails, else at the first failed
// write). Main thread only; owned by its provider.
class ZRDarkModeModel final : public ZRChangeNotifier {
 public:
  // Light; the store is not read until load().
  ZRDarkModeModel();

  // Reads the remembered mode and, when it differs from the mode held at the
  // moment it arrives (a tap may have come first), toggles once. Nothing
  // stored: nothing happens. Fails, leaving the mode as it is, when the store
  // cannot be read or holds a text that names no mode; the creator starts it
  // without waiting, so that failure is reported as an unhandled one. A model
  // destroyed or disposed before the value arrives is left alone.
  [[nodiscard]] toolkit::Task<void> load();

  // Dark after light, light after anything else (a stored "system" included);
  // starts storing the new name without waiting for it, then notifies.
  void toggleMode();

  // The mode's persisted name: "system", "light" or "dark".
  static QString nameOf(toolkit::ThemeMode mode);
  // The mode whose name is exactly `name`, or nothing.
  static std::optional<toolkit::ThemeMode> modeNamed(const QString& name);

  toolkit::ThemeMode mode = toolkit::ThemeMode::light;

 private:
  // Shared with pending writes, which may end after the model is gone.
  struct StoreFailureReport {
    bool reported = false;
  };
  std::shared_ptr<StoreFailureReport> storeFailure_;
  // Lets load() notice, after waiting, that the model was destroyed.
  std::shared_ptr<const bool> lifetime_;
};
