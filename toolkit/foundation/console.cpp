#include "toolkit/foundation/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <QList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>

namespace toolkit {
namespace {

// The erase sequence: back to the line's start, then erase to the end of the
// screen (every row the line may have been rewrapped into).
constexpr char kErase[] = "\r\x1b[J";

struct StatusLine {
  std::mutex mutex;
  QString text;      // what was asked for; empty when nothing is shown
  QByteArray drawn;  // the bytes on the terminal now; empty when none
};

StatusLine& statusLine() {
  static StatusLine line;
  return line;
}

bool dumbTerminal() {
  const char* term = std::getenv("TERM");
  return term && std::strcmp(term, "dumb") == 0;
}

bool stderrIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1 && !dumbTerminal();
}

// Standard error's width in columns; 80 when the terminal does not say.
int stderrColumns() {
  winsize size{};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

// Called with the mutex held.
void eraseStatus(StatusLine& line) {
  if (line.drawn.isEmpty()) return;
  std::fputs(kErase, stderr);
  std::fflush(stderr);
  line.drawn.clear();
}

// Draws the line fitted to the terminal's width now; the last column stays
// free, so the cursor never waits past the edge for a wrap. Mutex held.
void drawStatus(StatusLine& line) {
  if (line.text.isEmpty()) return;
  line.drawn = fitToColumns(line.text, stderrColumns() - 1).toUtf8();
  if (line.drawn.isEmpty()) return;
  std::fwrite(line.drawn.constData(), 1, static_cast<size_t>(line.drawn.size()), stderr);
  std::fputc('\r', stderr);
  std::fflush(stderr);
}

void writeLineTo(std::FILE* stream, const QString& line) {
  QByteArray bytes = line.toUtf8();
  bytes.append('\n');
  StatusLine& status = statusLine();
  const std::lock_guard lock(status.mutex);
  eraseStatus(status);
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
  std::fflush(stream);
  drawStatus(status);
}

int columnsOf(char32_t codePoint) {
  const int width = ::wcwidth(static_cast<wchar_t>(codePoint));
  return width < 0 ? 1 : width;
}

}  // namespace

void writeLine(const QString& line) {
  writeLineTo(stdout, line);
}

void writeErrorLine(const QString& line) {
  writeLineTo(stderr, line);
}

bool coloursOnStandardOutput() {
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour && *noColour) return false;
  return ::isatty(STDOUT_FILENO) == 1 && !dumbTerminal();
}

void writeColouredLine(const char* code, const QString& line) {
  if (!coloursOnStandardOutput()) {
    writeLine(line);
    return;
  }
  writeLine(QString::fromLatin1(code) + line + QString::fromLatin1(ansi::kReset));
}

bool statusLineShown() {
  return stderrIsTerminal();
}

void setStatusLine(const QString& text) {
  if (!stderrIsTerminal()) return;
  StatusLine& status = statusLine();
  const std::lock_guard lock(status.mutex);
  // Unchanged text at an unchanged width: nothing to redraw.
  if (text == status.text && !status.drawn.isEmpty() &&
      fitToColumns(text, stderrColumns() - 1).toUtf8() == status.drawn) {
    return;
  }
  eraseStatus(status);
  status.text = text;
  drawStatus(status);
}

void clearStatusLine() {
  if (!stderrIsTerminal()) return;
  StatusLine& status = statusLine();
  const std::lock_guard lock(status.mutex);
  eraseStatus(status);
  status.text.clear();
}

QString fitToColumns(const QString& text, int columns) {
  if (columns <= 0) return {};
  const QList<uint> codePoints = text.toUcs4();
  int used = 0;
  qsizetype fits = 0;  // code points that fit with a column to spare for "…"
  for (qsizetype i = 0; i < codePoints.size(); ++i) {
    used += columnsOf(codePoints[i]);
    if (used <= columns - 1) fits = i + 1;
    if (used > columns) {
      return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), fits) +
             QStringLiteral("…");
    }
  }
  return text;
}

}  // namespace toolkit
