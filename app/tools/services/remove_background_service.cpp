#include "app/tools/services/remove_background_service.h"

#include "app/core/extensions/file_extension.h"
#include "app/tools/tool_command.h"
#include "app/tools/tool_lookup.h"

namespace {
#ifdef Q_OS_MACOS
const QString kHint = QStringLiteral(
    "https://github.com/danielgatis/rembg\n"
    "Use 'pip install rembg[cli]' to install rembg,\n"
    "or 'pip install rembg[gpu,cli]' to install rembg with CUDA support.");
#else
// Debian's and Ubuntu's Python refuses a plain pip install outside a virtual
// environment; pipx gives the command its own one and puts it in ~/.local/bin.
const QString kHint = QStringLiteral(
    "https://github.com/danielgatis/rembg\n"
    "Use 'pipx install \"rembg[cli]\"' to install rembg,\n"
    "or 'pipx install \"rembg[gpu,cli]\"' to install rembg with CUDA support.");
#endif
}  // namespace

RemoveBackgroundService& RemoveBackgroundService::instance() {
  thread_local RemoveBackgroundService service;
  return service;
}

bool RemoveBackgroundService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("rembg"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}

std::optional<toolkit::File> RemoveBackgroundService::doProcess(
    const toolkit::File& input, const toolkit::Directory& outputDirectory, const QString& model,
    const QString& resultName) {
  lastFailure.reset();
  if (!input.existsSync()) {
    lastFailure = ToolFailure{QStringLiteral("the photo is no longer there"), false};
    return std::nullopt;
  }
  const toolkit::File result =
      resultName.isEmpty() ? FileExtension::changeExtension(
                                 FileExtension::withParent(
                                     toolkit::File(FileExtension::getName(input)), outputDirectory),
                                 QStringLiteral("png"))
                           : FileExtension::withParent(toolkit::File(resultName), outputDirectory);
  if (!outputDirectory.existsSync()) outputDirectory.createRecursiveSync();

  const QStringList command = {executablePath, QStringLiteral("i"),  QStringLiteral("-m"),
                               model,          input.absolutePath(), result.absolutePath()};
  ToolCommand::printProcessLine(command);
  const toolkit::ProcessOutcome outcome = ToolCommand::run(command);
  if (outcome.exitCode != 0) {
    lastFailure = ToolFailure::of(QStringLiteral("rembg"), outcome);
    return std::nullopt;
  }
  if (!result.existsSync()) {
    lastFailure = ToolFailure{QStringLiteral("rembg exited with 0 but wrote no result"), false};
    return std::nullopt;
  }
  return result;
}
