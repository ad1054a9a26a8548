#include "app/src/warm/rembg_interpreter.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include "toolkit/foundation/executable_lookup.h"

namespace {

// pip's launcher reads a few lines at most; so do we.
constexpr qint64 kHeadBytes = 4096;

// How uv's relocatable scripts name the folder they are in.
constexpr QLatin1String kOwnFolder(R"sh("$(dirname -- "$(realpath -- "$0")")")sh");

ToolFailure notFound(const QString& why) {
  return {.kind = ToolFailureKind::couldNotStart, .reason = why};
}

QString notPython(const QString& rembgPath) {
  return rembgPath + QStringLiteral(" is not a Python script");
}

// A usable Python interpreter at `path`, or why not.
ToolResult<RembgInterpreter> pythonAt(const QString& path, const QStringList& options,
                                      const QString& rembgPath) {
  const QFileInfo info(path);
  if (!info.fileName().startsWith(QLatin1String("python"))) {
    return notFound(notPython(rembgPath) + QStringLiteral(" (it runs on ") + path +
                    QLatin1Char(')'));
  }
  if (!info.isFile() || !info.isExecutable()) {
    return notFound(QStringLiteral("the interpreter of ") + rembgPath + QStringLiteral(", ") +
                    path + QStringLiteral(", is not there"));
  }
  return RembgInterpreter{.path = info.absoluteFilePath(), .options = options};
}

// The words of a line of shell, as the shell splits and unquotes them: blanks
// part words; '...' is literal; "..." is literal but for \ before $ ` " \;
// a \ elsewhere keeps the next character. Nothing when the line expands
// something ($ outside single quotes, a backtick) or leaves a quote open.
std::optional<QStringList> shellWords(const QString& line) {
  QStringList words;
  QString word;
  bool inWord = false;
  for (qsizetype at = 0; at < line.size(); ++at) {
    const QChar c = line[at];
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == QLatin1Char('\'')) {
      const qsizetype end = line.indexOf(QLatin1Char('\''), at + 1);
      if (end < 0) return std::nullopt;
      word += line.mid(at + 1, end - at - 1);
      at = end;
    } else if (c == QLatin1Char('"')) {
      for (++at;; ++at) {
        if (at >= line.size()) return std::nullopt;
        const QChar d = line[at];
        if (d == QLatin1Char('"')) break;
        if (d == QLatin1Char('$') || d == QLatin1Char('`')) return std::nullopt;
        if (d == QLatin1Char('\\') && at + 1 < line.size() &&
            QStringLiteral("$`\"\\").contains(line[at + 1])) {
          ++at;
        }
        word += line[at];
      }
    } else if (c == QLatin1Char('\\')) {
      if (++at < line.size()) word += line[at];
    } else if (c == QLatin1Char('$') || c == QLatin1Char('`')) {
      return std::nullopt;
    } else {
      word += c;
    }
  }
  if (inWord) words << word;
  return words;
}

// The interpreter and options named by the shell form's line
// '''exec' PYTHON OPTIONS "$0" "$@".
ToolResult<RembgInterpreter> shellForm(const QStringList& lines, const QString& rembgPath) {
  static const QLatin1String opening("'''exec' ");
  static const QRegularExpression ending(QStringLiteral(R"re(\s"\$0"\s+"\$@"\s*$)re"));
  for (const QString& line : lines) {
    if (!line.startsWith(opening)) continue;
    const QRegularExpressionMatch end = ending.match(line);
    if (!end.hasMatch()) break;
    QString named = line.mid(opening.size(), end.capturedStart() - opening.size());
    QString folder;
    if (named.startsWith(QString(kOwnFolder) + QLatin1Char('/'))) {
      folder =
          QFileInfo(QFileInfo(rembgPath).canonicalFilePath()).absolutePath() + QLatin1Char('/');
      named = named.mid(kOwnFolder.size() + 1);
    }
    const std::optional<QStringList> words = shellWords(named);
    if (!words || words->isEmpty()) break;
    return pythonAt(folder + words->first(), words->mid(1), rembgPath);
  }
  return notFound(notPython(rembgPath));
}

// The interpreter `env` finds for what follows it on the first line.
ToolResult<RembgInterpreter> throughEnv(const QString& rest, const QString& rembgPath) {
  QStringList words;
  if (rest.startsWith(QLatin1String("-S"))) {
    words = rest.mid(2).split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
  } else if (!rest.startsWith(QLatin1Char('-'))) {
    // The kernel hands env the rest as one name, blanks and all.
    words = QStringList{rest};
  }
  if (words.isEmpty() || words.first().startsWith(QLatin1Char('-')))
    return notFound(notPython(rembgPath));
  const std::optional<QString> found = toolkit::findExecutableOnProcessPath(words.first());
  if (!found) {
    return notFound(QStringLiteral("the interpreter of ") + rembgPath + QStringLiteral(", ") +
                    words.first() + QStringLiteral(", is not on PATH"));
  }
  return pythonAt(*found, words.mid(1), rembgPath);
}

}  // namespace

ToolResult<RembgInterpreter> RembgInterpreter::of(const QString& rembgPath) {
  QFile command(rembgPath);
  if (!command.open(QIODevice::ReadOnly)) {
    return notFound(QStringLiteral("cannot read ") + rembgPath + QStringLiteral(": ") +
                    command.errorString());
  }
  const QStringList lines = QString::fromUtf8(command.read(kHeadBytes)).split(QLatin1Char('\n'));
  const QString first = lines.first();
  if (!first.startsWith(QLatin1String("#!"))) return notFound(notPython(rembgPath));
  // As the kernel reads it: the interpreter up to the first blank, and the
  // rest, trimmed, as one argument.
  const QString line = first.mid(2).trimmed();
  const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("[ \t]")));
  const QString program = blank < 0 ? line : line.left(blank);
  const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
  if (program.isEmpty()) return notFound(notPython(rembgPath));
  const QString name = QFileInfo(program).fileName();
  if (name == QLatin1String("sh") && rest.isEmpty()) return shellForm(lines.mid(1), rembgPath);
  if (name == QLatin1String("env")) return throughEnv(rest, rembgPath);
  return pythonAt(program, rest.isEmpty() ? QStringList() : QStringList{rest}, rembgPath);
}
