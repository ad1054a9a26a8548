/*
 * Drives frames by hand and records which persistent callbacks run, and in what order. The Binding
 * is one shared instance, so the fixture keeps the id of each callback it adds and removes them
 * all at the end. The harder cases change the callback list from inside a running callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/qt_printers.h"
#include "toolkit/foundation/binding.h"

namespace {

using toolkit::Binding;

// Persistent callbacks of one test, removed when it ends.
class FrameCallbackTest : public ::testing::Test {
 protected:
  // Callbacks capture the fixture, so they must be gone before its members are. Ids a test has
  // already removed are passed again, which relies on repeated removal being ignored.
  ~FrameCallbackTest() override {
    for (Binding::FrameCallbackId id : ids) binding.removePersistentFrameCallback(id);
  }
  Binding::FrameCallbackId add(Binding::FrameCallback callback) {
    ids.push_back(binding.addPersistentFrameCallback(std::move(callback)));
    return ids.back();
  }

  Binding& binding = Binding::instance();
  std::vector<Binding::FrameCallbackId> ids;
  QStringList calls;
};

TEST_F(FrameCallbackTest, ARemovedCallbackIsNotCalledAndReleased) {
  // The shared instance may already hold callbacks, so the count is compared with this starting
  // value: three added and one removed leaves two more.
  const std::size_t before = binding.persistentFrameCallbackCount();
  auto token = std::make_shared<int>(0);
  add([this](qint64) { calls << QStringLiteral("a"); });
  const auto b = add([this, token](qint64) { calls << QStringLiteral("b"); });
  add([this](qint64) { calls << QStringLiteral("c"); });
  binding.handleFrame();
  binding.removePersistentFrameCallback(b);
  binding.removePersistentFrameCallback(b);  // twice: ignored
  binding.handleFrame();
  EXPECT_EQ(calls, QStringList({"a", "b", "c", "a", "c"}));
  EXPECT_EQ(binding.persistentFrameCallbackCount(), before + 2);
  EXPECT_EQ(token.use_count(), 1) << "the callback is released";
}

TEST_F(FrameCallbackTest, RemovalDuringAFrameIsSafe) {
  // Both ids are captured by reference because they are known only after add() returns, when the
  // callbacks already exist.
  Binding::FrameCallbackId self = 0;
  Binding::FrameCallbackId later = 0;
  auto name = std::make_shared<QString>(QStringLiteral("self"));
  add([this, &later](qint64) {
    calls << QStringLiteral("remover");
    binding.removePersistentFrameCallback(later);
  });
  // The callback owns a share of the name and uses it after removing itself, so its captures must
  // survive until it returns.
  self = add([this, &self, name](qint64) {
    binding.removePersistentFrameCallback(self);
    calls << *name;  // still alive while it runs
  });
  later = add([this](qint64) { calls << QStringLiteral("later"); });
  binding.handleFrame();
  binding.handleFrame();
  EXPECT_EQ(calls, QStringList({"remover", "self", "remover"}))
      << "removed ones are not called, not even later in the frame";
}

TEST_F(FrameCallbackTest, CallbacksAddedDuringAFrameAreSafe) {
  auto name = std::make_shared<QString>(QStringLiteral("adder"));
  int added = 0;
  add([this, name, &added](qint64) {
    // Enough to move the list while this callback runs.
    for (int i = 0; i < 64; ++i) add([&added](qint64) { ++added; });
    calls << *name;
  });
  binding.handleFrame();
  EXPECT_EQ(calls, QStringList({"adder"}));
  EXPECT_EQ(added, 64) << "added ones run in the same frame, after it";
}

}  // namespace
