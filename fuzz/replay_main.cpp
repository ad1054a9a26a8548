// A plain driver for a fuzz target, so its corpus runs as an ordinary test
// without libFuzzer: every file under the folders (or the files) given is fed
// to LLVMFuzzerTestOneInput once, in name order. A broken property aborts,
// which fails the test; the file's name is printed before it runs.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  QStringList files;
  for (int i = 1; i < argc; ++i) {
    const QString given = QString::fromLocal8Bit(argv[i]);
    if (QFileInfo(given).isDir()) {
      QDirIterator it(given, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) files << it.next();
    } else {
      files << given;
    }
  }
  files.sort();
  if (files.isEmpty()) {
    std::fprintf(stderr, "no inputs to replay\n");
    return 1;
  }
  for (const QString& path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
      return 1;
    }
    const QByteArray bytes = file.readAll();
    std::fprintf(stderr, "%s\n", qPrintable(path));
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()));
  }
  std::fprintf(stderr, "%lld inputs replayed\n", static_cast<long long>(files.size()));
  return 0;
}
