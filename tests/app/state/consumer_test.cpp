/*
 * Mounts small widget trees in which a provider supplies models and a consumer draws a label from
 * them, then changes the models and checks what is redrawn. A change notifies the consumer's state
 * at once and raises its counter, while the drawing waits for the next pump, so several changes
 * can share one frame. The tests read the state's current model and counter to see whether it is
 * subscribed and to which model. They also cover removal, a provider that swaps its model, and a
 * provider that is not there.
 */
#include <gtest/gtest.h>

#include "app/state/null_provider.h"
#include "app/state/zr_consumer.h"
#include "app/state/zr_consumer2.h"
#include "app/state/zr_multi_provider.h"
#include "tests/app/state/state_fixtures.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/testing/widget_tester.h"
#include "toolkit/widgets/error_widget.h"
#include "toolkit/widgets/inherited_widget.h"

namespace {

using namespace statefixtures;
using toolkit::testkit::WidgetTester;

// Providers for A and B around `content`.
WidgetRef withModels(WidgetRef content, QStringList* log = nullptr) {
  // The builder hands back the same `content` object each time. The log, when given, is passed to
  // both models, so their entries appear in one common order.
  return std::make_shared<ZRMultiProvider>(
      std::vector<toolkit::WrapperRef>{provide<ModelA>(QStringLiteral("A"), log),
                                       provide<ModelB>(QStringLiteral("B"), log)},
      [content](BuildContext&, const WidgetRef&) { return content; });
}

// Reads the text from the label mounted now, so after a change it shows the old text until the
// test pumps a frame.
QString shown(WidgetTester& tester) {
  return static_cast<const Label&>(tester.elementOfType<Label>().widget()).text;
}

TEST(ZRConsumerTest, ThreeNotificationsCountThreeTimesAndRenderOncePerFrame) {
  std::vector<int> renders;
  WidgetTester tester;
  tester.pumpWidget(withModels(
      std::make_shared<ZRConsumer<ModelA>>([&](BuildContext&, ModelA& model, const WidgetRef&) {
        renders.push_back(model.value);
        return label(QString::number(model.value));
      })));
  auto& state = tester.stateOfType<ZRConsumerState<ModelA>>();
  auto& model = *state.current;
  // The first build subscribes and draws but is not a notification, so the count starts at 0.
  EXPECT_EQ(state.counter, 0);
  EXPECT_EQ(renders, (std::vector<int>{0}));

  std::vector<int> counts;
  // This listener is added after the consumer's own and reads the counter during the notification.
  // It sees 1, 2 and 3 because the consumer has already counted each change by then.
  model.addListener(&counts, [&] { counts.push_back(state.counter); });
  model.change(1);
  model.change(2);
  model.change(3);
  // All three changes come before this one frame, so the values 1 and 2 are never drawn and the
  // renders go from 0 straight to 3.
  tester.pump();
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(renders, (std::vector<int>{0, 3})) << "one rendering, showing the final state";
  EXPECT_EQ(shown(tester), QStringLiteral("3"));
}

TEST(ZRConsumerTest, OnlyTheConsumersContentRebuilds) {
  int parentBuilds = 0;
  WidgetTester tester;
  tester.pumpWidget(withModels(std::make_shared<toolkit::Builder>([&](BuildContext&) {
    // Counts builds of the widget above the consumer. It must stay at 1, or a model change would
    // rebuild more than the consumer's content.
    ++parentBuilds;
    return std::make_shared<ZRConsumer<ModelA>>([](BuildContext&, ModelA& model, const WidgetRef&) {
      return label(QString::number(model.value));
    });
  })));
  tester.stateOfType<ZRConsumerState<ModelA>>().current->change(5);
  tester.pump();
  EXPECT_EQ(shown(tester), QStringLiteral("5"));
  EXPECT_EQ(parentBuilds, 1);
}

TEST(ZRConsumerTest, ANonNotifyingModelRendersOnce) {
  int renders = 0;
  WidgetTester tester;
  tester.pumpWidget(std::make_shared<ZRMultiProvider>(
      std::vector<toolkit::WrapperRef>{}, [&](BuildContext&, const WidgetRef&) {
        return std::make_shared<ZRConsumer<NullProvider>>(
            [&](BuildContext&, NullProvider&, const WidgetRef&) {
              ++renders;
              return label(QString());
            });
      }));
  tester.pump();
  tester.pump();
  EXPECT_EQ(renders, 1);
  // A count of 0 means a normal start without notifications, unlike the -1 of a consumer whose
  // provider is not found.
  EXPECT_EQ(tester.stateOfType<ZRConsumerState<NullProvider>>().counter, 0);
}

TEST(ZRConsumerTest, RemovingTheConsumerRemovesItsListener) {
  int renders = 0;
  WidgetTester tester;
  auto consumer =
      std::make_shared<ZRConsumer<ModelA>>([&](BuildContext&, ModelA&, const WidgetRef&) {
        ++renders;
        return label(QString());
      });
  tester.pumpWidget(withModels(consumer));
  // A shared pointer of the test's own, so the model can still be asked and changed after the
  // consumer is gone.
  std::shared_ptr<ModelA> model = tester.stateOfType<ZRConsumerState<ModelA>>().current;
  EXPECT_TRUE(model->hasListeners());
  tester.pumpWidget(withModels(label(QStringLiteral("gone"))));
  EXPECT_FALSE(model->hasListeners());
  // A change after the removal must not reach the old builder, so the render count stays at the 1
  // of the first build.
  model->change(1);
  tester.pump();
  EXPECT_EQ(renders, 1);
}

TEST(ZRConsumerTest, RemovalUnsubscribesBeforeTheModelsAreDisposed) {
  QStringList log;
  WidgetTester tester;
  tester.pumpWidget(withModels(
      std::make_shared<ZRConsumer2<ModelA, ModelB>>(
          [](BuildContext&, ModelA&, ModelB&, const WidgetRef&) { return label(QString()); }),
      &log));
  auto& state = tester.stateOfType<ZRConsumer2State<ModelA, ModelB>>();
  // Copied out because `state` goes away with the tree, while the model's flags are read after the
  // unmount.
  std::shared_ptr<ModelA> a = state.current1;
  EXPECT_TRUE(a->hasListeners());
  // Drops what was logged while mounting, so the comparison below sees the entries of the unmount
  // alone.
  log.clear();
  tester.unmount();
  EXPECT_EQ(log, QStringList({"B disposed", "A disposed"}));
  EXPECT_TRUE(a->disposed);
}

TEST(ZRConsumer2Test, EitherModelReRenders) {
  std::vector<QString> renders;
  WidgetTester tester;
  tester.pumpWidget(withModels(std::make_shared<ZRConsumer2<ModelA, ModelB>>(
      [&](BuildContext&, ModelA& a, ModelB& b, const WidgetRef&) {
        renders.push_back(QStringLiteral("%1/%2").arg(a.value).arg(b.value));
        return label(renders.back());
      })));
  auto& state = tester.stateOfType<ZRConsumer2State<ModelA, ModelB>>();
  ModelA* a = state.current1.get();
  state.current2->change(7);
  tester.pump();
  // Both models change before one frame. Together they give one drawing, "1/8", but two
  // notifications, so the counter reaches 3 with just two redraws.
  a->change(1);
  state.current2->change(8);
  tester.pump();
  EXPECT_EQ(renders, (std::vector<QString>{"0/0", "0/7", "1/8"}));
  EXPECT_EQ(state.counter, 3);
  EXPECT_EQ(state.current1.get(), a) << "the same model object throughout";
}

// Published above the provider; its provider re-creates its model when this changes.
class Generation final : public toolkit::InheritedWidget {
 public:
  Generation(int value, WidgetRef child) : InheritedWidget(std::move(child)), value(value) {}
  // Dependents are told only when the number differs. The cast relies on `old` being a Generation
  // too, since a widget is compared with the one it replaces.
  bool updateShouldNotify(const InheritedWidget& old) const override {
    return static_cast<const Generation&>(old).value != value;
  }
  int value;
};

TEST(ZRConsumerTest, ANewModelFromTheProviderMovesTheSubscription) {
  QStringList log;
  // Reading Generation through the context makes the provider depend on it, so a new number runs
  // this function again and yields a new model.
  auto provider = std::make_shared<ZRProvider<ModelA>>([&](BuildContext& context) {
    const int generation = context.dependOnInheritedWidgetOfExactType<Generation>()->value;
    return std::make_shared<ModelA>(QStringLiteral("gen %1").arg(generation), &log);
  });
  auto consumer = std::make_shared<ZRConsumer<ModelA>>(
      [](BuildContext&, ModelA& model, const WidgetRef&) { return label(model.name); });
  // Provider and consumer are the same objects in both trees. The generation is the one thing that
  // differs, so a new model can come from nothing else.
  auto tree = [&](int generation) {
    return std::make_shared<Generation>(
        generation, std::make_shared<ZRMultiProvider>(
                        std::vector<toolkit::WrapperRef>{provider},
                        [consumer](BuildContext&, const WidgetRef&) { return consumer; }));
  };
  WidgetTester tester;
  tester.pumpWidget(tree(1));
  // Keeps the first model alive after the provider lets go of it, so its listeners and its
  // disposed flag can be checked.
  std::shared_ptr<ModelA> first = tester.stateOfType<ZRConsumerState<ModelA>>().current;
  tester.pumpWidget(tree(2));
  auto& state = tester.stateOfType<ZRConsumerState<ModelA>>();
  EXPECT_EQ(shown(tester), QStringLiteral("gen 2"));
  EXPECT_FALSE(first->hasListeners()) << "no listening to two generations at once";
  EXPECT_FALSE(first->disposed) << "the dropped model is not disposed";
  EXPECT_TRUE(state.current->hasListeners());
  // Moving to another model is not a notification, so the count is still 0 and becomes 1 with the
  // first real change.
  EXPECT_EQ(state.counter, 0);
  state.current->change(4);
  tester.pump();
  EXPECT_EQ(state.counter, 1);
}

TEST(ZRConsumerTest, AMissingProviderFailsTheBuildAndStaysUnsubscribed) {
  WidgetTester tester;
  tester.pumpWidget(std::make_shared<ZRConsumer<ModelC>>(
      [](BuildContext&, ModelC&, const WidgetRef&) { return label(QString()); }));
  // The count stays at -1 because the lookup failed before a subscription was made. The failure
  // shows as an error widget in the tree and does not escape from pumpWidget.
  EXPECT_EQ(tester.stateOfType<ZRConsumerState<ModelC>>().counter, -1);
  EXPECT_FALSE(tester.elementsOfType<toolkit::ErrorWidget>().empty());
}

TEST(ZRConsumerTest, AMissingProviderKeepsFailingLikeABuildOnEveryRebuild) {
  struct Case {
    const char* name;
    // A function and not a finished widget, so that each call gives a new description and the
    // second pumpWidget really hands the consumer something new.
    std::function<WidgetRef()> consumer;
    QString message;
  };
  const std::vector<Case> cases = {
      {"one model",
       [] {
         return std::make_shared<ZRConsumer<ModelC>>([](BuildContext&, ModelC&, const WidgetRef&) {
           return label(QStringLiteral("shown"));
         });
       },
       QStringLiteral("Provider not found: ModelC")},
      {"two models, the second missing",
       [] {
         return std::make_shared<ZRConsumer2<ModelA, ModelC>>(
             [](BuildContext&, ModelA&, ModelC&, const WidgetRef&) {
               return label(QStringLiteral("shown"));
             });
       },
       QStringLiteral("Provider not found: ModelC")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so the message checked at the end was printed by this case and not
    // by the one before.
    testsupport::StderrCapture errors;
    WidgetTester tester;
    tester.pumpWidget(withModels(c.consumer()));
    // The consumer's next rebuild: the parent hands it a new description.
    tester.pumpWidget(withModels(c.consumer()));
    tester.pump();
    const auto failures = tester.elementsOfType<toolkit::ErrorWidget>();
    // One error widget after two descriptions and a further frame: the failure stays in place,
    // neither piling up nor giving way to the label.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(static_cast<const toolkit::ErrorWidget&>(failures.front()->widget()).message(),
              c.message);
    EXPECT_TRUE(tester.elementsOfType<Label>().empty());
    EXPECT_TRUE(errors.take().contains("Provider not found: ModelC"));
  }
}

TEST(ZRConsumerTest, ChangesOfANewModelReachTheScreenAfterTheOldOneHadNotified) {
  struct Case {
    const char* name;
    bool twoModels;
  };
  // Runs the same steps for the consumer of one model and the consumer of two, which keep their
  // models in different state types.
  for (const Case& c : {Case{"one model", false}, Case{"two models", true}}) {
    SCOPED_TRACE(c.name);
    auto provider = std::make_shared<ZRProvider<ModelA>>([](BuildContext& context) {
      const int generation = context.dependOnInheritedWidgetOfExactType<Generation>()->value;
      auto model = std::make_shared<ModelA>(QStringLiteral("gen %1").arg(generation), nullptr);
      // Set before anyone can listen, so it causes no notification. The generations start at 100
      // and 200, which makes it plain whose value is on the screen.
      model->value = generation * 100;
      return model;
    });
    WidgetRef consumer;
    if (c.twoModels) {
      consumer = std::make_shared<ZRConsumer2<ModelA, ModelB>>(
          [](BuildContext&, ModelA& model, ModelB&, const WidgetRef&) {
            return label(QString::number(model.value));
          });
    } else {
      consumer =
          std::make_shared<ZRConsumer<ModelA>>([](BuildContext&, ModelA& model, const WidgetRef&) {
            return label(QString::number(model.value));
          });
    }
    auto tree = [&](int generation) {
      return std::make_shared<Generation>(
          generation, std::make_shared<ZRMultiProvider>(
                          std::vector<toolkit::WrapperRef>{
                              provider, provide<ModelB>(QStringLiteral("B"), nullptr)},
                          [consumer](BuildContext&, const WidgetRef&) { return consumer; }));
    };
    WidgetTester tester;
    tester.pumpWidget(tree(1));
    // Looks the model up on each call. A reference kept from the first tree would still mean the
    // old model after the swap, and its changes should no longer show.
    auto model = [&]() -> ModelA& {
      if (c.twoModels) return *tester.stateOfType<ZRConsumer2State<ModelA, ModelB>>().current1;
      return *tester.stateOfType<ZRConsumerState<ModelA>>().current;
    };
    // The old model notifies once before the swap, so the consumer has already counted and drawn a
    // change when the new model arrives.
    model().change(101);
    tester.pump();
    EXPECT_EQ(shown(tester), QStringLiteral("101"));

    tester.pumpWidget(tree(2));
    // The swap itself draws the new model's value, before that model has notified anyone.
    EXPECT_EQ(shown(tester), QStringLiteral("200"));
    model().change(201);
    tester.pump();
    EXPECT_EQ(shown(tester), QStringLiteral("201")) << "the new model's first change is shown";
    // A second change shows that the subscription lasts and that the first one was not drawn by
    // chance along with the swap.
    model().change(202);
    tester.pump();
    EXPECT_EQ(shown(tester), QStringLiteral("202"));
  }
}

}  // namespace
