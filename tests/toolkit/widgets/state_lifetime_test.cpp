// What a state's background work may do after the state is gone, and the
// rebuild rules that keep a frame finite and a state whole.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "tests/support/event_pump.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/worker_gates.h"
#include "tests/toolkit/widgets/probes.h"
#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/worker.h"
#include "toolkit/testing/widget_tester.h"
#include "toolkit/widgets/error_widget.h"

namespace {

using namespace probes;
using testsupport::pumpEventsUntil;
namespace workerGates = testsupport::workerGates;
using toolkit::Pending;
using toolkit::Task;
using toolkit::testkit::WidgetTester;

// Runs on a worker and blocks until the test opens gate 0, which lets the test decide whether the
// page is still there when the result arrives. An input of 7 gives 1007. A wait that fails throws,
// so the job does not pass off a number as its result.
int photoCutOut(int photo) {
  if (!workerGates::waitFor(0)) throw std::runtime_error("gate 0 never opened");
  return photo + 1000;
}

// A page that starts background work in initState and writes the result
// into its own fields when it arrives, the way a batch screen does.
class WorkingPage final : public toolkit::StatefulWidget {
 public:
  // Selects how the task guards itself against the page going away: by awaiting through
  // whileMounted, or by awaiting the job directly and checking a Lifetime afterwards.
  enum class Wait { whileMounted, lifetimeCheck };
  WorkingPage(Wait wait, Pending<int>* started) : wait(wait), started(started) {}
  std::unique_ptr<toolkit::State> createState() const override;
  Wait wait;
  // Receives a copy of the job during initState, so the test can follow the work after the page is
  // gone. It is borrowed and must be valid when the page is mounted.
  Pending<int>* started;
};

class WorkingPageState final : public toolkit::StateOf<WorkingPage> {
 public:
  void initState() override {
    Pending<int> job = toolkit::runInWorker(photoCutOut, 7);
    *widget().started = job;
    // The wait mode is copied into the closure, so the task need not read it from the widget
    // later. The captured this does not keep the state alive, so it may be used after a wait only
    // once the page is known to be still there.
    toolkit::startTask([this, job, wait = widget().wait]() -> Task<void> {
      if (wait == WorkingPage::Wait::whileMounted) {
        const int value = co_await whileMounted(job);
        setState([&] { result = value; });
      } else {
        // Taken before the wait, while the state surely exists. Afterwards this may dangle, so the
        // check uses the local object and comes before the state is touched.
        const toolkit::Lifetime alive = lifetime();
        const int value = co_await job;
        if (!alive.isAlive()) co_return;
        setState([&] { result = value; });
      }
    });
  }
  WidgetRef build(BuildContext&) override { return make<Leaf>(QString::number(result)); }
  int result = 0;
};

std::unique_ptr<toolkit::State> WorkingPage::createState() const {
  return std::make_unique<WorkingPageState>();
}

using StateLifetimeTest = testsupport::GatedWorkersTest;

TEST_F(StateLifetimeTest, WorkThatOutlivesItsPageFinishesWithoutTouchingThePage) {
  for (WorkingPage::Wait wait :
       {WorkingPage::Wait::whileMounted, WorkingPage::Wait::lifetimeCheck}) {
    SCOPED_TRACE(wait == WorkingPage::Wait::whileMounted ? "whileMounted" : "lifetime check");
    // The first pass leaves gate 0 open; without closing it again, the second pass could finish
    // its work before the page is removed.
    workerGates::closeAll();
    testsupport::StderrCapture errors;
    // A placeholder value that initState replaces with the real job during the first pump.
    Pending<int> job = Pending<int>::withValue(0);
    {
      // The inner scope destroys the tester as well, so neither the page nor its tree exists when
      // the gate opens.
      WidgetTester tester;
      tester.pumpWidget(std::make_shared<WorkingPage>(wait, &job));
      track(job);
      tester.pumpWidget(make<Leaf>(QStringLiteral("another page")));  // the page goes
    }
    workerGates::open(0);
    ASSERT_TRUE(pumpEventsUntil([&] { return job.isCompleted(); }));
    // Completion of the job alone does not show how the page's task reacted. Draining runs
    // continuations still queued, so a failure they report is captured before the checks below.
    toolkit::Binding::instance().drainMicrotasks();
    EXPECT_EQ(job.value(), 1007) << "the work itself ran to its end";
    EXPECT_TRUE(errors.take().isEmpty()) << "a page that went away is no failure";
  }
}

TEST_F(StateLifetimeTest, WorkForAPageStillShownUpdatesIt) {
  Pending<int> job = Pending<int>::withValue(0);
  WidgetTester tester;
  tester.pumpWidget(std::make_shared<WorkingPage>(WorkingPage::Wait::whileMounted, &job));
  track(job);
  workerGates::open(0);
  ASSERT_TRUE(pumpEventsUntil([&] { return job.isCompleted(); }));
  // setState changes the field, but the Leaf gets its new label only when a frame rebuilds the
  // page.
  tester.pump();
  EXPECT_EQ(tester.stateOfType<WorkingPageState>().result, 1007);
  EXPECT_EQ(static_cast<const Leaf&>(tester.elementOfType<Leaf>().widget()).label,
            QStringLiteral("1007"));
}

TEST(ContextRefTest, ASavedContextSaysItIsGoneInsteadOfLeadingToFreedMemory) {
  Log log;
  WidgetTester tester;
  tester.pumpWidget(make<Number>(5, probe(QStringLiteral("page"), &log)));
  toolkit::ContextRef saved(tester.stateOfType<ProbeState>().context());
  ASSERT_NE(saved.get(), nullptr);
  EXPECT_EQ(saved.get()->dependOnInheritedWidgetOfExactType<Number>()->value, 5);

  // The root changes from a Number to a Leaf, so the page's element is dropped and the saved
  // reference must turn null.
  tester.pumpWidget(make<Leaf>());
  EXPECT_EQ(saved.get(), nullptr);
  EXPECT_FALSE(saved);
}

// Keeps a raw context of a descendant and uses it in its own dispose(), when
// that descendant has left the tree but is not yet freed.
class Holder final : public toolkit::StatefulWidget {
 public:
  Holder(Log* log, std::string* refusal) : log(log), refusal(refusal) {}
  std::unique_ptr<toolkit::State> createState() const override;
  Log* log;
  std::string* refusal;
};
class HolderState final : public toolkit::StateOf<Holder> {
 public:
  WidgetRef build(BuildContext&) override {
    return make<Number>(5, probe(QStringLiteral("inner"), widget().log));
  }
  void dispose() override {
    // The exception is caught here so that its text reaches the test through refusal. The other
    // assignment makes a lookup that succeeded distinct from a dispose that never ran, which would
    // leave the string empty.
    try {
      (void)saved->dependOnInheritedWidgetOfExactType<Number>();
      *widget().refusal = "not refused";
    } catch (const std::logic_error& error) {
      *widget().refusal = error.what();
    }
  }
  // Not owned and null until the test sets it. dispose dereferences it unchecked, so it must be
  // set before the tree is replaced.
  toolkit::Element* saved = nullptr;
};
std::unique_ptr<toolkit::State> Holder::createState() const {
  return std::make_unique<HolderState>();
}

TEST(ContextRefTest, ALookupFromAContextThatLeftTheTreeIsRefused) {
  Log log;
  std::string refusal;
  WidgetTester tester;
  tester.pumpWidget(std::make_shared<Holder>(&log, &refusal));
  // Possible only after the first pump, because the inner probe's state and element are created by
  // it.
  tester.stateOfType<HolderState>().saved = &tester.stateOfType<ProbeState>().context();
  tester.pumpWidget(make<Leaf>());
  EXPECT_EQ(refusal, "a build context was used after its element left the tree");
}

// A state whose build changes its own fields through setState.
class SelfUpdating final : public toolkit::StatefulWidget {
 public:
  std::unique_ptr<toolkit::State> createState() const override;
};
class SelfUpdatingState final : public toolkit::StateOf<SelfUpdating> {
 public:
  WidgetRef build(BuildContext&) override {
    ++builds;
    // Runs during the state's own build. If this mark asked for another build, each frame would
    // request the next one and the tree would never settle.
    setState([&] { ++changes; });
    return nullptr;
  }
  int builds = 0;
  int changes = 0;
};
std::unique_ptr<toolkit::State> SelfUpdating::createState() const {
  return std::make_unique<SelfUpdatingState>();
}

TEST(RebuildRulesTest, SetStateFromTheStatesOwnBuildChangesTheFieldsButBuildsOncePerFrame) {
  WidgetTester tester;
  tester.pumpWidget(std::make_shared<SelfUpdating>());
  auto& state = tester.stateOfType<SelfUpdatingState>();
  EXPECT_EQ(state.builds, 1);
  EXPECT_EQ(state.changes, 1);
  tester.pump();
  EXPECT_EQ(state.builds, 1) << "the mark made during the build was already served";
  // Outside a build the same call does request a rebuild, so the next pump raises the count from 1
  // to 2.
  state.setState();
  tester.pump();
  EXPECT_EQ(state.builds, 2);
}

// A state whose initState or didChangeDependencies fails the first time.
class FlakyInit final : public toolkit::StatefulWidget {
 public:
  enum class Hook { initState, didChangeDependencies };
  explicit FlakyInit(Hook hook) : hook(hook) {}
  std::unique_ptr<toolkit::State> createState() const override;
  Hook hook;
};
class FlakyInitState final : public toolkit::StateOf<FlakyInit> {
 public:
  void initState() override {
    // Counted before the possible throw, so a failed call counts too: one failure and one success
    // give 2.
    ++initCalls;
    if (widget().hook == FlakyInit::Hook::initState && initCalls == 1) {
      throw std::runtime_error("init failed once");
    }
    // Set only when the hook succeeds, which lets build detect a state whose setup is incomplete.
    resource = std::make_unique<int>(42);
  }
  void didChangeDependencies() override {
    ++dependencyCalls;
    if (widget().hook == FlakyInit::Hook::didChangeDependencies && dependencyCalls == 1) {
      throw std::runtime_error("dependencies failed once");
    }
    looked = true;
  }
  WidgetRef build(BuildContext&) override {
    // Turns a broken hook order into a visible error: building is allowed only after both hooks
    // have completed.
    if (!resource || !looked) throw std::logic_error("built half made");
    return make<Leaf>(QString::number(*resource));
  }
  std::unique_ptr<int> resource;
  bool looked = false;
  int initCalls = 0;
  int dependencyCalls = 0;
};
std::unique_ptr<toolkit::State> FlakyInit::createState() const {
  return std::make_unique<FlakyInitState>();
}

TEST(RebuildRulesTest, AHookThatFailedRunsAgainBeforeTheNextBuild) {
  struct Case {
    const char* name;
    FlakyInit::Hook hook;
    const char* firstError;
    int expectedInitCalls;
    int expectedDependencyCalls;
  };
  // A failing initState stops the sequence before didChangeDependencies, so the calls total 2 and
  // 1. When didChangeDependencies fails, initState has already succeeded and must not be repeated,
  // so they total 1 and 2.
  const Case cases[] = {
      {"initState", FlakyInit::Hook::initState, "init failed once", 2, 1},
      {"didChangeDependencies", FlakyInit::Hook::didChangeDependencies, "dependencies failed once",
       1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::StderrCapture errors;
    WidgetTester tester;
    tester.pumpWidget(std::make_shared<FlakyInit>(c.hook));
    // After the failed hook the tree shows an ErrorWidget carrying the exception's text in place
    // of the page's Leaf.
    EXPECT_EQ(static_cast<const toolkit::ErrorWidget&>(
                  tester.elementOfType<toolkit::ErrorWidget>().widget())
                  .message(),
              QString::fromLatin1(c.firstError));
    // The state object survives the failure, so its counters span both attempts.
    auto& state = tester.stateOfType<FlakyInitState>();
    // Requests the rebuild in which the failed hook gets its second try.
    state.setState();
    tester.pump();
    EXPECT_EQ(state.initCalls, c.expectedInitCalls);
    EXPECT_EQ(state.dependencyCalls, c.expectedDependencyCalls);
    EXPECT_EQ(static_cast<const Leaf&>(tester.elementOfType<Leaf>().widget()).label,
              QStringLiteral("42"));
    EXPECT_TRUE(errors.take().contains(c.firstError));
  }
}

TEST(StateThreadDeathTest, SetStateFromAWorkerThreadAborts) {
  // The threadsafe style runs the death test in a freshly executed process, which suits a
  // statement that starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WidgetTester tester;
  tester.pumpWidget(std::make_shared<SelfUpdating>());
  auto* state = &tester.stateOfType<SelfUpdatingState>();
  // The join keeps the statement from finishing before the worker has made its call.
  EXPECT_DEATH(std::thread([state] { state->setState(); }).join(),
               "State::setState called off the main thread");
}

}  // namespace
