/*
 * Checks the shared app widgets by pumping small trees and then reading the elements, states and
 * Qt widgets that come out. Two helpers supply what the widgets look up from their ancestors: a
 * theme, and a provider of ZRScaffoldModel. One scaffold test leaves the model out on purpose to
 * see how the failed lookup shows.
 */
#include <gtest/gtest.h>

#include "app/state/zr_consumer.h"
#include "app/state/zr_multi_provider.h"
#include "app/state/zr_provider.h"
#include "app/theming/extensions/zr_button_theme_extension.h"
#include "app/theming/extensions/zr_dialog_theme_extension.h"
#include "app/theming/themes/theme_brenmoor.h"
#include "app/widgets/zr_app_bar.h"
#include "app/widgets/zr_border_container.h"
#include "app/widgets/zr_scaffold.h"
#include "app/widgets/zr_text.h"
#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/default_text_style.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/input_decorator.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/decorator_widget.h"
#include "toolkit/qt/qt_conversions.h"
#include "toolkit/qt/text_widget.h"
#include "toolkit/testing/render_tester.h"
#include "toolkit/widgets/builder.h"
#include "toolkit/widgets/error_widget.h"

namespace {

using toolkit::BuildContext;
using toolkit::WidgetRef;
using toolkit::testkit::RenderTester;

WidgetRef themed(const toolkit::ThemeData& theme, WidgetRef child) {
  return std::make_shared<toolkit::Theme>(theme, std::move(child));
}

// The builder ignores the widget it is handed and returns the captured child. The child is
// captured by value because the builder is kept in the widget and runs after this function has
// returned.
WidgetRef withScaffoldModel(WidgetRef child) {
  return std::make_shared<ZRMultiProvider>(
      std::vector<toolkit::WrapperRef>{std::make_shared<ZRProvider<ZRScaffoldModel>>(
          [](BuildContext&) { return std::make_shared<ZRScaffoldModel>(); })},
      [child](BuildContext&, const WidgetRef&) { return child; });
}

TEST(ZRAppBarTest, AsksForFiftySixWhateverItsTitle) {
  EXPECT_EQ(ZRAppBar(nullptr, {}).preferredSize().height, 56.0);
  EXPECT_EQ(ZRAppBar(std::make_shared<toolkit::SizedBox>(10, 300), {}).preferredSize().height,
            56.0);
  // The preferred size is only a request, so the bar is also laid out in a real scaffold, where a
  // title 300 high must not stretch it beyond 56.
  RenderTester tester;
  tester.pumpWidget(
      themed(ThemeBrenmoor::instance().light(),
             std::make_shared<toolkit::Scaffold>(toolkit::ScaffoldOptions{
                 .appBar = std::make_shared<ZRAppBar>(std::make_shared<toolkit::SizedBox>(10, 300),
                                                      std::vector<WidgetRef>{}),
                 .body = std::make_shared<toolkit::SizedBox>(1, 1)})));
  EXPECT_EQ(RenderTester::qwidgetOf(tester.elementOfType<ZRAppBar>())->height(), 56);
}

TEST(ZRAppBarTest, TrailingWidgetsSeeTheBarsIconColourAndOnlyItsButtonStyle) {
  const toolkit::ThemeData& theme = ThemeBrenmoor::instance().dark();
  ASSERT_TRUE(theme.extension<ZRDialogThemeExtension>() != nullptr)
      << "the full theme carries other records";
  const ZRButtonThemeExtension* button = nullptr;
  // Starts out set, while button starts null. The null expected further down can therefore come
  // only from the lookup inside the builder, not from a builder that never ran.
  const ZRDialogThemeExtension* dialog = theme.extension<ZRDialogThemeExtension>();
  std::optional<toolkit::Color> iconColor;
  RenderTester tester;
  // As a trailing widget the builder gets a context below the bar, so Theme::of finds the theme as
  // the bar passes it on. The results are copied out through references to the locals above, and
  // the two record pointers are read while the tester still holds the tree.
  auto trailing = std::make_shared<toolkit::Builder>([&](BuildContext& context) -> WidgetRef {
    const toolkit::ThemeData& local = toolkit::Theme::of(context);
    button = local.extension<ZRButtonThemeExtension>();
    dialog = local.extension<ZRDialogThemeExtension>();
    iconColor = local.iconTheme.color;
    return std::make_shared<toolkit::SizedBox>(24, 24);
  });
  tester.pumpWidget(
      themed(theme, std::make_shared<ZRAppBar>(std::make_shared<toolkit::Text>(QStringLiteral("T")),
                                               std::vector<WidgetRef>{trailing})));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->flag1, std::optional<bool>(true));
  EXPECT_EQ(button->flag2, std::optional<bool>(true));
  EXPECT_EQ(button->flag3, std::optional<bool>(true));
  EXPECT_EQ(button->dimension1, std::nullopt);
  EXPECT_EQ(dialog, nullptr);
  // Exactly one record is left, so the bar replaces the theme's set of extensions instead of
  // adding its button style to it.
  EXPECT_EQ(toolkit::Theme::of(tester.elementOfType<toolkit::Builder>()).extensions.size(), 1u);
  EXPECT_EQ(iconColor, theme.appBarTheme.foregroundColor);

  // The first trailing widget ends 16 pixels before the bar's right edge.
  QWidget* bar = RenderTester::qwidgetOf(tester.elementOfType<ZRAppBar>());
  QWidget* box = RenderTester::qwidgetOf(tester.elementOfType<toolkit::Builder>());
  // The box's right edge is taken in the bar's own coordinates. In a bar 800 wide, a 24-wide box
  // would have to start at 760: 800 - (760 + 24) = 16.
  EXPECT_EQ(bar->width() - (box->mapTo(bar, QPoint(0, 0)).x() + box->width()), 16);
}

