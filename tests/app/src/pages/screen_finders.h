#pragma once

// What a screen under test shows, found as a person finds it: by its words.

#include <QString>
#include <QStringList>

#include "app/widgets/zr_text_button.h"
#include "toolkit/material/text.h"
#include "toolkit/testing/render_tester.h"

namespace screenfind {

// Every text the screen shows, in tree order.
inline QStringList texts(toolkit::testkit::RenderTester& tester) {
  QStringList shown;
  for (toolkit::Element* element : tester.elementsOfType<toolkit::Text>())
    shown << static_cast<const toolkit::Text&>(element->widget()).data();
  return shown;
}

// The text button labelled `label`; null when none shows.
inline toolkit::Element* textButton(toolkit::testkit::RenderTester& tester, const QString& label) {
  for (toolkit::Element* element : tester.elementsOfType<ZRTextButton>()) {
    if (static_cast<const ZRTextButton&>(element->widget()).label == label) return element;
  }
  return nullptr;
}

}  // namespace screenfind
