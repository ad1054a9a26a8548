// The Debian package that CPack makes from the install rules (ctest's
// PackageBuild writes it into ZR_PACKAGE_DIR before these tests), read with
// dpkg-deb: what it holds and with which modes, its control fields, that the
// program unpacked from it runs on its own libraries, the files Debian asks
// for, the completion found where bash-completion looks, and lintian.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include "app/src/batch/process_models.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_program.h"
#include "tests/support/sandbox.h"
#include "tests/support/tab_completion.h"

namespace {

using testsupport::ProgramRun;
using testsupport::runProgram;
using testsupport::Sandbox;

// Has no leading slash, so it works both as the start of a key in contents() and as a path below
// an unpacked tree, where the callers put the slash between.
const QString kProgramDir = QStringLiteral("usr/lib/cutwell");

// One entry of `dpkg-deb --contents`.
struct Entry {
  // The first character tells the kind of entry and the tests branch on it: '-' for a file, 'd'
  // for a folder.
  QString mode;    // "-rw-r--r--", "lrwxrwxrwx", ...
  QString owner;   // "root/root"
  // Stays empty for an entry that is no link, because the optional last group of the pattern in
  // contents() then captures nothing.
  QString target;  // where a link leads
};

// Each question is put to dpkg-deb anew and nothing is kept between calls, so a test sees the
// package file itself. GoogleTest builds a new fixture for each test, so the sandbox and the path
// in `deb` are not shared.
class PackageTest : public testing::Test {
 protected:
  void SetUp() override {
    const QStringList debs =
        QDir(QStringLiteral(ZR_PACKAGE_DIR)).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // A fatal failure in SetUp keeps the test's body from running, and first() below is not
    // reached on an empty list. Two packages fail as well, since the tests could not tell which
    // one the build just wrote.
    ASSERT_EQ(debs.size(), 1) << "PackageBuild writes one package: "
                              << debs.join(u' ').toStdString();
    deb = QStringLiteral(ZR_PACKAGE_DIR "/") + debs.first();
  }

