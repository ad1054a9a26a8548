#include "toolkit/plugins/native/open_request_plugin.h"

#include <gtest/gtest.h>

#include "tests/support/event_pump.h"
#include "tests/support/qt_printers.h"

using namespace toolkit;

namespace {

using Kind = OpenRequest::Kind;

QString describe(const OpenRequest& request) {
  switch (request.kind) {
    case Kind::paths:
      return QStringLiteral("paths ") + request.paths.join(QLatin1Char(' '));
    case Kind::chooseFiles:
      return QStringLiteral("choose files");
    case Kind::chooseFolder:
      return QStringLiteral("choose folder");
  }
  return {};
}

// Paths given at start come before anyone listens: they wait, in order, and
// arrive from the event loop, never inside listen() (where a screen is still
// being built).
TEST(OpenRequestTest, RequestsWaitForAListenerAndArriveInOrderFromTheLoop) {
  QObject context;
  OpenRequestPlugin host(context);
  host.post({.kind = Kind::paths, .paths = {"/a.jpg", "/trip"}});
  host.post({.kind = Kind::chooseFiles});

  QStringList seen;
  LifetimeOwner page;
  host.listen(page.lifetime(), [&](const OpenRequest& request) { seen << describe(request); });
  EXPECT_TRUE(seen.isEmpty()) << "not inside listen()";
  host.post({.kind = Kind::chooseFolder});  // behind the ones that wait
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen, (QStringList{"paths /a.jpg /trip", "choose files", "choose folder"}));

  // Once nothing waits, a request arrives at once.
  host.post({.kind = Kind::chooseFiles});
  EXPECT_EQ(seen.size(), 4);
}

TEST(OpenRequestTest, AListenerThatIsGoneGetsNothingAndTheRequestWaitsForTheNext) {
  QObject context;
  OpenRequestPlugin host(context);
  QStringList first;
  QStringList second;
  {
    LifetimeOwner page;
    host.listen(page.lifetime(), [&](const OpenRequest& request) { first << describe(request); });
  }
  host.post({.kind = Kind::paths, .paths = {"/b.png"}});
  LifetimeOwner next;
  host.listen(next.lifetime(), [&](const OpenRequest& request) { second << describe(request); });
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return !second.isEmpty(); }));
  EXPECT_TRUE(first.isEmpty());
  EXPECT_EQ(second, (QStringList{"paths /b.png"}));
}

// The host greys out its commands for adding files while the application
// refuses them: it hears each change once, and only changes.
TEST(OpenRequestTest, TheHostHearsWhenTheApplicationStopsAndStartsTakingPaths) {
  QObject context;
  OpenRequestPlugin host(context);
  EXPECT_TRUE(host.accepting());
  QList<bool> heard;
  host.onAcceptingChanged = [&](bool accepting) { heard << accepting; };
  host.setAccepting(true);
  host.setAccepting(false);
  host.setAccepting(false);
  EXPECT_FALSE(host.accepting());
  host.setAccepting(true);
  EXPECT_EQ(heard, (QList<bool>{false, true}));
}

}  // namespace
