// The folder the background tool keeps its model files in, as the tool itself
// chooses it, and whether a model's file is one it will not fetch again.
#include "app/src/batch/model_files.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::Sandbox;
using testsupport::ScopedEnvVar;

// Runs with the working folder inside a sandbox, so that the tool's relative
// folders have a place, and puts the old one back.
class WorkingFolder {
 public:
  explicit WorkingFolder(const QString& folder) : previous_(QDir::currentPath()) {
    QDir::setCurrent(folder);
  }
  ~WorkingFolder() { QDir::setCurrent(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  QString previous_;
};

TEST(ModelFilesTest, TheFolderIsTheOneTheToolComputes) {
  Sandbox sandbox;
  const QString home = sandbox.makeDir(QStringLiteral("home"));
  const QString work = sandbox.makeDir(QStringLiteral("work"));
  const QString data = sandbox.path(QStringLiteral("data"));
  const ScopedEnvVar homeVar{"HOME", QFile::encodeName(home)};
  const WorkingFolder inWork(work);
  const std::optional<QByteArray> unset;
  struct Case {
    const char* name;
    std::optional<QByteArray> own;   // U2NET_HOME
    std::optional<QByteArray> data;  // XDG_DATA_HOME
    QString folder;
  };
  const Case cases[] = {
      {"neither set", unset, unset, home + QStringLiteral("/.u2net")},
      {"its own folder", QFile::encodeName(data + QStringLiteral("/models")), unset,
       data + QStringLiteral("/models")},
      {"its own folder wins over the data folder", QByteArray("/elsewhere/m"),
       QFile::encodeName(data), QStringLiteral("/elsewhere/m")},
      // A set but empty variable counts: the files go to the working folder.
      {"its own folder set but empty", QByteArray(), QFile::encodeName(data), work},
      {"the data folder", unset, QFile::encodeName(data), data + QStringLiteral("/.u2net")},
      {"the data folder with a slash at its end", unset, QFile::encodeName(data + QLatin1Char('/')),
       data + QStringLiteral("/.u2net")},
      {"the data folder set but empty", unset, QByteArray(), work + QStringLiteral("/.u2net")},
      {"a relative folder", QByteArray("models/here"), unset,
       work + QStringLiteral("/models/here")},
      // Only a leading "~" is the home folder.
      {"a folder in the home folder", QByteArray("~/models"), unset,
       home + QStringLiteral("/models")},
      {"the home folder itself", QByteArray("~"), unset, home},
      {"the data folder is the home folder", unset, QByteArray("~"),
       home + QStringLiteral("/.u2net")},
      {"a \"~\" further on stays", QByteArray("a/~/m"), unset, work + QStringLiteral("/a/~/m")},
      {"another user's home folder", QByteArray("~root/m"), unset, QStringLiteral("/root/m")},
      {"a user nobody has", QByteArray("~no-such-user-zr/m"), unset,
       work + QStringLiteral("/~no-such-user-zr/m")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvVar own{"U2NET_HOME", c.own};
    const ScopedEnvVar dataVar{"XDG_DATA_HOME", c.data};
    EXPECT_EQ(ModelFiles::folder(), c.folder);
  }
}

// The tool checks a model file's checksum and fetches it again when that
// fails; an empty or unreadable name is no model it will use.
TEST(ModelFilesTest, OnlyAFileWithContentIsAFetchedModel) {
  Sandbox sandbox;
  const QString folder = sandbox.makeDir(QStringLiteral("models"));
  sandbox.writeFile(QStringLiteral("models/u2net.onnx"), "model bytes");
  sandbox.writeFile(QStringLiteral("models/silueta.onnx"));
  sandbox.makeDir(QStringLiteral("models/isnet-general-use.onnx"));
  struct Case {
    const char* model;
    bool fetched;
  };
  for (const Case c : {Case{"u2net", true}, Case{"silueta", false},
                       Case{"isnet-general-use", false}, Case{"u2netp", false}}) {
    EXPECT_EQ(ModelFiles::isFetched(QString::fromLatin1(c.model), folder), c.fetched) << c.model;
  }
}

// rembg 2.0.80 and later: "<root>/models/<model>/<model>.onnx". An empty
// U2NET_HOME or XDG_DATA_HOME is no choice there, an empty REMBG_HOME is.
TEST(ModelFilesTest, TheRootOfThePerModelLayoutIsTheOneTheToolComputes) {
  Sandbox sandbox;
  const QString home = sandbox.makeDir(QStringLiteral("home"));
  const QString work = sandbox.makeDir(QStringLiteral("work"));
  const ScopedEnvVar homeVar{"HOME", QFile::encodeName(home)};
  const WorkingFolder inWork(work);
  const std::optional<QByteArray> unset;
  struct Case {
    const char* name;
    std::optional<QByteArray> own;    // U2NET_HOME
    std::optional<QByteArray> rembg;  // REMBG_HOME
    std::optional<QByteArray> data;   // XDG_DATA_HOME
    QString root;
  };
  const Case cases[] = {
      {"none set", unset, unset, unset, home + QStringLiteral("/.rembg")},
      {"the old variable still wins", QByteArray("/old"), QByteArray("/new"), QByteArray("/d"),
       QStringLiteral("/old")},
      {"the old variable set but empty", QByteArray(), QByteArray("/new"), unset,
       QStringLiteral("/new")},
      {"its own folder wins over the data folder", unset, QByteArray("~/r"), QByteArray("/d"),
       home + QStringLiteral("/r")},
      {"its own folder set but empty", unset, QByteArray(), QByteArray("/d"), work},
      {"the data folder", unset, unset, QByteArray("/d"), QStringLiteral("/d/rembg")},
      {"the data folder set but empty", unset, unset, QByteArray(),
       home + QStringLiteral("/.rembg")},
      {"a relative folder", unset, QByteArray("here"), unset, work + QStringLiteral("/here")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvVar own{"U2NET_HOME", c.own};
    const ScopedEnvVar rembg{"REMBG_HOME", c.rembg};
    const ScopedEnvVar dataVar{"XDG_DATA_HOME", c.data};
    EXPECT_EQ(ModelFiles::root(), c.root);
  }
}

// Until the installed rembg has said which layout it keeps, a file in either
// counts; where the tool checks a file, an empty one is fetched again, and
// with checksums off it is used as it is.
TEST(ModelFilesTest, EitherLayoutsFileCountsAndAnEmptyOneOnlyWhereItIsNotChecked) {
  Sandbox sandbox;
  const QString home = sandbox.makeDir(QStringLiteral("home"));
  const ScopedEnvVar homeVar{"HOME", QFile::encodeName(home)};
  const ScopedEnvVar own{"U2NET_HOME", std::nullopt};
  const ScopedEnvVar rembg{"REMBG_HOME", std::nullopt};
  const ScopedEnvVar data{"XDG_DATA_HOME", std::nullopt};
  const QString perModel = QStringLiteral("home/.rembg/models/u2net/u2net.onnx");
  const QString flat = QStringLiteral("home/.u2net/u2net.onnx");
  struct Case {
    const char* name;
    QString file;  // relative to the sandbox; empty: none
    QByteArray bytes;
    bool checksumsOff;
    bool fetched;
  };
  const Case cases[] = {
      {"no file", {}, {}, false, false},
      {"the per-model layout's file", perModel, "model bytes", false, true},
      {"the flat layout's file", flat, "model bytes", false, true},
      {"an empty file", flat, {}, false, false},
      {"an empty file with checksums off", perModel, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox models;
    const ScopedEnvVar homeHere{"HOME", QFile::encodeName(models.makeDir(QStringLiteral("home")))};
    const ScopedEnvVar checksums{
        "MODEL_CHECKSUM_DISABLED",
        c.checksumsOff ? std::optional<QByteArray>(QByteArray()) : std::nullopt};
    if (!c.file.isEmpty()) models.writeFile(c.file, c.bytes);
    const ModelFiles::Places places = ModelFiles::writtenPlaces(QStringLiteral("u2net"));
    EXPECT_EQ(places.files, (QStringList{models.path(perModel), models.path(flat)}));
    EXPECT_EQ(ModelFiles::isFetched(places), c.fetched);
  }
  // The installed rembg's own answer: a file it does not check counts as it is.
  sandbox.writeFile(QStringLiteral("empty.onnx"));
  const QString empty = sandbox.path(QStringLiteral("empty.onnx"));
  EXPECT_TRUE(ModelFiles::isFetched({.files = {empty}, .checked = false}));
  EXPECT_FALSE(ModelFiles::isFetched({.files = {empty}, .checked = true}));
}

}  // namespace
