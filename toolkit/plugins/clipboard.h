#pragma once

#include <QString>

namespace toolkit {

// The desktop's clipboard.
class Clipboard {
 public:
  Clipboard() = delete;

  // Puts `text` on the clipboard, for other programs to paste. Needs the
  // toolkit's application object with a display (offscreen counts). Main
  // thread only.
  static void setText(const QString& text);
  // What the clipboard holds as text now ("" when nothing). Main thread only.
  static QString text();
};

}  // namespace toolkit
