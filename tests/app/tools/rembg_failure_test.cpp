#include "app/tools/services/rembg_failure.h"

#include <gtest/gtest.h>

#include "tests/support/install_hints.h"
#include "tests/support/qt_printers.h"

namespace {

// The last lines and messages are those the real rembg leaves (2.0.77 and
// 2.0.86 on Python 3.11), trimmed where they name a machine's paths.
const QString kUnreadable = QStringLiteral(
    "PIL.UnidentifiedImageError: cannot identify image file <_io.BytesIO object at "
    "0x7f3392b36840>");
const QString kNoNetwork = QStringLiteral(
    "requests.exceptions.ConnectionError: HTTPSConnectionPool(host='github.com', port=443): Max "
    "retries exceeded with url: /danielgatis/rembg/releases/download/v0.0.0/u2net.onnx");
const QString kNoBackend = QStringLiteral(
    "No onnxruntime backend found.\nPlease install rembg with CPU or GPU support:\n\n"
    "    pip install \"rembg[cpu]\"  # for CPU\n\n"
    "For more information, see: https://github.com/danielgatis/rembg#installation\n");

TEST(RembgFailureTest, CommonFailuresAreInPlainWordsWithTheToolsLastLineAfterThem) {
  const struct {
    const char* name;
    RembgFailure::Raw raw;
    QString reason;
  } cases[] = {
      {"an unreadable photo",
       {.lastLine = kUnreadable, .printed = {}},
       QStringLiteral("rembg cannot read this file as an image (") + kUnreadable + ')'},
      {"a model that cannot be fetched",
       {.lastLine = kNoNetwork, .printed = {}},
       QStringLiteral("rembg cannot download the model u2net (") + kNoNetwork + ')'},
      {"an HTTP error while fetching",
       {.lastLine = QStringLiteral("requests.exceptions.HTTPError: 404 Client Error: Not Found"),
        .printed = {}},
       QStringLiteral("rembg cannot download the model u2net (requests.exceptions.HTTPError: 404 "
                      "Client Error: Not Found)")},
      {"Python out of memory",
       {.lastLine = QStringLiteral("MemoryError"), .printed = {}},
       QStringLiteral("rembg ran out of memory (MemoryError)")},
      {"numpy out of memory",
       {.lastLine = QStringLiteral("numpy.core._exceptions._ArrayMemoryError: Unable to allocate "
                                   "3.00 GiB for an array"),
        .printed = {}},
       QStringLiteral("rembg ran out of memory (numpy.core._exceptions._ArrayMemoryError: Unable "
                      "to allocate 3.00 GiB for an array)")},
      {"onnxruntime out of memory",
       {.lastLine = QStringLiteral("onnxruntime.capi.onnxruntime_pybind11_state.RuntimeException: "
                                   "[ONNXRuntimeError] : 6 : RUNTIME_EXCEPTION : Failed to "
                                   "allocate memory for requested buffer of size 1073741824"),
        .printed = {}},
       QStringLiteral("rembg ran out of memory (onnxruntime.capi.onnxruntime_pybind11_state."
                      "RuntimeException: [ONNXRuntimeError] : 6 : RUNTIME_EXCEPTION : Failed to "
                      "allocate memory for requested buffer of size 1073741824)")},
      {"no onnxruntime, from 2.0.71: its message, not its last line",
       {.lastLine = QStringLiteral(
            "For more information, see: https://github.com/danielgatis/rembg#installation"),
        .printed = kNoBackend},
       testsupport::kRembgLacksOnnxruntime},
      {"no onnxruntime, up to 2.0.70",
       {.lastLine = QStringLiteral("ModuleNotFoundError: No module named 'onnxruntime'"),
        .printed = {}},
       testsupport::kRembgLacksOnnxruntime},
      {"anything else",
       {.lastLine = QStringLiteral("ValueError: No session class found for model 'u3net'"),
        .printed = {}},
       QStringLiteral("rembg failed: ValueError: No session class found for model 'u3net'")},
      {"nothing said",
       {.lastLine = {}, .printed = QStringLiteral("progress 50%\n")},
       QStringLiteral("rembg failed")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        RembgFailure::reasonOf(c.raw, QStringLiteral("u2net"), QStringLiteral("rembg failed")),
        c.reason);
  }
}

TEST(RembgFailureTest, ACommandsOutcomeReadsAsAWorkersFailure) {
  const QString traceback =
      QStringLiteral(
          "Traceback (most recent call last):\n"
          "  File \"/venv/lib/python3.11/site-packages/PIL/Image.py\", line 3715, in open\n"
          "    raise UnidentifiedImageError(msg)\n") +
      kUnreadable + QStringLiteral("\n\n");
  const struct {
    const char* name;
    toolkit::ProcessOutcome outcome;
    QString reason;
  } cases[] = {
      {"a traceback",
       {.exitCode = 1, .standardOutput = {}, .standardError = traceback},
       QStringLiteral("rembg cannot read this file as an image (") + kUnreadable + ')'},
      {"no onnxruntime, on standard output",
       {.exitCode = 1, .standardOutput = kNoBackend, .standardError = {}},
       testsupport::kRembgLacksOnnxruntime},
      // rembg 2.0.86 installed with the "cpu" extra only, word for word.
      {"no command line, on standard output",
       {.exitCode = 1,
        .standardOutput = QStringLiteral(
            "The CLI dependencies are not installed.\n"
            "Please install rembg with CLI support:\n\n"
            "    pip install \"rembg[cpu,cli]\"  # for CPU\n"
            "    pip install \"rembg[gpu,cli]\"  # for NVIDIA/CUDA GPU\n\n"
            "For more information, see: https://github.com/danielgatis/rembg#installation\n"),
        .standardError = {}},
       testsupport::kRembgLacksCommandLine},
      {"another failure",
       {.exitCode = 2, .standardOutput = {}, .standardError = QStringLiteral("bad photo\n")},
       QStringLiteral("rembg failed: bad photo")},
      {"a failure without a word", {.exitCode = 3}, QStringLiteral("rembg exited with 3")},
      {"a crash",
       {.exitCode = -1, .standardOutput = {}, .standardError = QStringLiteral("segfault\n")},
       QStringLiteral("rembg crashed: segfault")},
      {"a crash out of memory",
       {.exitCode = -1, .standardOutput = {}, .standardError = QStringLiteral("std::bad_alloc\n")},
       QStringLiteral("rembg ran out of memory (std::bad_alloc)")},
      {"a silent crash", {.exitCode = -1}, QStringLiteral("rembg crashed")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RembgFailure::reasonOf(c.outcome, QStringLiteral("u2net")), c.reason);
  }
}

}  // namespace
