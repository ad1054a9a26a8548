/*
 * Keeps the theme mode in memory and writes its name to the preference store on every toggle.
 * Loading turns the stored name back into a mode and then goes through the same toggle as a tap,
 * so listeners are notified and the name is stored again.
 */
#include "app/appearance/models/zr_dark_mode_model.h"

#include <stdexcept>
#include <utility>

#include "app/appearance/preferences/zr_preferences.h"
#include "toolkit/foundation/unhandled_failure.h"

ZRDarkModeModel::ZRDarkModeModel()
    : storeFailure_(std::make_shared<StoreFailureReport>()),
      lifetime_(std::make_shared<const bool>(true)) {}

toolkit::Task<void> ZRDarkModeModel::load() {
  // Copied before the wait because the model may be destroyed while this is suspended; afterwards
  // no member may be touched until `alive` has been checked.
  const std::weak_ptr<const bool> alive = lifetime_;
  const std::shared_ptr<StoreFailureReport> storeFailure = storeFailure_;
  std::optional<QString> stored;
  try {
    stored = co_await ZRPreferences::get();
  } catch (...) {
    // This failure, reported by whoever dropped the task, is the store's one
    // report; later failed writes stay quiet.
    storeFailure->reported = true;
    throw;
  }
  // The expiry test must come first: `disposed` is a member and cannot be read from a destroyed
  // model.
  if (alive.expired() || disposed || !stored) co_return;
  const std::optional<toolkit::ThemeMode> named = modeNamed(*stored);
  if (!named) throw std::invalid_argument(("Not a theme mode: " + *stored).toStdString());
  // A stored "dark" against light toggles once; a stored "light" against light neither writes nor
  // notifies.
  if (*named != mode) toggleMode();
}

void ZRDarkModeModel::toggleMode() {
  mode = mode == toolkit::ThemeMode::light ? toolkit::ThemeMode::dark : toolkit::ThemeMode::light;
  ZRPreferences::set(nameOf(mode))
      .onComplete([report = storeFailure_](const toolkit::Pending<void>& written) {
        // The exchange sets the flag and yields its old value, so a second failed write finds true
        // and stays quiet.
        if (written.hasFailed() && !std::exchange(report->reported, true)) {
          toolkit::reportUnhandledFailure(written.failure(), "storing the theme mode");
        }
      });
  notifyListeners();
}

QString ZRDarkModeModel::nameOf(toolkit::ThemeMode mode) {
  switch (mode) {
    case toolkit::ThemeMode::system:
      return QStringLiteral("system");
    case toolkit::ThemeMode::light:
      return QStringLiteral("light");
    case toolkit::ThemeMode::dark:
      return QStringLiteral("dark");
  }
  // Reached only by a value outside the three enumerators.
  return QStringLiteral("light");
}

std::optional<toolkit::ThemeMode> ZRDarkModeModel::modeNamed(const QString& name) {
  for (const toolkit::ThemeMode mode :
       {toolkit::ThemeMode::system, toolkit::ThemeMode::light, toolkit::ThemeMode::dark}) {
    if (name == nameOf(mode)) return mode;
  }
  return std::nullopt;
}