  // ASSERT_* needs a function that returns void, so a failed run is recorded with EXPECT_EQ and
  // its output still goes back. Callers carry on with whatever dpkg-deb printed, and the test is
  // already marked as failed.
  ProgramRun dpkgDeb(const QStringList& arguments) const {
    const ProgramRun run = runProgram(QStringLiteral("dpkg-deb"), arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run;
  }
  QString field(const QString& name) const {
    // dpkg-deb ends the value with a newline; trimming it lets tests compare the field with plain
    // text.
    return dpkgDeb({QStringLiteral("--field"), deb, name}).out.trimmed();
  }
  // The package unpacked into the sandbox; returns the root of the tree.
  QString unpack() const {
    const QString tree = sandbox.makeDir(QStringLiteral("tree"));
    dpkgDeb({QStringLiteral("--extract"), deb, tree});
    return tree;
  }
  // Every entry below the package's root, by path without the leading "./".
  QMap<QString, Entry> contents() const {
    // The groups are mode, owner, path and link target; the size, date and time between owner and
    // path are matched but not captured. The path group is lazy, so "./usr/bin/cutwell ->
    // ../lib/cutwell/cutwell" splits at the arrow and does not end up whole in the path.
    static const QRegularExpression line(
        QStringLiteral("^(\\S+) (\\S+) +\\d+ \\S+ \\S+ \\./(.*?)(?: -> (.*))?$"));
    QMap<QString, Entry> entries;
    for (const QString& text : dpkgDeb({QStringLiteral("--contents"), deb}).out.split(u'\n')) {
      const QRegularExpressionMatch match = line.match(text);
      // The empty piece after the last newline does not match and is dropped. The entry for the
      // root itself, "./", does match and gets an empty key.
      if (match.hasMatch())
        entries[match.captured(3)] = {match.captured(1), match.captured(2), match.captured(4)};
    }
    return entries;
  }
  // Runs the unpacked program, with nothing of the build tree on the loader's path.
  static ProgramRun runUnpacked(const QString& tree, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The loader searches LD_LIBRARY_PATH before a file's RUNPATH, so a value left over from the
    // build could supply libraries that the package itself fails to provide.
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    return runProgram(tree + QStringLiteral("/usr/bin/cutwell"), arguments, env);
  }

  Sandbox sandbox;
  QString deb;
};

TEST_F(PackageTest, HoldsTheProgramItsLibrariesAndItsFilesWithDebiansModes) {
  const QString program = QStringLiteral("-rwxr-xr-x");
  const QString data = QStringLiteral("-rw-r--r--");
  QMap<QString, QString> expected = {
      {kProgramDir + QStringLiteral("/cutwell"), program},
      // Libraries are read, not run.
      {kProgramDir + QStringLiteral("/libApp.so"), data},
      {kProgramDir + QStringLiteral("/libtoolkit.so"), data},
      {kProgramDir + QStringLiteral("/RERididizoroZavor.ttf"), data},
      {kProgramDir + QStringLiteral("/material-icons-outlined.woff2"), data},
      // Run by rembg's interpreter, not by itself.
      {kProgramDir + QStringLiteral("/rembg_worker.py"), data},
      {kProgramDir + QStringLiteral("/rembg_probe.py"), data},
      {QStringLiteral("usr/share/applications/cutwell.desktop"), data},
      {QStringLiteral("usr/share/icons/hicolor/scalable/apps/cutwell.svg"), data},
      {QStringLiteral("usr/share/man/man1/cutwell.1.gz"), data},
      {QStringLiteral("usr/share/bash-completion/completions/cutwell"), data},
      {QStringLiteral("usr/share/doc/cutwell/copyright"), data},
      {QStringLiteral("usr/share/doc/cutwell/changelog.gz"), data},
  };
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
    expected[QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/cutwell.png").arg(size)] = data;

  const QMap<QString, Entry> entries = contents();
  QMap<QString, QString> files;
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    EXPECT_EQ(it.value().owner, QStringLiteral("root/root"));
    EXPECT_TRUE(it.key().isEmpty() || it.key().startsWith(QStringLiteral("usr/")));
    if (it.value().mode.startsWith(u'-')) files[it.key()] = it.value().mode;
    if (it.value().mode.startsWith(u'd')) {
      EXPECT_EQ(it.value().mode, QStringLiteral("drwxr-xr-x"));
    }
  }
  EXPECT_EQ(files, expected);
  EXPECT_EQ(entries.value(QStringLiteral("usr/bin/cutwell")).target,
            QStringLiteral("../lib/cutwell/cutwell"));

  // A Python program of ours is run by an interpreter the program picks: no
  // first line of its own, and not executable.
  const QString tree = unpack();
  for (auto it = files.cbegin(); it != files.cend(); ++it) {
    if (!it.key().endsWith(QStringLiteral(".py"))) continue;
    QFile script(tree + u'/' + it.key());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_FALSE(script.readLine().startsWith("#!")) << it.key().toStdString();
    EXPECT_EQ(it.value(), data) << it.key().toStdString();
  }
}

TEST_F(PackageTest, ControlFieldsNameWhatTheProgramNeedsAndNoMaintainerScripts) {
  EXPECT_EQ(field(QStringLiteral("Package")), QStringLiteral("cutwell"));
  EXPECT_EQ(field(QStringLiteral("Section")), QStringLiteral("graphics"));
  // Compares with the architecture of the machine running the test, so the package must have been
  // built for that same architecture.
  EXPECT_EQ(
      field(QStringLiteral("Architecture")),
      runProgram(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).out.trimmed());
  // Wants a name, a space and then an address in angle brackets, with a single at sign and a dot
  // in the part after it.
  EXPECT_TRUE(field(QStringLiteral("Maintainer"))
                  .contains(QRegularExpression(
                      QStringLiteral("^\\S.* <[^@\\s<>]+@[^@\\s<>]+\\.[^@\\s<>]+>$"))))
      << field(QStringLiteral("Maintainer")).toStdString();
  EXPECT_EQ(field(QStringLiteral("Recommends")), QStringLiteral("pipx, bash-completion"));

  QSet<QString> depends;
  // Only the package name is kept: a relation such as "libc6 (>= N)" becomes "libc6". Of
  // alternatives joined by "|" only the first would count.
  for (const QString& relation : field(QStringLiteral("Depends")).split(u','))
    depends << relation.trimmed().section(u' ', 0, 0);
  for (const char* package :
       {// What dpkg-shlibdeps finds in the program and its libraries...
        "libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6",
        // ...and what no library shows: the window, WebP and TIFF photos, the EXIF copy.
        "qt6-qpa-plugins", "qt6-image-formats-plugins", "libimage-exiftool-perl"}) {
    EXPECT_TRUE(depends.contains(QString::fromLatin1(package))) << package;
  }

  // Only what dpkg itself reads: Debian's triggers update the menu and the icons.
  dpkgDeb({QStringLiteral("--control"), deb, sandbox.path(QStringLiteral("control"))});
  // entryList() sorts by name by default, so the order of the expected list matters. A maintainer
  // script such as postinst would show up as one more name and fail the comparison.
  EXPECT_EQ(QDir(sandbox.path(QStringLiteral("control"))).entryList(QDir::Files),
            (QStringList{QStringLiteral("control"), QStringLiteral("md5sums")}));
}

TEST_F(PackageTest, UnpackedProgramRunsOnItsOwnLibrariesAndSaysThePackagesVersion) {
  const QString tree = unpack();
  const ProgramRun version = runUnpacked(tree, {QStringLiteral("--version")});
  EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
  // The whole output is compared, final newline included, so an extra line printed by the program
  // fails too.
  EXPECT_EQ(version.out, QStringLiteral("cutwell ") + field(QStringLiteral("Version")) + u'\n');
  EXPECT_EQ(QFileInfo(deb).fileName(),
            QStringLiteral("cutwell_%1_%2.deb")
                .arg(field(QStringLiteral("Version")), field(QStringLiteral("Architecture"))));

  const ProgramRun list = runUnpacked(tree, {QStringLiteral("--list-models")});
  EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
  QStringList names;
  // Each line starts with the model's name, and what follows the first colon is cut off. A name
  // that held a colon itself would be cut short.
  for (const QString& line : list.out.split(u'\n', Qt::SkipEmptyParts))
    names << line.section(u':', 0, 0);
  QStringList expected;
  // Both sides are lists, so the program must print the models in the order of processModels(),
  // not just the same set.
  for (const auto& [name, description] : processModels()) expected << name;
  EXPECT_EQ(names, expected);

  // Stripped, and found by the loader only in the program's own folder.
  for (const char* file : {"cutwell", "libApp.so", "libtoolkit.so"}) {
    SCOPED_TRACE(file);
    const QString path = tree + u'/' + kProgramDir + u'/' + QLatin1String(file);
    const ProgramRun sections =
        runProgram(QStringLiteral("readelf"),
                   {QStringLiteral("--section-headers"), QStringLiteral("--wide"), path});
    ASSERT_EQ(sections.exitCode, 0) << sections.err.toStdString();
    // Stripping removes .symtab, the full symbol table; .dynsym, which the loader needs, stays and
    // is not looked for here.
    EXPECT_FALSE(sections.out.contains(QStringLiteral(".symtab")));
    EXPECT_FALSE(sections.out.contains(QStringLiteral(".debug_")));
    const ProgramRun dynamic =
        runProgram(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), path});
    static const QRegularExpression searchPath(
        QStringLiteral("\\((?:RPATH|RUNPATH)\\).*\\[(.*)\\]"));
    // A file without such an entry passes, as the loop then has nothing to check. Where there is
    // one, the whole value must be $ORIGIN, the folder of the file itself, so a second folder
    // after a colon fails.
    for (const QRegularExpressionMatch& match : searchPath.globalMatch(dynamic.out))
      EXPECT_EQ(match.captured(1), QStringLiteral("$ORIGIN"));
  }
}

