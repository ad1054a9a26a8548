/*
 * Finds the Python interpreter behind an installed command by reading the head of that command's
 * file. The program named on the first line picks the route: a direct path, env with a PATH
 * lookup, or sh with an exec line further down. Each route that names a program ends in
 * pythonAt(), the one place that fills the path; a failure gives an empty path and a reason
 * instead. Nothing is kept between calls.
 */
#include "app/src/warm/rembg_interpreter.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "toolkit/foundation/executable_lookup.h"

namespace {

// pip's launcher reads a few lines at most; so do we.
constexpr qint64 kHeadBytes = 4096;

RembgInterpreter notFound(const QString& why) {
  return {.path = {}, .whyNot = why};
}

// A usable Python interpreter at `path`, or why not.
RembgInterpreter pythonAt(const QString& path, const QString& rembgPath) {
  const QFileInfo info(path);
  // Only the start of the name is compared, so python3 and python3.11 pass too. The name is judged
  // before the file, so a program that is not Python is reported as such even when it is missing.
  if (!info.fileName().startsWith(QLatin1String("python"))) {
    return notFound(rembgPath + QStringLiteral(" is not a Python script (it runs on ") + path +
                    QLatin1Char(')'));
  }
  if (!info.isFile() || !info.isExecutable()) {
    return notFound(QStringLiteral("the interpreter of ") + rembgPath + QStringLiteral(", ") +
                    path + QStringLiteral(", is not there"));
  }
  // Symbolic links are not resolved here: a virtual environment's python is often a link, and
  // Python finds the environment's packages by the path it was started with.
  return {.path = info.absoluteFilePath(), .whyNot = {}};
}

// The interpreter named by pip's shell form: a line '''exec' "PATH" "$0" "$@".
std::optional<QString> shellFormInterpreter(const QStringList& lines) {
  // Group 1 is a quoted path, which may hold spaces, and group 2 a bare one; only one of them is
  // set in a match.
  static const QRegularExpression form(
      QStringLiteral(R"re(^'''exec' (?:"([^"]+)"|(\S+)) "\$0" "\$@")re"));
  for (const QString& line : lines) {
    const QRegularExpressionMatch match = form.match(line);
    if (match.hasMatch())
      return match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
  }
  return std::nullopt;
}

}  // namespace

RembgInterpreter RembgInterpreter::of(const QString& rembgPath) {
  QFile command(rembgPath);
  if (!command.open(QIODevice::ReadOnly)) {
    return notFound(QStringLiteral("cannot read ") + rembgPath + QStringLiteral(": ") +
                    command.errorString());
  }
  // split() gives at least one element even for an empty file, so first() below is valid.
  const QStringList lines = QString::fromUtf8(command.read(kHeadBytes)).split(QLatin1Char('\n'));
  const QString first = lines.first();
  if (!first.startsWith(QLatin1String("#!"))) {
    return notFound(rembgPath + QStringLiteral(" is not a Python script"));
  }
  const QStringList words =
      first.mid(2).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (words.isEmpty()) return notFound(rembgPath + QStringLiteral(" is not a Python script"));
  const QString program = QFileInfo(words.first()).fileName();
  // Only the file name counts, so sh may lie in any folder. Another shell, such as bash, falls
  // through to pythonAt() and is refused by its name.
  if (program == QLatin1String("sh")) {
    const std::optional<QString> named = shellFormInterpreter(lines.mid(1));
    if (!named) return notFound(rembgPath + QStringLiteral(" is not a Python script"));
    return pythonAt(*named, rembgPath);
  }
  if (program == QLatin1String("env")) {
    // "env python3", "env -S python3 -u": the first word that is no option.
    for (const QString& word : words.mid(1)) {
      if (word.startsWith(QLatin1Char('-'))) continue;
      const std::optional<QString> found = toolkit::findExecutableOnProcessPath(word);
      if (!found) {
        return notFound(QStringLiteral("the interpreter of ") + rembgPath + QStringLiteral(", ") +
                        word + QStringLiteral(", is not on PATH"));
      }
      return pythonAt(*found, rembgPath);
    }
    return notFound(rembgPath + QStringLiteral(" is not a Python script"));
  }
  return pythonAt(words.first(), rembgPath);
}
