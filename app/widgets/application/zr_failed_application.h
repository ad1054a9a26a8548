#pragma once

#include <QString>
#include <functional>

#include "toolkit/widgets/stateless_widget.h"

// The whole application when start-up cannot go on: the title in an app bar
// and `message` on a red panel, as selectable text in which web and e-mail
// addresses are links (see detectLinks). A click on a link hands its address
// to the URL launcher and returns at once; whether the desktop could open it
// is not shown, and a failure of the launcher surfaces as an unhandled
// failure. Uses the toolkit's default light theme, whatever mode the user
// chose for the working screen. With `onCheckAgain`, a "Check again" button
// under the panel calls it (after installing what the message names). Nothing
// can be opened on this screen: the host's commands for adding files are
// unavailable while it shows. Main thread only.
class ZRFailedApplication final : public toolkit::StatelessWidget {
 public:
  ZRFailedApplication(QString title, QString message, std::function<void()> onCheckAgain = {},
                      toolkit::KeyRef key = nullptr)
      : StatelessWidget(std::move(key)),
        title(std::move(title)),
        message(std::move(message)),
        onCheckAgain(std::move(onCheckAgain)) {}

  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

  const QString title;
  const QString message;
  const std::function<void()> onCheckAgain;

  // Material red 500 and yellow 500.
  static constexpr quint32 kPanelColor = 0xFFF44336;
  static constexpr quint32 kLinkColor = 0xFFFFEB3B;
  static constexpr quint32 kTextColor = 0xFFFFFFFF;
  static constexpr double kPanelPadding = 16;
};