// Reads a gzip file's header and text (gzip -dc).
struct Gzipped {
  QByteArray header;
  QString text;
};
// A file that can't be opened gives an empty header and text instead of a failure of its own, so
// the caller has to check the header's size before it reads single bytes.
Gzipped gunzip(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return {file.read(10), runProgram(QStringLiteral("gzip"), {QStringLiteral("-dc"), path}).out};
}

TEST_F(PackageTest, DocumentsAreCompressedWithoutNameOrTimeAndTheChangelogIsThisVersions) {
  const QString tree = unpack();
  for (const char* file :
       {"usr/share/doc/cutwell/changelog.gz", "usr/share/man/man1/cutwell.1.gz"}) {
    SCOPED_TRACE(file);
    const Gzipped gz = gunzip(tree + u'/' + QLatin1String(file));
    // Fatal, because the checks below index bytes 3 and 8 of the header.
    ASSERT_EQ(gz.header.size(), 10);
    // Byte 3 of a gzip header holds the flags, and bit 0x08 says that a file name follows the
    // header.
    EXPECT_EQ(gz.header[3] & 0x08, 0) << "a file name in the header (gzip without -n)";
    // Bytes 4 to 7 are the modification time, and zero means that none was stored. Without name
    // and time, equal text compressed the same way gives equal bytes.
    EXPECT_EQ(gz.header.mid(4, 4), QByteArray(4, '\0')) << "a time stamp (gzip without -n)";
    EXPECT_EQ(gz.header[8], 2) << "not the best compression (-9)";
    EXPECT_FALSE(gz.text.isEmpty());
  }
  const QString changelog =
      gunzip(tree + QStringLiteral("/usr/share/doc/cutwell/changelog.gz")).text;
  // The newest entry comes first in a Debian changelog, so its version must be the package's. The
  // closing bracket in the pattern keeps 1.2 from matching an entry for 1.20.
  EXPECT_TRUE(
      changelog.startsWith(QStringLiteral("cutwell (%1) ").arg(field(QStringLiteral("Version")))))
      << changelog.left(80).toStdString();
}

