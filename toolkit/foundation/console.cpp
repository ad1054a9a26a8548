#include "toolkit/foundation/console.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace toolkit {
namespace {

struct StatusLine {
  std::mutex mutex;
  QByteArray text;  // what is drawn now; empty when nothing is
};

StatusLine& statusLine() {
  static StatusLine line;
  return line;
}

bool stderrIsTerminal() {
  static const bool terminal = ::isatty(::fileno(stderr)) == 1;
  return terminal;
}

// Back to the start of the line and erase it. Called with the mutex held.
void eraseStatus(const StatusLine& line) {
  if (line.text.isEmpty()) return;
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
}

void drawStatus(const StatusLine& line) {
  if (line.text.isEmpty()) return;
  std::fwrite(line.text.constData(), 1, static_cast<size_t>(line.text.size()), stderr);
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

}  // namespace

void writeLine(const QString& line) {
  writeLineTo(stdout, line);
}

void writeErrorLine(const QString& line) {
  writeLineTo(stderr, line);
}

bool statusLineShown() {
  return stderrIsTerminal();
}

void setStatusLine(const QString& text) {
  if (!stderrIsTerminal()) return;
  StatusLine& status = statusLine();
  const std::lock_guard lock(status.mutex);
  const QByteArray bytes = text.toLocal8Bit();
  if (bytes == status.text) return;
  eraseStatus(status);
  status.text = bytes;
  drawStatus(status);
}

void clearStatusLine() {
  if (!stderrIsTerminal()) return;
  StatusLine& status = statusLine();
  const std::lock_guard lock(status.mutex);
  eraseStatus(status);
  status.text.clear();
}

QString colored(const char* code, const QString& text) {
  return QString::fromLatin1(code) + text + QString::fromLatin1(ansi::kReset);
}

}  // namespace toolkit
