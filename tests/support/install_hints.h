#pragma once

#include <QString>

// The install hints as the failed-start screen and the command line show
// them on this platform: the tool's address, then how to install it here.
namespace testsupport {

#ifdef Q_OS_MACOS
inline const QString kExifInstallLine =
    QStringLiteral("Use 'brew install exiftool' to install Exiftool.");
inline const QString kRembgInstallLine =
    QStringLiteral("Use 'pip install \"rembg[cpu,cli]\"' to install rembg,");
inline const QString kRembgGpuLine =
    QStringLiteral("or 'pip install rembg[gpu,cli]' to install rembg with CUDA support.");
#else
inline const QString kExifInstallLine =
    QStringLiteral("Use 'sudo apt install libimage-exiftool-perl' to install Exiftool.");
inline const QString kRembgInstallLine =
    QStringLiteral("Use 'pipx install \"rembg[cpu,cli]\"' to install rembg,");
inline const QString kRembgGpuLine =
    QStringLiteral("or 'pipx install \"rembg[gpu,cli]\"' to install rembg with CUDA support.");
#endif

// A rembg installed without its inference runtime, and the command that mends it.
#ifdef Q_OS_MACOS
inline const QString kRembgLacksOnnxruntime = QStringLiteral(
    "rembg cannot run: onnxruntime is not installed (install it with: pip install "
    "\"rembg[cpu,cli]\")");
#else
inline const QString kRembgLacksOnnxruntime = QStringLiteral(
    "rembg cannot run: onnxruntime is not installed (install it with: pipx install --force "
    "\"rembg[cpu,cli]\")");
#endif

// A rembg installed without its command line (the "cli" extra), and its mend.
#ifdef Q_OS_MACOS
inline const QString kRembgLacksCommandLine = QStringLiteral(
    "rembg cannot run: its command line is not installed (install it with: pip install "
    "\"rembg[cpu,cli]\")");
#else
inline const QString kRembgLacksCommandLine = QStringLiteral(
    "rembg cannot run: its command line is not installed (install it with: pipx install --force "
    "\"rembg[cpu,cli]\")");
#endif

inline const QString kExifHint = QStringLiteral("https://exiftool.org\n") + kExifInstallLine;
inline const QString kRembgHint = QStringLiteral("https://github.com/danielgatis/rembg\n") +
                                  kRembgInstallLine + QStringLiteral("\n") + kRembgGpuLine;

// The same where pipx is not installed (a fresh Debian): it comes first.
#ifdef Q_OS_MACOS
inline const QString kRembgHintWithoutPipx = kRembgHint;
#else
inline const QString kRembgHintWithoutPipx =
    QStringLiteral(
        "https://github.com/danielgatis/rembg\n"
        "pipx is not installed: use 'sudo apt install pipx' first.\n") +
    kRembgInstallLine + QStringLiteral("\n") + kRembgGpuLine;
#endif

}  // namespace testsupport
