/*
 * Covers the path of a log record: a logger's level decides whether it passes, then it goes to the
 * logger's own listeners and on to those of each ancestor. Loggers are looked up by dotted names
 * and keep their state between tests, so a level set in one test stays on that logger. Listeners
 * stay attached as long as their LogSubscription does, which is why the tests hold each one in a
 * variable.
 */
#include "toolkit/foundation/logger.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/stdout_capture.h"

namespace {

using toolkit::Level;
using toolkit::Logger;
using toolkit::LogRecord;
using toolkit::LogSubscription;

// Collects what a listener receives.
struct Received {
  // Keeps copies, so records can be examined after delivery has finished.
  std::vector<LogRecord> records;
  // The returned listener points back at this object, which must therefore stay in place and
  // outlive the subscription. The tests declare it first, so it is destroyed last.
  toolkit::RecordListener listener() {
    return [this](const LogRecord& record) { records.push_back(record); };
  }
  std::vector<QString> messages() const {
    std::vector<QString> out;
    for (const auto& record : records) out.push_back(record.message);
    return out;
  }
};

// Loggers live for the whole process: every test works below a name of its
// own and puts the root's level back.
class LoggerTest : public ::testing::Test {
 protected:
  void TearDown() override { Logger::root().setLevel(rootLevel_); }

 private:
  // Read when the fixture is built, before the test body can change the root's level.
  Level rootLevel_ = Logger::root().level();
};

TEST_F(LoggerTest, ARecordPassesWhenItsLevelIsAtLeastTheLoggersLevel) {
  struct Case {
    Level loggerLevel;
    Level recordLevel;
    bool passes;
  };
  // The edges matter most here: an equal level passes, even ALL against ALL, while OFF stops even
  // SHOUT.
  const std::vector<Case> cases = {
      {Level::INFO, Level::FINE, false},  {Level::INFO, Level::INFO, true},
      {Level::INFO, Level::SEVERE, true}, {Level::WARNING, Level::INFO, false},
      {Level::ALL, Level::FINEST, true},  {Level::ALL, Level::ALL, true},
      {Level::OFF, Level::SHOUT, false},  {Level::SHOUT, Level::SEVERE, false},
  };
  Logger& logger = Logger::get(QStringLiteral("levels"));
  Received atRoot;
  // Listening at the root while logging to "levels" shows that the level of the logger written to
  // decides, and that passed records travel upwards.
  LogSubscription subscription = Logger::root().onRecord(atRoot.listener());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loggerLevel.name()) + " vs " + c.recordLevel.name());
    atRoot.records.clear();
    logger.setLevel(c.loggerLevel);
    EXPECT_EQ(logger.isLoggable(c.recordLevel), c.passes);
    logger.log(c.recordLevel, QStringLiteral("m"));
    // Asserted, not merely expected, because the first element is read next.
    ASSERT_EQ(atRoot.records.size(), c.passes ? 1u : 0u);
    if (c.passes) {
      EXPECT_EQ(atRoot.records[0].level, c.recordLevel);
    }
  }
}

TEST_F(LoggerTest, LevelsAreOrderedByValueFromAllUpToOff) {
  const std::vector<Level> ascending = {Level::ALL,    Level::FINEST, Level::FINER,   Level::FINE,
                                        Level::CONFIG, Level::INFO,   Level::WARNING, Level::SEVERE,
                                        Level::SHOUT,  Level::OFF};
  EXPECT_EQ(Level::ALL.value(), 0);
  EXPECT_STREQ(Level::ALL.name(), "ALL");
  // Comparing neighbours is enough to fix the order of the whole list.
  for (std::size_t i = 1; i < ascending.size(); ++i) {
    EXPECT_LT(ascending[i - 1], ascending[i]) << ascending[i].name();
  }
}

