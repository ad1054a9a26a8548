#include "app/tools/services/remove_background_service.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_context.h"
#include "tests/support/install_hints.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/foundation/child_process.h"
#include "toolkit/foundation/file_system_exception.h"

namespace {

using testsupport::FakeRembg;
using testsupport::inFreshContext;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::Directory;
using toolkit::File;

using testsupport::kRembgHint;
using testsupport::kRembgLacksOnnxruntime;

class RemoveBackgroundServiceTest : public testing::Test {
 protected:
  // Runs the cut-out in a fresh context, as a worker does: the tool is looked
  // up there first. Its result file, or nothing after a failure.
  std::optional<File> process(const QString& source, const QString& outputFolder,
                              const QString& model = QStringLiteral("u2net")) {
    // The context covers only the call itself. The result is carried out of it by value and
    // examined afterwards.
    const ToolResult<File> result = inFreshContext([&] {
      return RemoveBackgroundService::instance().cutOut(File(source), Directory(outputFolder),
                                                        model);
    });
    // The kind and reason of a failure are dropped here. Tests that need them call cutOut
    // directly.
    if (!result) return std::nullopt;
    return result.value();
  }

  // Gives each test its own folders. PATH is not set up here, so a test names its folder through
  // setPath before it starts the lookup.
  ToolSandbox sandbox;
};

TEST_F(RemoveBackgroundServiceTest, RunsTheToolWithTheModelAndWritesBesideTheSource) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin")});
  const QString source = sandbox.writeFile(QStringLiteral("photos/cat.jpeg"), "jpeg");
  // This folder does not exist yet; the service has to create it before the tool can write there.
  const QString output = sandbox.path(QStringLiteral("photos/u2net"));

  // Capturing starts just before the run and is taken right after it, so the comparison below sees
  // only what the service printed.
  StdoutCapture capture;
  const auto result = process(source, output);
  const QByteArray printed = capture.take();

  const QString expected = output + QStringLiteral("/cat.png");
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->path(), expected);
  EXPECT_TRUE(QFileInfo(expected).isFile());
  // An ASSERT, because the next check reads the first call, which must exist.
  ASSERT_EQ(rembg.calls().size(), 1);
  // The recorded arguments leave out the program itself: the command i, the model after -m, then
  // the source and the full path of the result.
  EXPECT_EQ(rembg.calls().first(), QStringList({QStringLiteral("i"), QStringLiteral("-m"),
                                                QStringLiteral("u2net"), source, expected}));
  // The printed line joins the executable and its arguments with single blanks, without quotes. It
  // is a log for people, and the argument list above is what the tool really receives.
  EXPECT_EQ(printed, "[PROCESS] " + rembg.executable().toUtf8() + " i -m u2net " + source.toUtf8() +
                         " " + expected.toUtf8() + "\n");
}

TEST_F(RemoveBackgroundServiceTest, ResultNameReplacesOnlyTheLastExtension) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin")});
  // A folder apart from the sources matters for "already.png": its result has the same name, and
  // beside the source it would overwrite it.
  const QString output = sandbox.path(QStringLiteral("out"));
  // Only what follows the last dot is replaced, so "archive.tar.gz" becomes "archive.tar.png". A
  // name without a dot gets the extension appended. In ".hidden" the leading dot counts as the
  // last one, which leaves an empty base name and gives ".png".
  const struct {
    const char* source;
    const char* result;
  } cases[] = {{"photo.JPG", "photo.png"},
               {"archive.tar.gz", "archive.tar.png"},
               {"README", "README.png"},
               {"already.png", "already.png"},
               {".hidden", ".png"}};
  for (const auto& c : cases) {
    const QString source = sandbox.writeFile(QString::fromUtf8(c.source), "original");
    const auto result = process(source, output);
    ASSERT_TRUE(result.has_value()) << c.source;
    EXPECT_EQ(result->path(), output + QLatin1Char('/') + QString::fromUtf8(c.result)) << c.source;
    // The source is read back from disk, since a correct result path alone would not show that the
    // photo was left as it was.
    QFile original(source);
    original.open(QIODevice::ReadOnly);
    EXPECT_EQ(original.readAll(), "original") << "the source must stay untouched: " << c.source;
  }
}

