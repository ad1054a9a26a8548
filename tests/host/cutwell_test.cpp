// The built program, started as the user starts it (offscreen), watched
// through its window-state dump.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QThread>
#include <functional>

#include "tests/support/fake_rembg.h"
#include "tests/support/qt_printers.h"
#include "tests/support/sandbox.h"

namespace {

const QString kTitle = QStringLiteral("ZR - background remover");

// cutwell running with PATH set to `path` and its home in the sandbox.
class RunningCutwell {
 public:
  RunningCutwell(const testsupport::Sandbox& sandbox, const QString& path)
      : stateFile_(sandbox.path(QStringLiteral("window.json"))) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PATH"), path);
    env.insert(QStringLiteral("HOME"), sandbox.makeDir(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), sandbox.makeDir(QStringLiteral("home/.config")));
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral(ZR_CUTWELL),
                   {QStringLiteral("--dump-window-state-to"), stateFile_});
  }
  ~RunningCutwell() {
    process_.kill();
    process_.waitForFinished();
  }

  // The latest dump once it satisfies `wanted`, or the last one seen when
  // 15 seconds pass first.
  QJsonObject waitForState(const std::function<bool(const QJsonObject&)>& wanted) {
    QJsonObject state;
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
      QFile file(stateFile_);
      if (file.open(QIODevice::ReadOnly)) state = QJsonDocument::fromJson(file.readAll()).object();
      if (!state.isEmpty() && wanted(state)) break;
      QThread::msleep(50);
    }
    return state;
  }

  QByteArray output() {
    process_.waitForReadyRead(100);
    return process_.readAllStandardOutput();
  }

 private:
  QString stateFile_;
  QProcess process_;
};

QSize sizeOf(const QJsonValue& value) {
  return {value[QStringLiteral("width")].toInt(), value[QStringLiteral("height")].toInt()};
}

QString allTexts(const QJsonObject& state) {
  QStringList texts;
  for (const QJsonValue& text : state[QStringLiteral("texts")].toArray()) texts << text.toString();
  return texts.join(QLatin1Char('\n'));
}

// The program searches these before PATH; a tool there cannot be hidden.
bool toolInFixedFolders() {
  for (const char* folder : {"/usr/local/bin/", "/opt/homebrew/bin/"}) {
    for (const char* tool : {"exiftool", "rembg"}) {
      if (QFileInfo::exists(QString::fromLatin1(folder) + QString::fromLatin1(tool))) return true;
    }
  }
  return false;
}

TEST(CutwellTest, WithoutTheToolsShowsBothHintsAndLeavesTheWindowAlone) {
  if (toolInFixedFolders())
    GTEST_SKIP() << "exiftool or rembg in /usr/local/bin or /opt/homebrew/bin";
  testsupport::Sandbox sandbox;
  RunningCutwell cutwell(sandbox, sandbox.makeDir(QStringLiteral("empty")));
  const QJsonObject state = cutwell.waitForState(
      [](const QJsonObject& s) { return allTexts(s).contains(QStringLiteral("rembg")); });

  const QString texts = allTexts(state);
  EXPECT_TRUE(texts.contains(kTitle)) << texts.toStdString();
  const auto exifHint =
      texts.indexOf(QStringLiteral("Use 'brew install exiftool' to install Exiftool."));
  const auto rembgHint =
      texts.indexOf(QStringLiteral("Use 'pip install rembg[cli]' to install rembg,"));
  ASSERT_GE(exifHint, 0) << texts.toStdString();
  EXPECT_GT(rembgHint, exifHint) << texts.toStdString();

  QStringList links;
  for (const QJsonValue& link : state[QStringLiteral("links")].toArray()) {
    links << link[QStringLiteral("text")].toString();
    EXPECT_EQ(link[QStringLiteral("color")].toString(), QStringLiteral("#ffffeb3b"));
    EXPECT_TRUE(link[QStringLiteral("underline")].toBool());
  }
  EXPECT_EQ(links, (QStringList{QStringLiteral("https://exiftool.org"),
                                QStringLiteral("https://github.com/danielgatis/rembg")}));

  // The frame and title of the window resource, still resizable.
  EXPECT_EQ(state[QStringLiteral("title")].toString(), QStringLiteral("cutwell"));
  EXPECT_EQ(sizeOf(state[QStringLiteral("size")]), QSize(800, 600));
  EXPECT_NE(sizeOf(state[QStringLiteral("minimumSize")]),
            sizeOf(state[QStringLiteral("maximumSize")]));
  EXPECT_TRUE(state[QStringLiteral("maximizable")].toBool());
}

TEST(CutwellTest, WithTheToolsTheWindowIsTitledAndFixedAt700By560) {
  testsupport::Sandbox sandbox;
  testsupport::FakeRembg rembg(sandbox, QStringLiteral("tools"));
  RunningCutwell cutwell(sandbox, rembg.folder() + QStringLiteral(":/usr/bin"));
  const QJsonObject state = cutwell.waitForState([](const QJsonObject& s) {
    return s[QStringLiteral("title")].toString() == kTitle &&
           !s[QStringLiteral("maximizable")].toBool();
  });

  EXPECT_EQ(state[QStringLiteral("title")].toString(), kTitle);
  EXPECT_EQ(sizeOf(state[QStringLiteral("size")]), QSize(700, 560));
  EXPECT_EQ(sizeOf(state[QStringLiteral("minimumSize")]), QSize(700, 560));
  EXPECT_EQ(sizeOf(state[QStringLiteral("maximumSize")]), QSize(700, 560));
  EXPECT_FALSE(state[QStringLiteral("maximizable")].toBool());
  EXPECT_TRUE(state[QStringLiteral("visible")].toBool());
  EXPECT_FALSE(allTexts(state).contains(QStringLiteral("exiftool")))
      << allTexts(state).toStdString();
  // Every plug-in the engine binds found its native half.
  EXPECT_FALSE(cutwell.output().contains("Could not register plug-in"));
}

}  // namespace
