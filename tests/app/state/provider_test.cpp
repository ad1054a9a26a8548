/*
 * Mounts small provider trees in a widget tester and checks which models a build context can
 * reach, and when those models are made and disposed. Build callbacks run during pumpWidget, so
 * they carry what they saw out through captured locals that are checked afterwards. Creation and
 * disposal are followed through a string list whose address the models keep. Each such list is
 * declared before the tester, so it is destroyed after the tree that writes to it.
 */
#include <gtest/gtest.h>

#include "app/state/null_provider.h"
#include "app/state/zr_multi_provider.h"
#include "tests/app/state/state_fixtures.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/testing/widget_tester.h"

namespace {

using namespace statefixtures;
using toolkit::testkit::WidgetTester;

// A model named like the application's theme model: the error must name it plainly.
class ZRThemeModel {};

WidgetRef multi(std::vector<toolkit::WrapperRef> providers,
                std::function<WidgetRef(BuildContext&)> content) {
  return std::make_shared<ZRMultiProvider>(
      std::move(providers), [content](BuildContext& context, const WidgetRef& child) {
        // No child widget is handed to the multi provider above, so its builder must receive null
        // here.
        EXPECT_EQ(child, nullptr);
        return content(context);
      });
}

TEST(ZRProviderTest, MissingProviderNamesThePlainType) {
  WidgetTester tester;
  QString message;
  tester.pumpWidget(std::make_shared<toolkit::Builder>([&](BuildContext& context) {
    try {
      ReadContext::read<ZRThemeModel>(context);
    } catch (const ProviderNotFoundException& e) {
      // Copied out so that the check after pumpWidget also fails if the builder never ran or the
      // read did not throw; in both cases the message stays empty.
      message = e.message;
      EXPECT_STREQ(e.what(), "Provider not found: ZRThemeModel");
    }
    // The maybe form reports the same missing model as null instead of throwing.
    EXPECT_EQ(ReadContext::maybeRead<ZRThemeModel>(context), nullptr);
    return label(QString());
  }));
  EXPECT_EQ(message, QStringLiteral("Provider not found: ZRThemeModel"));
}

TEST(ZRProviderTest, CreateSeesEarlierProvidersAndContentSeesAll) {
  std::map<QString, QStringList> visible;
  auto seen = [&](const QString& who) {
    // The name is captured by value because the returned callable outlives this call, while the
    // map is shared by reference.
    return [&visible, who](BuildContext& context) {
      QStringList found;
      if (canRead<ModelA>(context)) found << QStringLiteral("A");
      if (canRead<ModelB>(context)) found << QStringLiteral("B");
      if (canRead<ModelC>(context)) found << QStringLiteral("C");
      visible[who] = found;
    };
  };
  WidgetTester tester;
  tester.pumpWidget(
      multi({provide<ModelA>(QStringLiteral("A"), nullptr, seen(QStringLiteral("create A"))),
             provide<ModelB>(QStringLiteral("B"), nullptr, seen(QStringLiteral("create B"))),
             provide<ModelC>(QStringLiteral("C"), nullptr, seen(QStringLiteral("create C")))},
            [&](BuildContext& context) {
              seen(QStringLiteral("content"))(context);
              return label(QString());
            }));
  // The list order is the nesting order: a create callback can read the models listed before it,
  // but neither its own nor later ones. For B that leaves just A.
  EXPECT_EQ(visible[QStringLiteral("create A")], QStringList());
  EXPECT_EQ(visible[QStringLiteral("create B")], QStringList({"A"}));
  EXPECT_EQ(visible[QStringLiteral("create C")], QStringList({"A", "B"}));
  EXPECT_EQ(visible[QStringLiteral("content")], QStringList({"A", "B", "C"}));
}

TEST(ZRProviderTest, InnerProviderWinsAndTypesMatchExactly) {
  QString found;
  // Starts true so that a builder that never runs fails the test instead of passing it.
  bool baseFound = true;
  WidgetTester tester;
  tester.pumpWidget(multi({provide<ModelA>(QStringLiteral("outer"), nullptr),
                           provide<ModelA>(QStringLiteral("inner"), nullptr)},
                          [&](BuildContext& context) {
                            found = ReadContext::read<ModelA>(context).name;
                            // Published as ModelA: a lookup of its base type finds nothing.
                            baseFound = canRead<LoggedModel>(context);
                            return label(QString());
                          }));
  EXPECT_EQ(found, QStringLiteral("inner"));
  EXPECT_FALSE(baseFound);
}

TEST(ZRProviderTest, ModelsAreMadeOnceAndDisposedOnceInReverseOrderOnRemoval) {
  QStringList log;
  WidgetTester tester;
  auto tree = [&] {
    return multi(
        {provide<ModelA>(QStringLiteral("A"), &log), provide<ModelB>(QStringLiteral("B"), &log),
         provide<ModelC>(QStringLiteral("C"), &log)},
        [](BuildContext&) { return label(QString()); });
  };
  tester.pumpWidget(tree());
  // tree() builds new provider widgets each time, so an unchanged log shows that the second pump
  // did not run their create callbacks again.
  tester.pumpWidget(tree());  // a parent rebuild keeps the states and their models
  EXPECT_EQ(log, QStringList({"A created", "B created", "C created"}));
  log.clear();
  tester.unmount();
  EXPECT_EQ(log, QStringList({"C disposed", "B disposed", "A disposed"}));
}

TEST(ZRProviderTest, AFailingDisposeIsWrittenOutAndTheOthersStillGo) {
  QStringList log;
  // Built by hand because provide() has no way to ask for a failing disposal. This callback also
  // logs no creation.
  auto failing = std::make_shared<ZRProvider<ModelB>>([&](BuildContext&) {
    return std::make_shared<ModelB>(QStringLiteral("B"), &log, /*failDispose=*/true);
  });
  WidgetTester tester;
  tester.pumpWidget(multi({provide<ModelA>(QStringLiteral("A"), &log), failing,
                           provide<ModelC>(QStringLiteral("C"), &log)},
                          [](BuildContext&) { return label(QString()); }));
  log.clear();
  testsupport::StdoutCapture out;
  tester.unmount();
  // The exception's text reaches standard output, followed by a newline, and does not escape from
  // unmount.
  EXPECT_EQ(out.take(), QByteArray("B refused to go\n"));
  // B appears here because LoggedModel writes its log entry before it throws. A after it shows
  // that the removal carried on.
  EXPECT_EQ(log, QStringList({"C disposed", "B disposed", "A disposed"}));
}

TEST(ZRProviderTest, ASecondDisposalOnlySaysSo) {
  QStringList log;
  WidgetTester tester;
  tester.pumpWidget(multi({provide<ModelA>(QStringLiteral("A"), &log)},
                          [](BuildContext&) { return label(QString()); }));
  auto& state = tester.stateOfType<ZRProviderState<ModelA>>();
  testsupport::StdoutCapture out;
  // Called directly on the mounted state, so both calls are under the test's control: the first
  // disposes the model, the second prints the notice.
  state.dispose();
  state.dispose();
  EXPECT_EQ(out.take(), QByteArray("Already disposed\n"));
  EXPECT_EQ(log.count(QStringLiteral("A disposed")), 1);
}

TEST(ZRProviderTest, EmptyListPublishesANullProviderAndDisposesNothing) {
  // Holds shared ownership, so the pointer can still be checked once the build callback has
  // returned.
  std::shared_ptr<NullProvider> placeholder;
  WidgetTester tester;
  tester.pumpWidget(multi({}, [&](BuildContext& context) {
    placeholder = ReadContext::readShared<NullProvider>(context);
    return label(QStringLiteral("content"));
  }));
  EXPECT_NE(placeholder, nullptr);
  // The content must still be rendered although there is no provider to wrap it in.
  EXPECT_EQ(static_cast<const Label&>(tester.elementOfType<Label>().widget()).text,
            QStringLiteral("content"));
  testsupport::StdoutCapture out;
  tester.unmount();
  EXPECT_EQ(out.take(), QByteArray());
}

}  // namespace