TEST_F(RemoveBackgroundServiceTest, MissingSourceCreatesPrintsAndRunsNothing) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin")});
  // Neither this folder nor its parent is created by the test, so finding it afterwards would mean
  // that the service made it before it looked for the photo.
  const QString output = sandbox.path(QStringLiteral("photos/u2net"));

  StdoutCapture capture;
  const auto result = process(sandbox.path(QStringLiteral("photos/gone.jpg")), output);
  // The tool is installed and would work, so the empty output and the empty call list show that a
  // missing photo stops the run before the command is logged or started.
  EXPECT_EQ(capture.take(), QByteArray());
  EXPECT_FALSE(result.has_value());
  EXPECT_FALSE(QFileInfo::exists(output));
  EXPECT_TRUE(rembg.calls().isEmpty());
}

TEST_F(RemoveBackgroundServiceTest, FailingToolGivesNothingAndKeepsTheFolder) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.exitCode = 1, .writesResult = false});
  sandbox.setPath({QStringLiteral("bin")});
  const QString source = sandbox.writeFile(QStringLiteral("photos/cat.jpg"), "jpeg");
  // Several levels are missing here, so the service must create the whole chain and not just the
  // last folder.
  const QString output = sandbox.path(QStringLiteral("photos/deep/er/u2net"));

  EXPECT_FALSE(process(source, output).has_value());
  // The folder is made before the tool runs and is not cleaned up when the tool fails.
  EXPECT_TRUE(QFileInfo(output).isDir());
  // Exactly one call: a failing tool is not tried a second time.
  EXPECT_EQ(rembg.calls().size(), 1);
}

// Names a desktop may hand us. Each must reach the tool as one argument, byte
// for byte, and nothing may ever be interpreted by a shell.
TEST_F(RemoveBackgroundServiceTest, HostileNamesReachTheToolUnchanged) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin")});
  const QString names[] = {
      QStringLiteral("with blanks  twice.jpg"),
      QStringLiteral("quote's \"double\".jpg"),
      QStringLiteral("$(touch pwned).jpg"),
      QStringLiteral("`touch pwned`.jpg"),
      QStringLiteral("-rf.jpg"),
      QStringLiteral("semi;colon|pipe&amp.jpg"),
      QStringLiteral("Ćévaĺ 写真 ☀.jpg"),
      QStringLiteral("star*?[x].jpg"),
  };
  for (const QString& name : names) {
    // The names always follow a folder, so "-rf.jpg" reaches the tool as the end of a path and
    // cannot be read as an option.
    const QString source = sandbox.writeFile(QStringLiteral("in/") + name, "jpeg");
    // The model name is both an argument and the name of the output folder, so its blanks and its
    // $(...) are tested in both roles.
    const QString model = QStringLiteral("model with $(blank)");
    const QString output = sandbox.path(QStringLiteral("in/") + model);
    const auto result = process(source, output, model);
    ASSERT_TRUE(result.has_value()) << name.toStdString();
    EXPECT_TRUE(QFileInfo(result->path()).isFile()) << name.toStdString();
  }
  const auto calls = rembg.calls();
  // One call for each name. Together with the size check below, this shows that no name was split
  // into several arguments or dropped.
  ASSERT_EQ(calls.size(), std::size(names));
  QStringList seenSources;
  for (const QStringList& argv : calls) {
    // The five are i, -m, the model, the source and the result. Checking the size first keeps the
    // indexes 2 and 3 below in range.
    ASSERT_EQ(argv.size(), 5);
    EXPECT_EQ(argv[2], QStringLiteral("model with $(blank)"));
    seenSources << QFileInfo(argv[3]).fileName();
  }
  for (const QString& name : names) EXPECT_TRUE(seenSources.contains(name)) << name.toStdString();
  // Had a shell run one of the names with "touch pwned", the file would appear in its working
  // directory. Both the sandbox and the directory of the test process are checked for it.
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("pwned"))));
  EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("pwned"))));
}