TEST(ZRScaffoldTest, AModelNotificationKeepsThePageFramesKeyAndState) {
  RenderTester tester;
  tester.pumpWidget(themed(ThemeBrenmoor::instance().light(),
                           withScaffoldModel(std::make_shared<ZRScaffold>(
                               std::make_shared<ZRAppBar>(nullptr, std::vector<WidgetRef>{}),
                               std::make_shared<toolkit::SizedBox>(1, 1)))));
  auto& scaffold = static_cast<ZRScaffoldState&>(
      static_cast<toolkit::StatefulElement&>(tester.elementOfType<ZRScaffold>()).state());
  auto& frame = tester.elementOfType<toolkit::Scaffold>();
  // Kept for its address alone: a page frame that was thrown away and built anew would have a
  // different state object.
  toolkit::State* frameState = &static_cast<toolkit::StatefulElement&>(frame).state();
  EXPECT_EQ(frame.widget().key(), scaffold.scaffoldKey);
  // The key must lead to the live state of the frame, since code that holds the key reaches the
  // page through it.
  EXPECT_EQ(scaffold.scaffoldKey->currentState(), frameState);

  auto& consumer = static_cast<ZRConsumerState<ZRScaffoldModel>&>(
      static_cast<toolkit::StatefulElement&>(tester.elementOfType<ZRConsumer<ZRScaffoldModel>>())
          .state());
  // Notifies through the very model the consumer listens to; the pump then lets the rebuild run.
  consumer.current->notifyListeners();
  tester.pump();
  // Without this check the comparison below would also pass if the notification had rebuilt
  // nothing.
  EXPECT_EQ(consumer.counter, 1) << "the scaffold re-rendered";
  // The element is looked up again, because the earlier reference would no longer be valid had the
  // rebuild replaced it.
  EXPECT_EQ(
      &static_cast<toolkit::StatefulElement&>(tester.elementOfType<toolkit::Scaffold>()).state(),
      frameState);
}

TEST(ZRScaffoldTest, WithoutAModelTheBuildFailsWithTheLookupError) {
  RenderTester tester;
  tester.pumpWidget(std::make_shared<ZRScaffold>(nullptr, nullptr));
  // The failed lookup does not escape from pumpWidget; an error widget carrying the message stands
  // in the tree instead.
  const auto errors = tester.elementsOfType<toolkit::ErrorWidget>();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(static_cast<const toolkit::ErrorWidget&>(errors.front()->widget()).message(),
            QStringLiteral("Provider not found: ZRScaffoldModel"));
}

TEST(ZRBorderContainerTest, FrameAndLabelFollowTheBrightness) {
  // The frame takes the theme's primary colour in both cases. Only the label differs: a fixed
  // light grey on the dark theme, the primary colour on the light one.
  const struct {
    const toolkit::ThemeData* theme;
    QColor label;
  } cases[] = {{&ThemeBrenmoor::instance().dark(), QColor(0xDC, 0xDC, 0xDC)},
               {&ThemeBrenmoor::instance().light(),
                toolkit::toQColor(ThemeBrenmoor::instance().light().colorScheme.primary)}};
  for (const auto& c : cases) {
    RenderTester tester;
    tester.pumpWidget(themed(
        *c.theme, std::make_shared<ZRBorderContainer>(
                      QStringLiteral("AI Model"), std::make_shared<toolkit::SizedBox>(100, 30))));
    // The cast is unchecked and relies on InputDecorator being shown by a DecoratorWidget.
    auto* frame = static_cast<toolkit::DecoratorWidget*>(
        RenderTester::qwidgetOf(tester.elementOfType<toolkit::InputDecorator>()));
    EXPECT_EQ(frame->border().borderSide.color, c.theme->colorScheme.primary);
    EXPECT_EQ(frame->border().borderSide.width, 1.0);
    EXPECT_EQ(frame->border().borderRadius, toolkit::BorderRadius::circular(5));
    EXPECT_EQ(frame->label(), QStringLiteral("AI Model"));
    EXPECT_EQ(frame->labelColor(), c.label);
    EXPECT_EQ(frame->labelFont().pixelSize(), 14);
  }
}

TEST(ZRTextTest, MergesItsStyleOverTheSurroundingOne) {
  toolkit::TextStyle surrounding{.color = toolkit::Color(0xFF102030), .fontSize = 17};
  RenderTester tester;
  tester.pumpWidget(std::make_shared<toolkit::DefaultTextStyle>(
      surrounding, std::make_shared<toolkit::Column>(std::vector<WidgetRef>{
                       std::make_shared<ZRText>(QStringLiteral("plain")),
                       std::make_shared<ZRText>(QStringLiteral("bigger"),
                                                toolkit::TextStyle{.fontSize = 30})})));
  // The elements are expected in tree order: "plain" first, "bigger" second.
  const auto texts = tester.elementsOfType<toolkit::Text>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[0]->widget().key()->equals(toolkit::ValueKey<bool>(false)));
  // With no style of its own the text resolves to exactly the surrounding one, colour and size
  // included.
  EXPECT_EQ(toolkit::resolvedTextStyle(*texts[0]), surrounding);
  auto* bigger = static_cast<toolkit::TextWidget*>(RenderTester::qwidgetOf(*texts[1]));
  EXPECT_EQ(bigger->font().pixelSize(), 30);
  // Only the size was overridden, 30 in place of 17, so the colour still comes from the
  // surrounding 0xFF102030.
  EXPECT_EQ(bigger->color(), QColor(0x10, 0x20, 0x30));
}

}  // namespace
