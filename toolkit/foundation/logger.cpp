/*
 * Routes log messages through a tree of named nodes. A message is checked once, against the level
 * in force where it was logged; then one record is built and handed to that node's listeners and
 * to those of each ancestor in turn, whose own levels are not consulted. A subscription holds just
 * a weak pointer to a node's listener list and an id, which it uses to find and remove its entry.
 */
#include "toolkit/foundation/logger.h"

#include <QStringList>
#include <stdexcept>

#include "toolkit/foundation/unhandled_failure.h"

namespace toolkit {
namespace detail {

// The listeners of one logger. A listener removed while records are being
// delivered is marked inactive, so it gets nothing more even from the
// delivery under way.
struct RecordStream {
  struct Entry {
    quint64 id = 0;
    RecordListener listener;
    bool active = true;
  };
  std::vector<std::shared_ptr<Entry>> entries;
  quint64 lastId = 0;

  // Erasing drops the list's share of the entry, but a delivery under way holds its own, so a
  // listener that cancels itself is not destroyed while it runs.
  void remove(quint64 id) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->active = false;
        entries.erase(it);
        return;
      }
    }
  }
};

}  // namespace detail

namespace {

qint64 nextSequenceNumber() {
  static qint64 next = 0;
  return next++;
}

}  // namespace

LogSubscription::LogSubscription(std::weak_ptr<detail::RecordStream> stream, quint64 id)
    : stream_(std::move(stream)), id_(id) {}

LogSubscription::LogSubscription(LogSubscription&& other) noexcept
    : stream_(std::move(other.stream_)), id_(other.id_) {
  other.stream_.reset();
}

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
  if (this != &other) {
    // Without this, overwriting stream_ and id_ would leave the old listener subscribed with no
    // handle able to remove it.
    cancel();
    stream_ = std::move(other.stream_);
    id_ = other.id_;
    other.stream_.reset();
  }
  return *this;
}

LogSubscription::~LogSubscription() {
  cancel();
}

void LogSubscription::cancel() {
  if (auto stream = stream_.lock()) stream->remove(id_);
  stream_.reset();
}

bool LogSubscription::isActive() const {
  const auto stream = stream_.lock();
  if (!stream) return false;
  for (const auto& entry : stream->entries) {
    if (entry->id == id_) return true;
  }
  return false;
}

Logger::Logger(QString name, Logger* parent)
    : name_(std::move(name)), parent_(parent), stream_(std::make_shared<detail::RecordStream>()) {}

Logger::~Logger() = default;

Logger& Logger::root() {
  // Never destroyed: records may still be logged while the program exits.
  static Logger* const root = [] {
    auto* logger = new Logger(QString(), nullptr);
    logger->level_ = Level::INFO;
    return logger;
  }();
  return *root;
}

Logger& Logger::get(const QString& name) {
  Logger* logger = &root();
  if (name.isEmpty()) return *logger;
  const QStringList parts = name.split(QLatin1Char('.'));
  // Every part is checked before a node is made, so "a..b" throws without leaving a new "a" in the
  // tree.
  for (const QString& part : parts) {
    if (part.isEmpty()) {
      throw std::invalid_argument("logger name with an empty part: " + name.toStdString());
    }
  }
  QString path;
  for (const QString& part : parts) {
    // For "a.b" the path grows from "a" to "a.b": the map key is the single part, the node's name
    // the full path.
    path = path.isEmpty() ? part : path + QLatin1Char('.') + part;
    auto& child = logger->children_[part];
    if (!child) child.reset(new Logger(path, logger));
    logger = child.get();
  }
  return *logger;
}

Level Logger::level() const {
  for (const Logger* logger = this; logger; logger = logger->parent_) {
    if (logger->level_) return *logger->level_;
  }
  return Level::INFO;
}

void Logger::setLevel(Level level) {
  level_ = level;
}

void Logger::clearLevel() {
  // The root must keep a level, because the search in level() ends there.
  if (parent_) level_.reset();
}

void Logger::log(Level level, const QString& message) {
  record(level, message, nullptr);
}

void Logger::log(Level level, const QString& message, const QString& error) {
  record(level, message, &error);
}

void Logger::record(Level level, const QString& message, const QString* error) {
  if (!isLoggable(level)) return;
  // Numbers are taken after the level check, so a dropped message leaves no gap in the sequence.
  LogRecord record{level, message, name_, QDateTime::currentDateTime(), nextSequenceNumber(), {}};
  if (error) record.error = *error;
  for (const Logger* logger = this; logger; logger = logger->parent_) logger->publish(record);
}

LogSubscription Logger::onRecord(RecordListener listener) {
  const quint64 id = ++stream_->lastId;
  auto entry = std::make_shared<detail::RecordStream::Entry>();
  entry->id = id;
  entry->listener = std::move(listener);
  stream_->entries.push_back(std::move(entry));
  return LogSubscription(stream_, id);
}

// The snapshot is taken per logger: a listener added to this logger during the round misses the
// record, while one added to an ancestor not yet reached still gets it.
void Logger::publish(const LogRecord& record) const {
  // A listener may subscribe or cancel while we deliver: work on a snapshot.
  const auto entries = stream_->entries;
  for (const auto& entry : entries) {
    if (!entry->active) continue;
    try {
      entry->listener(record);
    } catch (...) {
      reportUnhandledFailure(std::current_exception(), "log listener");
    }
  }
}

}  // namespace toolkit