// Each way the cut-out can fail is a value of its kind; the throwing form
// answers nothing or raises by that kind.
TEST_F(RemoveBackgroundServiceTest, EachFailureHasItsKindAndTheThrowingFormFollowsIt) {
  enum class Thin { file, nothing, missingTool, cannotStart, fileSystem };
  struct Case {
    const char* name;
    std::optional<FakeRembg::Options> rembg;  // none: not installed
    bool brokenTool;                          // installed, but it cannot start
    bool photoThere;
    bool blockFolder;  // a file where the output folder goes
    std::optional<ToolFailureKind> kind;
    QString reason;
    Thin thin;
  };
  const Case cases[] = {
      {"done", FakeRembg::Options{}, false, true, false, std::nullopt, QString(), Thin::file},
      {"the photo is gone", FakeRembg::Options{}, false, false, false,
       ToolFailureKind::inputMissing, QStringLiteral("the photo is no longer there"),
       Thin::nothing},
      {"not installed", std::nullopt, false, true, false, ToolFailureKind::toolMissing,
       testsupport::kRembgHintWithoutPipx, Thin::missingTool},
      {"cannot start", std::nullopt, true, true, false, ToolFailureKind::couldNotStart,
       QStringLiteral("Cannot start "), Thin::cannotStart},
      {"the folder cannot be made", FakeRembg::Options{}, false, true, true,
       ToolFailureKind::fileSystemRefused, QStringLiteral("Cannot create directory"),
       Thin::fileSystem},
      {"the tool fails", FakeRembg::Options{.exitCode = 2, .errorMessage = "bad photo"}, false,
       true, false, ToolFailureKind::toolFailed, QStringLiteral("rembg failed: bad photo"),
       Thin::nothing},
      {"the tool writes nothing", FakeRembg::Options{.writesResult = false}, false, true, false,
       ToolFailureKind::toolFailed, QStringLiteral("rembg exited with 0 but wrote no result"),
       Thin::nothing},
      {"no onnxruntime, as rembg from 2.0.71 says it",
       FakeRembg::Options{.exitCode = 1,
                          .writesResult = false,
                          .outputMessage = "No onnxruntime backend found.\nPlease install rembg "
                                           "with CPU or GPU support:\n    pip install "
                                           "\"rembg[cpu]\""},
       false, true, false, ToolFailureKind::toolFailed, kRembgLacksOnnxruntime, Thin::nothing},
      {"no onnxruntime, as rembg up to 2.0.70 fails",
       FakeRembg::Options{.exitCode = 1,
                          .writesResult = false,
                          .errorMessage = "  File \"rembg/sessions/base.py\", line 5, in "
                                          "<module>\nModuleNotFoundError: No module named "
                                          "'onnxruntime'"},
       false, true, false, ToolFailureKind::toolFailed, kRembgLacksOnnxruntime, Thin::nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolSandbox local;
    std::optional<FakeRembg> rembg;
    if (c.rembg) rembg.emplace(local, QStringLiteral("bin"), *c.rembg);
    if (c.brokenTool) local.writeExecutable(QStringLiteral("bin/rembg"), "#!/nonexistent/python\n");
    local.setPath({QStringLiteral("bin")});
    const QString source = c.photoThere ? local.writeFile(QStringLiteral("photos/cat.jpg"), "jpeg")
                                        : local.path(QStringLiteral("photos/cat.jpg"));
    if (c.blockFolder) local.writeFile(QStringLiteral("photos/u2net"), "not a folder");
    const QString folder = local.path(QStringLiteral("photos/u2net"));
    StdoutCapture console;

    const ToolResult<File> result = inFreshContext([&] {
      return RemoveBackgroundService::instance().cutOut(File(source), Directory(folder),
                                                        QStringLiteral("u2net"));
    });
    EXPECT_EQ(result.ok(), !c.kind.has_value())
        << (result ? std::string() : result.failure().reason.toStdString());
    if (result) {
      EXPECT_EQ(result.value().path(), folder + QStringLiteral("/cat.png"));
    } else if (c.kind) {
      EXPECT_EQ(result.failure().kind, *c.kind);
      EXPECT_TRUE(result.failure().reason.startsWith(c.reason))
          << result.failure().reason.toStdString();
      EXPECT_EQ(result.failure().path,
                c.kind == ToolFailureKind::fileSystemRefused ? folder : QString());
    }

    const auto thin = [&] {
      return inFreshContext([&] {
        return RemoveBackgroundService::instance().doProcess(File(source), Directory(folder),
                                                             QStringLiteral("u2net"));
      });
    };
    switch (c.thin) {
      case Thin::file:
        EXPECT_EQ(thin(), std::optional<File>(File(folder + QStringLiteral("/cat.png"))));
        break;
      case Thin::nothing:
        EXPECT_EQ(thin(), std::nullopt);
        break;
      case Thin::missingTool:
        EXPECT_THROW(thin(), LocalServiceNotPresentException);
        break;
      case Thin::cannotStart:
        EXPECT_THROW(thin(), toolkit::ProcessException);
        break;
      case Thin::fileSystem:
        EXPECT_THROW(thin(), toolkit::FileSystemException);
        break;
    }
  }
}

TEST_F(RemoveBackgroundServiceTest, PresenceLooksInTheStandardFoldersBeforePath) {
  // Both copies would work, so the path read back at the end shows which one the search reached
  // first.
  FakeRembg onPath(sandbox, QStringLiteral("bin"));
  FakeRembg standard(sandbox, QStringLiteral("root/opt/homebrew/bin"));
  sandbox.setPath({QStringLiteral("bin")});
  inFreshContext([&] {
    RemoveBackgroundService& service = RemoveBackgroundService::instance();
    // A new instance knows nothing before the first check: asking for it does not start a lookup
    // by itself.
    EXPECT_EQ(service.present, std::nullopt);
    EXPECT_EQ(service.executablePath, QString());
    EXPECT_TRUE(service.isPresent());
    EXPECT_EQ(service.present, std::optional<bool>(true));
    EXPECT_EQ(service.executablePath, standard.executable());
  });
}

#ifndef Q_OS_MACOS
// pipx puts rembg in ~/.local/bin, which a desktop login's PATH often lacks.
TEST_F(RemoveBackgroundServiceTest, OnLinuxTheUsersOwnCommandFolderIsSearchedToo) {
  // The home path is absolute and brings its own leading slash. A home of /home/user therefore
  // gives root/home/user/.local/bin, which is where the re-rooted system looks for the user's
  // folder.
  FakeRembg pipx(sandbox,
                 QStringLiteral("root") + QDir::homePath() + QStringLiteral("/.local/bin"));
  // No rembg is installed in this folder, so a hit can only come from the user's own command
  // folder.
  sandbox.setPath({QStringLiteral("bin")});
  inFreshContext([&] {
    RemoveBackgroundService& service = RemoveBackgroundService::instance();
    EXPECT_TRUE(service.isPresent());
    EXPECT_EQ(service.executablePath, pipx.executable());
  });
}
#endif

TEST_F(RemoveBackgroundServiceTest, MissingToolRaisesTheHintUntilItIsInstalled) {
  // Without pipx (a fresh Debian) the hint begins with installing it.
  const struct {
    const char* name;
    bool pipx;
    QString hint;
  } cases[] = {{"pipx there", true, kRembgHint},
               {"no pipx", false, testsupport::kRembgHintWithoutPipx}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ToolSandbox local;
    local.setPath({QStringLiteral("bin")});
    if (c.pipx) local.writeExecutable(QStringLiteral("bin/pipx"), "#!/bin/sh\nexit 0\n");
    inFreshContext([&] {
      RemoveBackgroundService& service = RemoveBackgroundService::instance();
      try {
        service.isPresent();
        ADD_FAILURE() << "a missing rembg must raise";
      } catch (const LocalServiceNotPresentException& missing) {
        EXPECT_EQ(missing.message, c.hint);
      }
      EXPECT_EQ(service.present, std::nullopt);
      EXPECT_EQ(service.executablePath, QString());
      EXPECT_EQ(service.lookUp().failure().reason, c.hint);

      // Installed after the failed check: the next check finds it.
      FakeRembg installed(local, QStringLiteral("bin"));
      EXPECT_TRUE(service.isPresent());

      // Removed after a successful check: this instance keeps its answer.
      QFile::remove(installed.executable());
      EXPECT_TRUE(service.isPresent());
    });
  }
}

TEST_F(RemoveBackgroundServiceTest, EachContextChecksAgain) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin")});
  // This success is cached on an instance that belongs to the first context alone.
  inFreshContext([] { EXPECT_TRUE(RemoveBackgroundService::instance().isPresent()); });
  QFile::remove(rembg.executable());
  // With the tool removed, the second context must raise instead of reusing the earlier answer,
  // and the exception must come through inFreshContext to the caller.
  EXPECT_THROW(inFreshContext([] { RemoveBackgroundService::instance().isPresent(); }),
               LocalServiceNotPresentException);
}

}  // namespace
