#include "app/appearance/preferences/zr_preferences.h"

#include <QCoreApplication>
#include <QSettings>
#include <QThread>
#include <memory>
#include <utility>

#include "app/core/zr_program_names.h"
#include "toolkit/foundation/system_env.h"
#include "toolkit/foundation/worker.h"

namespace {

struct WriteRequest {
  QString file;
  QString value;
};

QString describe(QSettings::Status status) {
  return status == QSettings::AccessError ? QStringLiteral("cannot be accessed")
                                          : QStringLiteral("is not a valid settings file");
}

void requireLocation(const QString& file) {
  if (file.isEmpty()) throw ZRPreferencesException("No per-user settings folder is known");
}

// Opening the store reads it; a file that is unreadable or malformed fails here.
void requireReadable(const QSettings& settings, const QString& file) {
  if (settings.status() != QSettings::NoError) {
    throw ZRPreferencesException((QStringLiteral("The preference store ") + file +
                                  QLatin1Char(' ') + describe(settings.status()))
                                     .toStdString());
  }
}

// Worker side: each call opens the file afresh (QSettings may be used from
// several threads) and closes it before returning.
std::optional<QString> readThemeMode(QString file) {
  requireLocation(file);
  const QSettings settings(file, QSettings::IniFormat);
  requireReadable(settings, file);
  const QString key = QString::fromLatin1(ZRPreferences::kThemeModeKey);
  if (!settings.contains(key)) return std::nullopt;
  const QVariant value = settings.value(key);
  if (value.typeId() != QMetaType::QString) {
    throw ZRPreferencesException((QStringLiteral("The preference store ") + file +
                                  QStringLiteral(" holds no text under ") + key)
                                     .toStdString());
  }
  return value.toString();
}

void writeThemeMode(WriteRequest request) {
  requireLocation(request.file);
  QSettings settings(request.file, QSettings::IniFormat);
  settings.setValue(QString::fromLatin1(ZRPreferences::kThemeModeKey), request.value);
  settings.sync();
  // A malformed file is still rewritten; its format error from the opening
  // read stays in the status, so only an access error tells of a failed write.
  if (settings.status() == QSettings::AccessError) {
    throw ZRPreferencesException((QStringLiteral("The preference store ") + request.file +
                                  QStringLiteral(" cannot be written"))
                                     .toStdString());
  }
}

void requireMainThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  if (!application || QThread::currentThread() != application->thread()) {
    throw std::logic_error("ZRPreferences is used from the main thread only");
  }
}

// The call made last; the next one starts when it has ended. Only the main
// thread has calls, so this is its own.
toolkit::Pending<void>& lastCall() {
  thread_local toolkit::Pending<void> last = toolkit::Pending<void>::withValue();
  return last;
}

// Runs `job` on `argument` in a worker once every earlier call has ended,
// whether that one succeeded or failed.
template <typename R, typename Arg>
toolkit::Pending<R> afterEarlierCalls(R (*job)(Arg), Arg argument) {
  requireMainThread();
  auto result = std::make_shared<toolkit::Completer<R>>();
  auto ended = std::make_shared<toolkit::Completer<void>>();
  toolkit::Pending<R> pending = result->pending();
  const toolkit::Pending<void> earlier = std::exchange(lastCall(), ended->pending());
  earlier.onComplete([job, argument, result, ended](const toolkit::Pending<void>&) {
    toolkit::runInWorker(job, argument)
        .onComplete([result, ended](const toolkit::Pending<R>& outcome) {
          ended->complete();
          result->completeFrom(outcome);
        });
  });
  return pending;
}

}  // namespace

QString ZRPreferences::storePath() {
  const QString base = toolkit::SystemEnv::current().userConfigFolder();
  if (!base.startsWith(QLatin1Char('/'))) return QString();
  return ZRProgramNames::settingsFileIn(base);
}

toolkit::Pending<std::optional<QString>> ZRPreferences::get() {
  return afterEarlierCalls(&readThemeMode, storePath());
}

toolkit::Pending<void> ZRPreferences::set(const QString& value) {
  return afterEarlierCalls(&writeThemeMode, WriteRequest{storePath(), value});
}
