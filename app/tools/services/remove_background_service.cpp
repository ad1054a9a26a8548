#include "app/tools/services/remove_background_service.h"

#include <QFileInfo>

#include "app/core/extensions/file_extension.h"
#include "app/tools/services/rembg_failure.h"
#include "app/tools/tool_command.h"
#include "app/tools/tool_lookup.h"

namespace {
#ifdef Q_OS_MACOS
const QString kHint = QStringLiteral(
    "https://github.com/danielgatis/rembg\n"
    "Use 'pip install \"rembg[cpu,cli]\"' to install rembg,\n"
    "or 'pip install rembg[gpu,cli]' to install rembg with CUDA support.");
#else
// Debian's and Ubuntu's Python refuses a plain pip install outside a virtual
// environment; pipx gives the command its own one and puts it in ~/.local/bin.
const QString kHint = QStringLiteral(
    "https://github.com/danielgatis/rembg\n"
    "Use 'pipx install \"rembg[cpu,cli]\"' to install rembg,\n"
    "or 'pipx install \"rembg[gpu,cli]\"' to install rembg with CUDA support.");
// A fresh Debian has no pipx: the hint begins with installing it.
const QString kPipxLine =
    QStringLiteral("pipx is not installed: use 'sudo apt install pipx' first.");
#endif

ToolFailure photoGone() {
  return {ToolFailureKind::inputMissing, QStringLiteral("the photo is no longer there")};
}

// The hint as it applies on this machine now.
QString installHint() {
#ifdef Q_OS_MACOS
  return kHint;
#else
  if (ToolLookup::find(QStringLiteral("pipx"),
                       QString::fromLatin1(ToolLookup::kStandardSearchPath)))
    return kHint;
  const qsizetype firstLineEnd = kHint.indexOf(QLatin1Char('\n'));
  return kHint.left(firstLineEnd + 1) + kPipxLine + kHint.mid(firstLineEnd);
#endif
}

// The hint looks around (for pipx) only when it is needed.
ToolResult<QString> withInstallHint(const ToolResult<QString>& found) {
  if (!found && found.failure().kind == ToolFailureKind::toolMissing)
    return ToolFailure{ToolFailureKind::toolMissing, installHint()};
  return found;
}

}  // namespace

RemoveBackgroundService& RemoveBackgroundService::instance() {
  thread_local RemoveBackgroundService service;
  return service;
}

ToolResult<QString> RemoveBackgroundService::lookUp() {
  return withInstallHint(ToolLookup::lookUp(present, executablePath, QStringLiteral("rembg"),
                                            QString::fromLatin1(ToolLookup::kStandardSearchPath),
                                            QString()));
}

ToolResult<QString> RemoveBackgroundService::find() {
  std::optional<bool> foundPresent;
  QString foundPath;
  return withInstallHint(ToolLookup::lookUp(foundPresent, foundPath, QStringLiteral("rembg"),
                                            QString::fromLatin1(ToolLookup::kStandardSearchPath),
                                            QString()));
}

bool RemoveBackgroundService::isPresent() {
  const ToolResult<QString> found = lookUp();
  // Found once but with no file there, the answer is a plain no.
  if (!found && !present) found.failure().raise();
  return found.ok();
}

ToolResult<toolkit::File> RemoveBackgroundService::cutOut(const toolkit::File& input,
                                                          const toolkit::Directory& outputDirectory,
                                                          const QString& model,
                                                          const QString& resultName,
                                                          const RembgThreads& threads) {
  if (!input.existsSync()) return photoGone();
  const ToolResult<QString> tool = lookUp();
  if (!tool) return tool.failure();
  const toolkit::File result =
      resultName.isEmpty() ? FileExtension::changeExtension(
                                 FileExtension::withParent(
                                     toolkit::File(FileExtension::getName(input)), outputDirectory),
                                 QStringLiteral("png"))
                           : FileExtension::withParent(toolkit::File(resultName), outputDirectory);
  try {
    outputDirectory.createRecursiveSync();
  } catch (const toolkit::FileSystemException& refusal) {
    return ToolFailure::refused(refusal);
  }
  return cutOutWith(tool, input, result, model, threads);
}

ToolResult<toolkit::File> RemoveBackgroundService::cutOutWith(const ToolResult<QString>& rembg,
                                                              const toolkit::File& input,
                                                              const toolkit::File& result,
                                                              const QString& model,
                                                              const RembgThreads& threads) {
  if (!input.existsSync()) return photoGone();
  if (!rembg) return rembg.failure();
  const QStringList command = {rembg.value(), QStringLiteral("i"),  QStringLiteral("-m"),
                               model,         input.absolutePath(), result.absolutePath()};
  ToolCommand::printProcessLine(command);
  const ToolResult<toolkit::ProcessOutcome> outcome =
      ToolCommand::outcomeOf(command, threads.environment());
  if (!outcome) return outcome.failure();
  if (outcome.value().exitCode != 0) {
    if (outcome.value().endedOnRequest) {
      return ToolFailure::of(QStringLiteral("rembg"), outcome.value());
    }
    return ToolFailure{ToolFailureKind::toolFailed, RembgFailure::reasonOf(outcome.value(), model)};
  }
  // An empty file is no cut-out (the job creates its work file empty).
  if (!result.existsSync() || QFileInfo(result.absolutePath()).size() == 0) {
    return ToolFailure{ToolFailureKind::toolFailed,
                       QStringLiteral("rembg exited with 0 but wrote no result")};
  }
  return result;
}

std::optional<toolkit::File> RemoveBackgroundService::doProcess(
    const toolkit::File& input, const toolkit::Directory& outputDirectory, const QString& model,
    const QString& resultName) {
  const ToolResult<toolkit::File> result = cutOut(input, outputDirectory, model, resultName);
  if (result) return result.value();
  // raise() throws for a missing tool, a refused folder or a failed start; for the other kinds it
  // returns, and the caller gets nullopt without the reason. Use cutOut where the reason matters.
  result.failure().raise();
  return std::nullopt;
}