TEST_F(LoggerTest, ARecordReachesItsLoggerAndEveryAncestorUpToTheRoot) {
  // The loggers below set no level of their own, so they take this one; otherwise the fine()
  // record could be dropped.
  Logger::root().setLevel(Level::ALL);
  Logger& leaf = Logger::get(QStringLiteral("tree.tools.exif"));
  EXPECT_EQ(leaf.name(), QStringLiteral("tree.tools.exif"));
  EXPECT_EQ(leaf.parent(), &Logger::get(QStringLiteral("tree.tools")));
  // Three steps up from the leaf: tree.tools, then tree, then the root.
  EXPECT_EQ(leaf.parent()->parent()->parent(), &Logger::root());
  EXPECT_EQ(&Logger::get(QString()), &Logger::root());

  std::vector<std::string> order;
  auto tagged = [&order](const char* tag) {
    return [&order, tag](const LogRecord&) { order.push_back(tag); };
  };
  LogSubscription atLeaf = leaf.onRecord(tagged("leaf"));
  LogSubscription atTools = Logger::get(QStringLiteral("tree.tools")).onRecord(tagged("tools"));
  LogSubscription atTree = Logger::get(QStringLiteral("tree")).onRecord(tagged("tree"));
  LogSubscription atRoot = Logger::root().onRecord(tagged("root"));

  leaf.fine(QStringLiteral("from the leaf"));
  // Nearest first: the logger itself, then each ancestor in turn.
  EXPECT_EQ(order, (std::vector<std::string>{"leaf", "tools", "tree", "root"}));

  order.clear();
  // Records only go up, so the listeners at "tools" and "leaf" hear nothing of this one.
  Logger::get(QStringLiteral("tree")).info(QStringLiteral("from the middle"));
  EXPECT_EQ(order, (std::vector<std::string>{"tree", "root"}));
}

TEST_F(LoggerTest, ARecordCarriesItsFieldsAndAGrowingSequenceNumber) {
  Logger::root().setLevel(Level::ALL);
  Logger& logger = Logger::get(QStringLiteral("fields.child"));
  Received received;
  LogSubscription subscription = Logger::root().onRecord(received.listener());
  // This reading and the one after the calls bracket the record's own time, so the check needs no
  // fixed clock.
  const QDateTime before = QDateTime::currentDateTime();
  logger.severe(QStringLiteral("could not copy"), QStringLiteral("exit code 2"));
  logger.config(QStringLiteral("plain"));
  const QDateTime after = QDateTime::currentDateTime();

  ASSERT_EQ(received.records.size(), 2u);
  const LogRecord& first = received.records[0];
  EXPECT_EQ(first.level, Level::SEVERE);
  EXPECT_EQ(first.message, QStringLiteral("could not copy"));
  EXPECT_EQ(first.loggerName, QStringLiteral("fields.child"));
  EXPECT_EQ(first.error, QStringLiteral("exit code 2"));
  EXPECT_TRUE(before <= first.time && first.time <= after);
  EXPECT_FALSE(received.records[1].error.has_value());
  // Only growth is required, not a step of one.
  EXPECT_GT(received.records[1].sequenceNumber, first.sequenceNumber);
}

TEST_F(LoggerTest, EachShortcutLogsAtItsLevel) {
  struct Case {
    Level level;
    std::function<void(Logger&)> log;
  };
  const std::vector<Case> cases = {
      {Level::FINEST, [](Logger& l) { l.finest(QStringLiteral("m")); }},
      {Level::FINER, [](Logger& l) { l.finer(QStringLiteral("m")); }},
      {Level::FINE, [](Logger& l) { l.fine(QStringLiteral("m")); }},
      {Level::CONFIG, [](Logger& l) { l.config(QStringLiteral("m")); }},
      {Level::INFO, [](Logger& l) { l.info(QStringLiteral("m")); }},
      {Level::WARNING, [](Logger& l) { l.warning(QStringLiteral("m")); }},
      {Level::SEVERE, [](Logger& l) { l.severe(QStringLiteral("m")); }},
      {Level::SHOUT, [](Logger& l) { l.shout(QStringLiteral("m")); }},
  };
  Logger& logger = Logger::get(QStringLiteral("shortcuts"));
  // Opens the logger fully, so that even finest() gets through and each shortcut yields one
  // record.
  logger.setLevel(Level::ALL);
  Received received;
  LogSubscription subscription = logger.onRecord(received.listener());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level.name());
    received.records.clear();
    c.log(logger);
    ASSERT_EQ(received.records.size(), 1u);
    EXPECT_EQ(received.records[0].level, c.level);
  }
}