TEST_F(PackageTest, CopyrightIsMachineReadableAndCoversEveryIconSetItShips) {
  QFile file(unpack() + QStringLiteral("/usr/share/doc/cutwell/copyright"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString copyright = QString::fromUtf8(file.readAll());
  ASSERT_TRUE(copyright.startsWith(QStringLiteral(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));

  // Paragraphs: "Files:" ones by pattern with their licence, and the texts of the licences.
  QMap<QString, QString> licenceOfFiles;
  QSet<QString> licenceTexts;
  // A blank line ends a paragraph. The format writes an empty line inside a licence text as " .",
  // so such a text is not torn apart here.
  for (const QString& paragraph : copyright.split(QStringLiteral("\n\n"))) {
    // Captures only the first pattern after "Files:", so a paragraph listing several is known by
    // its first one alone.
    const QString files =
        QRegularExpression(QStringLiteral("^Files: (\\S+)"), QRegularExpression::MultilineOption)
            .match(paragraph)
            .captured(1);
    // Group 1 is the licence's name and group 2 the line right after it. The dot does not match a
    // newline, so group 2 is empty when nothing follows the name, which is how a missing text is
    // noticed below.
    const QRegularExpressionMatch licence =
        QRegularExpression(QStringLiteral("^License: (.+)\\n?(.*)"),
                           QRegularExpression::MultilineOption)
            .match(paragraph);
    if (!files.isEmpty()) {
      EXPECT_TRUE(paragraph.contains(QStringLiteral("\nCopyright: "))) << files.toStdString();
      // A paragraph without a licence is stored with an empty name. No text is filed under that
      // name, so the loop over licenceOfFiles fails on it.
      licenceOfFiles[files] = licence.captured(1);
    } else if (licence.hasMatch()) {
      EXPECT_FALSE(licence.captured(2).trimmed().isEmpty())
          << "no text: " << licence.captured(1).toStdString();
      licenceTexts << licence.captured(1);
    }
  }
  ASSERT_TRUE(licenceOfFiles.contains(QStringLiteral("*")));
  for (const QString& licences : licenceOfFiles) {
    // A value like "MIT and ISC" stands for two licences, and each needs a text of its own.
    for (const QString& name : licences.split(QStringLiteral(" and ")))
      EXPECT_TRUE(licenceTexts.contains(name)) << "no text of " << name.toStdString();
  }

  // Each npm package the build takes icons from, under the licence it declares.
  QFile packageJson(QStringLiteral(ZR_SOURCE_DIR "/package.json"));
  ASSERT_TRUE(packageJson.open(QIODevice::ReadOnly));
  const QJsonObject dependencies = QJsonDocument::fromJson(packageJson.readAll())
                                       .object()
                                       .value(QStringLiteral("dependencies"))
                                       .toObject();
  // Broken JSON or a missing key also ends up as an empty object; without this check the loop
  // would check nothing and the test would pass.
  ASSERT_FALSE(dependencies.isEmpty());
  for (const QString& name : dependencies.keys()) {
    SCOPED_TRACE(name.toStdString());
    QFile own(QStringLiteral(ZR_SOURCE_DIR "/node_modules/") + name +
              QStringLiteral("/package.json"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    const QString declared =
        QJsonDocument::fromJson(own.readAll()).object().value(QStringLiteral("license")).toString();
    const QString pattern = QStringLiteral("node_modules/") + name + QStringLiteral("/*");
    // Must come before the lookups below, because operator[] on this map would add an empty entry
    // for a missing pattern.
    ASSERT_TRUE(licenceOfFiles.contains(pattern));
    // Compares whole names, so a declared "MIT" matches in "MIT and ISC" but not as a part of a
    // longer name.
    EXPECT_TRUE(licenceOfFiles[pattern].split(QStringLiteral(" and ")).contains(declared))
        << licenceOfFiles[pattern].toStdString() << " lacks " << declared.toStdString();
  }
}

TEST_F(PackageTest, CompletionIsFoundWhereBashCompletionLooksAndAsksTheInstalledProgram) {
  if (!QFileInfo::exists(QString::fromLatin1(testsupport::kBashCompletionScript)))
    GTEST_SKIP() << "no bash-completion: run scripts/setup";
  const QString tree = unpack();
  // The unpacked usr/bin comes first on the path, so the completion asks the program from the
  // package and not an installed one. The empty last word is a Tab pressed after "-m " with
  // nothing typed, so every model should be offered.
  const testsupport::TabOffer tab =
      testsupport::offerOnTab({.dataDirs = tree + QStringLiteral("/usr/share"),
                               .path = tree + QStringLiteral("/usr/bin:/usr/bin:/bin"),
                               .home = sandbox.makeDir(QStringLiteral("home")),
                               .workingDirectory = sandbox.path()},
                              {QStringLiteral("cutwell"), QStringLiteral("-m"), QString()});
  EXPECT_EQ(tab.exitCode, 0) << tab.err.toStdString();
  EXPECT_TRUE(tab.spec.contains(QRegularExpression(QStringLiteral("^complete -F \\S+ cutwell$"))))
      << tab.spec.toStdString();
  // A set, because the order in which the words are offered does not matter here.
  QSet<QString> models;
  for (const auto& [name, description] : processModels()) models << name;
  EXPECT_EQ(tab.words, models);
}

TEST_F(PackageTest, LintianFindsNoErrorAndNoWarning) {
  if (QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty())
    GTEST_SKIP() << "no lintian: run scripts/setup";
  // With "--fail-on error" a warning leaves the exit code at 0, so the output is searched for
  // lines starting with "W:" as well.
  const ProgramRun lintian = runProgram(QStringLiteral("lintian"),
                                        {QStringLiteral("--fail-on"), QStringLiteral("error"), deb},
                                        QProcessEnvironment::systemEnvironment(), {}, 600000);
  EXPECT_EQ(lintian.exitCode, 0) << lintian.out.toStdString() << lintian.err.toStdString();
  // Its notes (I:) are kept on purpose, as the README says why.
  EXPECT_FALSE(lintian.out.contains(
      QRegularExpression(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption)))
      << lintian.out.toStdString();
}

}  // namespace
