// Entry point of every test executable: the toolkit's application object
// exists for the whole run, as it does in the program (offscreen: no display).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "toolkit/foundation/application.h"

namespace {

// Every model as if fetched by an earlier run, in a folder of this run's own,
// so that no test depends on (or writes to) the user's model folder. Tests of
// a model's first use point U2NET_HOME elsewhere.
void provideFetchedModels(const QTemporaryDir& folder) {
  for (const char* model : {"u2net", "u2netp", "u2net_human_seg", "u2net_cloth_seg", "silueta",
                            "isnet-general-use", "isnet-anime"}) {
    QFile file(folder.filePath(QString::fromLatin1(model) + QStringLiteral(".onnx")));
    // Not empty: an empty file is no model the tool would use.
    if (!file.open(QIODevice::WriteOnly) || file.write("model bytes") < 0) return;
  }
  qputenv("U2NET_HOME", QFile::encodeName(folder.path()));
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  toolkit::Application app(argc, argv);
  const QTemporaryDir models;
  provideFetchedModels(models);
  return RUN_ALL_TESTS();
}
