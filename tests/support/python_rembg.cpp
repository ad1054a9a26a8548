#include "tests/support/python_rembg.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace testsupport {
namespace {

void copyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator files(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString source = files.next();
    if (source.contains(QStringLiteral("__pycache__"))) continue;
    // The remainder keeps its leading slash: copying from "/x/rembg", the file "/x/rembg/cli.py"
    // lands at `to` + "/cli.py".
    const QString target = to + source.mid(from.size());
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy does not overwrite, so a file already at the target also ends here.
    if (!QFile::copy(source, target)) throw std::runtime_error("cannot copy the fake rembg");
  }
}

// Does not create parent folders, so the caller must have made them; a short write counts as a
// failure too.
void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

PythonRembg::PythonRembg(const Sandbox& sandbox, const QString& folder, FirstLine firstLine)
    : venv_(sandbox.makeDir(folder) + QStringLiteral("/venv")),
      log_(sandbox.path(folder + QStringLiteral("/sessions.log"))) {
  QProcess venv;
  venv.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-m"), QStringLiteral("venv"), QStringLiteral("--without-pip"),
              QStringLiteral("--system-site-packages"), venv_});
  if (!venv.waitForFinished(60000) || venv.exitCode() != 0) {
    throw std::runtime_error("cannot make a virtual environment: " +
                             venv.readAllStandardError().toStdString());
  }
  const QStringList libs =
      QDir(venv_ + QStringLiteral("/lib")).entryList({QStringLiteral("python3*")}, QDir::Dirs);
  if (libs.isEmpty()) throw std::runtime_error("the virtual environment has no lib/python3.*");
  const QString sitePackages =
      venv_ + QStringLiteral("/lib/") + libs.first() + QStringLiteral("/site-packages");
  copyTree(QStringLiteral(ZR_PYTHON_REMBG) + QStringLiteral("/rembg"),
           sitePackages + QStringLiteral("/rembg"));
  QDir().mkpath(sitePackages + QStringLiteral("/rembg-2.0.77.dist-info"));
  writeFile(sitePackages + QStringLiteral("/rembg-2.0.77.dist-info/METADATA"),
            "Metadata-Version: 2.1\nName: rembg\nVersion: 2.0.77\n");

  QByteArray head;
  switch (firstLine) {
    case FirstLine::interpreter:
      head = "#!" + QFile::encodeName(python()) + "\n";
      break;
    case FirstLine::env:
      head = "#!/usr/bin/env python3\n";
      break;
    case FirstLine::shell:
      head = "#!/bin/sh\n'''exec' \"" + QFile::encodeName(python()) + "\" \"$0\" \"$@\"\n' '''\n";
      break;
    case FirstLine::uvShell:
      head = "#!/bin/sh\n'''exec' '" + QFile::encodeName(python()).replace("'", "'\\''") +
             "' \"$0\" \"$@\"\n' '''\n";
      break;
    case FirstLine::interpreterWithOptions:
      head = "#!" + QFile::encodeName(python()) + " -sE\n";
      break;
  }
  // As pip writes a console script.
  const QByteArray body =
      "# -*- coding: utf-8 -*-\n"
      "import re\n"
      "import sys\n"
      "from rembg.cli import main\n"
      "if __name__ == '__main__':\n"
      "    sys.argv[0] = re.sub(r'(-script\\.pyw|\\.exe)?$', '', sys.argv[0])\n"
      "    sys.exit(main())\n";
  writeFile(executable(), head + body);
  QFile::setPermissions(executable(), QFile::permissions(executable()) | QFile::ExeOwner |
                                          QFile::ExeGroup | QFile::ExeOther);
}

QList<QPair<qint64, QString>> PythonRembg::sessions() const {
  QList<QPair<qint64, QString>> made;
  QFile log(log_);
  if (!log.open(QIODevice::ReadOnly)) return made;
  for (const QByteArray& line : log.readAll().split('\n')) {
    const QList<QByteArray> words = line.split(' ');
    // "4711 u2net" gives (4711, "u2net"); lines without exactly two words are dropped, among them
    // the empty piece after the last newline.
    if (words.size() == 2) made.append({words[0].toLongLong(), QString::fromUtf8(words[1])});
  }
  return made;
}

}  // namespace testsupport
