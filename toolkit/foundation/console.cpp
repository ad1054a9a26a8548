#include "toolkit/foundation/console.h"

#include <cstdio>

namespace toolkit {

void writeLine(const QString& line) {
  QByteArray bytes = line.toUtf8();
  bytes.append('\n');
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  std::fflush(stdout);
}

QString colored(const char* code, const QString& text) {
  return QString::fromLatin1(code) + text + QString::fromLatin1(ansi::kReset);
}

}  // namespace toolkit
