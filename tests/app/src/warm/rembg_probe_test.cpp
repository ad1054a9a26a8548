// What the probe reads of an installed rembg: the keywords its `rembg i`
// cuts with and where it keeps its models, once per installed rembg, on the
// stand-in library with the real one's shape.
#include "app/src/warm/rembg_probe.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <thread>

#include "app/src/batch/batch_tools.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/install_hints.h"
#include "tests/support/python_rembg.h"
#include "tests/support/scoped_env.h"
#include "tests/support/tool_sandbox.h"

namespace {

using testsupport::PythonRembg;
using testsupport::ScopedEnvVar;
using testsupport::ToolSandbox;

// The facts of `rembg`, probed on a thread of the test's own (the probe
// may not be waited for on the main thread).
std::shared_ptr<const RembgFacts> factsOf(const QString& rembg) {
  std::shared_ptr<const RembgFacts> facts;
  std::thread([&] { facts = RembgProbe::shared().factsOf(rembg); }).join();
  return facts;
}

class RembgProbeTest : public testing::Test {
 protected:
  ToolSandbox sandbox;
  const ScopedEnvVar home{"HOME", QFile::encodeName(sandbox.makeDir(QStringLiteral("home")))};
  const ScopedEnvVar own{"U2NET_HOME", std::nullopt};
  const ScopedEnvVar rembgHome{"REMBG_HOME", std::nullopt};
  const ScopedEnvVar data{"XDG_DATA_HOME", std::nullopt};
  const ScopedEnvVar checksums{"MODEL_CHECKSUM_DISABLED", std::nullopt};
  const QString perModel = sandbox.path(QStringLiteral("home/.rembg/models/u2net/u2net.onnx"));
  const QString flat = sandbox.path(QStringLiteral("home/.u2net/u2net.onnx"));
};

TEST_F(RembgProbeTest, ReadsTheCommandsKeywordsAndTheModelsPlacesAsTheInstalledRembgHasThem) {
  struct Case {
    const char* name;
    const char* variable;  // set to a value for the stand-in library; null: none
    const char* value;
    QString whyNoKeywords;  // empty: keywords read
    QStringList files;      // empty: not known
    bool checked;
  };
  const Case cases[] = {
      {"the flat layout", nullptr, nullptr, {}, {flat}, true},
      {"the per-model layout", "FAKE_REMBG_LAYOUT", "models", {}, {perModel, flat}, false},
      {"no command line",
       "FAKE_REMBG_NO_CLI",
       "1",
       QStringLiteral("rembg i's options cannot be read: ModuleNotFoundError: No module named "
                      "'click'"),
       {flat},
       true},
      {"no onnxruntime",
       "FAKE_REMBG_NO_ONNXRUNTIME",
       "1",
       // The mend, as a photo's reason gives it, not rembg's last line.
       testsupport::kRembgLacksOnnxruntime,
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvVar fault(c.variable ? c.variable : "FAKE_REMBG_UNUSED",
                             QByteArray(c.value ? c.value : "1"));
    const PythonRembg rembg(
        sandbox, QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')));
    const std::shared_ptr<const RembgFacts> facts = factsOf(rembg.executable());
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->version, QStringLiteral("2.0.77"));
    EXPECT_EQ(facts->whyNoKeywords, c.whyNoKeywords);
    if (c.whyNoKeywords.isEmpty()) {
      const QJsonObject keywords = QJsonDocument::fromJson(facts->keywords).object();
      EXPECT_EQ(keywords.value(QLatin1String("bgcolor")), (QJsonArray{0, 0, 0, 0}));
      EXPECT_EQ(keywords.value(QLatin1String("alpha_matting")), QJsonValue(false));
      EXPECT_EQ(keywords.value(QLatin1String("alpha_matting_erode_size")), QJsonValue(10));
      for (const char* notOne : {"model", "extras", "input", "output"})
        EXPECT_FALSE(keywords.contains(QLatin1String(notOne))) << notOne;
    } else {
      EXPECT_TRUE(facts->keywords.isEmpty());
    }
    if (c.files.isEmpty()) {
      EXPECT_TRUE(facts->models.empty());
    } else {
      ASSERT_EQ(facts->models.count(QStringLiteral("isnet-anime")), 1u) << "each of our models";
      ASSERT_EQ(facts->models.count(QStringLiteral("u2net")), 1u);
      EXPECT_EQ(facts->models.at(QStringLiteral("u2net")),
                (ModelFiles::Places{.files = c.files, .checked = c.checked}));
    }
  }
}

TEST_F(RembgProbeTest, ARembgThatIsNoPythonScriptHasNoKeywordsAndTheWrittenRulesDecide) {
  const testsupport::FakeRembg rembg(sandbox, QStringLiteral("bin"));
  const std::shared_ptr<const RembgFacts> facts =
      factsOf(rembg.folder() + QStringLiteral("/rembg"));
  ASSERT_TRUE(facts);
  EXPECT_TRUE(facts->keywords.isEmpty());
  EXPECT_TRUE(facts->whyNoKeywords.contains(QStringLiteral("is not a Python script")))
      << facts->whyNoKeywords.toStdString();
  EXPECT_TRUE(facts->models.empty());
  EXPECT_EQ(RembgProbe::shared().placesOf(QStringLiteral("u2net"),
                                          rembg.folder() + QStringLiteral("/rembg")),
            ModelFiles::writtenPlaces(QStringLiteral("u2net")));
}

TEST_F(RembgProbeTest, TheAnswerIsKeptUntilTheCommandIsInstalledAgain) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  const std::shared_ptr<const RembgFacts> first = factsOf(rembg.executable());
  EXPECT_EQ(factsOf(rembg.executable()), first) << "probed once";
  // An upgrade writes the command again.
  QFile command(rembg.executable());
  ASSERT_TRUE(command.open(QIODevice::ReadWrite));
  ASSERT_TRUE(command.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                  QFileDevice::FileModificationTime));
  command.close();
  const std::shared_ptr<const RembgFacts> again = factsOf(rembg.executable());
  EXPECT_NE(again, first);
  EXPECT_EQ(again->keywords, first->keywords);
}

// The run decides on the main thread whether a model is there: by both
// layouts' rules at once, then as the installed rembg keeps its models. A
// flat-layout rembg does not look in the per-model folder.
TEST_F(RembgProbeTest, TheModelIsLookedForWhereTheInstalledRembgLooksOnceItHasSaid) {
  const ScopedEnvVar slow("FAKE_REMBG_IMPORT_SECONDS", "3");
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  sandbox.setPath({rembg.binFolder()});
  sandbox.writeFile(QStringLiteral("home/.rembg/models/u2net/u2net.onnx"), "model bytes");
  const BatchTools tools = BatchTools::perPhoto();

  const auto asked = std::chrono::steady_clock::now();
  EXPECT_TRUE(tools.modelFetched(QStringLiteral("u2net"), rembg.executable()))
      << "the written rules of both layouts";
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2)) << "no wait";
  ASSERT_TRUE(factsOf(rembg.executable()));
  EXPECT_FALSE(tools.modelFetched(QStringLiteral("u2net"), rembg.executable()))
      << "the installed rembg's rules";
}

}  // namespace