TEST_F(LoggerTest, ALoggerWithoutALevelOfItsOwnUsesTheNearestAncestors) {
  Logger& parent = Logger::get(QStringLiteral("inherit"));
  Logger& child = Logger::get(QStringLiteral("inherit.child"));
  Logger::root().setLevel(Level::WARNING);
  // Neither "inherit" nor its child has a level yet, so the search goes all the way to the root.
  EXPECT_EQ(child.level(), Level::WARNING);

  parent.setLevel(Level::FINE);
  // The parent is nearer than the root, so its level wins; the child's own level then overrides
  // both.
  EXPECT_EQ(child.level(), Level::FINE);
  child.setLevel(Level::SEVERE);
  EXPECT_EQ(child.level(), Level::SEVERE);
  EXPECT_FALSE(child.isLoggable(Level::WARNING));

  // With both levels cleared, the child falls back to the root's WARNING again.
  child.clearLevel();
  parent.clearLevel();
  EXPECT_EQ(child.level(), Level::WARNING);
  // The root has no ancestor to fall back on and keeps its level.
  Logger::root().clearLevel();
  EXPECT_EQ(Logger::root().level(), Level::WARNING);
}

// Empty parts are tried in the middle, at the start, at the end, and on both sides of a lone dot.
TEST_F(LoggerTest, NamesWithAnEmptyPartAreRefused) {
  for (const char* name : {"a..b", ".a", "a.", "."}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(Logger::get(QString::fromLatin1(name)), std::invalid_argument);
  }
}

TEST_F(LoggerTest, ASubscriptionStopsDeliveryWhenCancelledDestroyedOrReplaced) {
  Logger& logger = Logger::get(QStringLiteral("subscriptions"));
  logger.setLevel(Level::ALL);
  Received cancelled, destroyed, moved;
  LogSubscription byCancel = logger.onRecord(cancelled.listener());
  // Held by pointer so that it can be destroyed in the middle of the test.
  auto byDestruction = std::make_unique<LogSubscription>(logger.onRecord(destroyed.listener()));
  LogSubscription original = logger.onRecord(moved.listener());
  logger.info(QStringLiteral("one"));

  byCancel.cancel();
  // A second cancel must do no harm.
  byCancel.cancel();
  byDestruction.reset();
  // Moving hands the registration over: the source turns inactive and delivery goes on, so this
  // listener also gets "two".
  LogSubscription movedTo = std::move(original);
  EXPECT_FALSE(byCancel.isActive());
  EXPECT_FALSE(original.isActive());
  EXPECT_TRUE(movedTo.isActive());
  logger.info(QStringLiteral("two"));

  EXPECT_EQ(cancelled.messages(), std::vector<QString>{QStringLiteral("one")});
  EXPECT_EQ(destroyed.messages(), std::vector<QString>{QStringLiteral("one")});
  EXPECT_EQ(moved.messages(), (std::vector<QString>{QStringLiteral("one"), QStringLiteral("two")}));

  // Assigning over a subscription cancels the one it held.
  movedTo = LogSubscription();
  logger.info(QStringLiteral("three"));
  // Still "one" and "two": the third record came after the assignment.
  EXPECT_EQ(moved.messages().size(), 2u);
}

TEST_F(LoggerTest, AListenerCancelledDuringDeliveryGetsNothingMore) {
  Logger& logger = Logger::get(QStringLiteral("during"));
  logger.setLevel(Level::ALL);
  Received second;
  // Starts out empty because the first listener has to refer to it before the second is
  // registered.
  LogSubscription secondSubscription;
  LogSubscription first = logger.onRecord([&](const LogRecord&) { secondSubscription.cancel(); });
  secondSubscription = logger.onRecord(second.listener());
  // The first listener runs first and cancels the second while this same record is being
  // delivered, so the second must be skipped at once.
  logger.info(QStringLiteral("m"));
  EXPECT_TRUE(second.records.empty());
}

TEST_F(LoggerTest, AThrowingListenerIsReportedAndTheOthersStillGetTheRecord) {
  // In place before anything is logged, since the report on the broken listener goes to stderr.
  testsupport::StderrCapture stderrCapture;
  Logger& logger = Logger::get(QStringLiteral("throwing"));
  logger.setLevel(Level::ALL);
  Received after;
  LogSubscription broken =
      logger.onRecord([](const LogRecord&) { throw std::runtime_error("listener broke"); });
  LogSubscription working = logger.onRecord(after.listener());
  // The exception must not come out of this call, or the test itself would fail here.
  logger.info(QStringLiteral("m"));
  EXPECT_EQ(after.records.size(), 1u);
  const QByteArray reported = stderrCapture.take();
  // One newline means the report takes exactly one line.
  EXPECT_EQ(reported.count('\n'), 1);
  EXPECT_TRUE(reported.contains("listener broke"));
}

}  // namespace
