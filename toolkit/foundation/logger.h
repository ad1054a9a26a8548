#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace toolkit {

// A named severity. A record passes a logger when its level's value is at
// least the logger's level value; ALL lets everything pass, OFF nothing.
class Level {
 public:
  constexpr Level(const char* name, int value) : name_(name), value_(value) {}

  const char* name() const { return name_; }
  int value() const { return value_; }

  friend constexpr bool operator==(Level a, Level b) { return a.value_ == b.value_; }
  friend constexpr auto operator<=>(Level a, Level b) { return a.value_ <=> b.value_; }

  static const Level ALL;
  static const Level FINEST;
  static const Level FINER;
  static const Level FINE;
  static const Level CONFIG;
  static const Level INFO;
  static const Level WARNING;
  static const Level SEVERE;
  static const Level SHOUT;
  static const Level OFF;

 private:
  const char* name_;
  int value_;
};

inline constexpr Level Level::ALL{"ALL", 0};
inline constexpr Level Level::FINEST{"FINEST", 300};
inline constexpr Level Level::FINER{"FINER", 400};
inline constexpr Level Level::FINE{"FINE", 500};
inline constexpr Level Level::CONFIG{"CONFIG", 700};
inline constexpr Level Level::INFO{"INFO", 800};
inline constexpr Level Level::WARNING{"WARNING", 900};
inline constexpr Level Level::SEVERE{"SEVERE", 1000};
inline constexpr Level Level::SHOUT{"SHOUT", 1200};
inline constexpr Level Level::OFF{"OFF", 2000};

// One message that passed a logger's level.
struct LogRecord {
  Level level;
  QString message;
  // The full dotted name of the logger it was logged on; "" for the root.
  QString loggerName;
  QDateTime time;
  // Counts every record of the process, from 0, in the order they were made.
  qint64 sequenceNumber;
  // The text of the failure logged with the message, if any.
  std::optional<QString> error;
};

using RecordListener = std::function<void(const LogRecord&)>;

namespace detail {
struct RecordStream;
}

// Keeps a listener subscribed to a record stream until cancel() or its
// destruction. Move-only; cancelling twice is harmless. Main thread only.
class LogSubscription {
 public:
  // Holds no listener.
  LogSubscription() = default;
  LogSubscription(LogSubscription&& other) noexcept;
  LogSubscription& operator=(LogSubscription&& other) noexcept;
  ~LogSubscription();

  void cancel();
  bool isActive() const;

 private:
  friend class Logger;
  LogSubscription(std::weak_ptr<detail::RecordStream> stream, quint64 id);

  std::weak_ptr<detail::RecordStream> stream_;
  quint64 id_ = 0;
};

// A node of the hierarchy of loggers named by dotted paths: "a.b" is a child
// of "a", which is a child of the root. Loggers live as long as the process.
//
// A record logged on a logger is first checked against that logger's level
// (its own, or the nearest ancestor's if it has none). If it passes, it goes
// to the listeners of that logger, then of each ancestor up to the root, so
// the root's stream sees every record that passes anywhere. The root starts
// at INFO.
//
// Main thread only: loggers, records and listeners are not guarded by locks.
class Logger {
 public:
  static Logger& root();
  // The logger of `name`, made on first use with its ancestors. "" is the
  // root. Throws std::invalid_argument for a name with an empty part ("a..b",
  // ".a", "a.").
  static Logger& get(const QString& name);

  const QString& name() const { return name_; }
  Logger* parent() const { return parent_; }

  // The level records are checked against.
  Level level() const;
  void setLevel(Level level);
  // Makes the logger use its parent's level again. The root keeps its own.
  void clearLevel();
  bool isLoggable(Level level) const { return level >= this->level(); }

  // Makes a record and publishes it if `level` passes; otherwise does nothing.
  // `error` is the text of a failure that goes with the message. A listener
  // that throws is reported as an unhandled failure; the others still get the
  // record.
  void log(Level level, const QString& message);
  void log(Level level, const QString& message, const QString& error);
  void finest(const QString& message) { log(Level::FINEST, message); }
  void finer(const QString& message) { log(Level::FINER, message); }
  void fine(const QString& message) { log(Level::FINE, message); }
  void config(const QString& message) { log(Level::CONFIG, message); }
  void info(const QString& message) { log(Level::INFO, message); }
  void warning(const QString& message) { log(Level::WARNING, message); }
  void warning(const QString& message, const QString& error) {
    log(Level::WARNING, message, error);
  }
  void severe(const QString& message) { log(Level::SEVERE, message); }
  void severe(const QString& message, const QString& error) { log(Level::SEVERE, message, error); }
  void shout(const QString& message) { log(Level::SHOUT, message); }
  void shout(const QString& message, const QString& error) { log(Level::SHOUT, message, error); }

  // Subscribes `listener` to the records of this logger and its descendants,
  // until the returned subscription is cancelled or destroyed.
  [[nodiscard]] LogSubscription onRecord(RecordListener listener);

  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;
  ~Logger();

 private:
  Logger(QString name, Logger* parent);
  void record(Level level, const QString& message, const QString* error);
  void publish(const LogRecord& record) const;

  QString name_;
  Logger* parent_;
  std::optional<Level> level_;
  std::map<QString, std::unique_ptr<Logger>> children_;
  std::shared_ptr<detail::RecordStream> stream_;
};

}  // namespace toolkit
