/*
 * Checks a source tree's quoted includes against a declared layering. checkLayers first works out
 * which layers each layer may use, then lists the files, finds each file's layer and looks up the
 * layer of every path it includes. Files and included paths go through the same layerOf, so both
 * are judged by one matching rule.
 */
#include "tests/support/include_layers.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

namespace testsupport {
namespace {

// The layer holding `path`: the one with the longest matching path, or null.
const Layer* layerOf(const QString& path, const std::vector<Layer>& layers) {
  const Layer* found = nullptr;
  qsizetype longest = -1;
  for (const Layer& layer : layers) {
    for (const QString& held : layer.paths) {
      // An entry ending in a slash holds everything below it, any other only that exact path. With
      // "a/" in one layer and "a/b.h" in another, "a/b.h" belongs to the second, the longer match;
      // on equal lengths the layer listed first wins.
      const bool holds = held.endsWith(QLatin1Char('/')) ? path.startsWith(held) : path == held;
      if (holds && held.size() > longest) {
        found = &layer;
        longest = held.size();
      }
    }
  }
  return found;
}

// Every layer `name` may use: itself and all it rests on, through and through.
QSet<QString> reachable(const QString& name, const QHash<QString, const Layer*>& byName) {
  QSet<QString> seen{name};
  QStringList next{name};
  while (!next.isEmpty()) {
    // Never null: the starting name comes from the layer list, and a name is queued only after the
    // check below has found it.
    const Layer* layer = byName.value(next.takeLast());
    for (const QString& below : layer->restsOn) {
      if (!byName.contains(below)) {
        throw std::invalid_argument("no layer named " + below.toStdString());
      }
      // Queuing a layer only once also ends the walk when layers rest on each other in a circle.
      if (!seen.contains(below)) {
        seen.insert(below);
        next << below;
      }
    }
  }
  return seen;
}

QStringList sourcesUnder(const QString& root, const std::vector<Layer>& layers) {
  // A set, because a folder and a file or subfolder inside it may both be listed, and each file
  // must be read and counted once.
  QSet<QString> files;
  for (const Layer& layer : layers) {
    for (const QString& held : layer.paths) {
      if (!held.endsWith(QLatin1Char('/'))) {
        // A listed file that does not exist is skipped without an error; it shows only as a
        // missing count in filesRead.
        if (QFile::exists(root + QLatin1Char('/') + held)) files.insert(held);
        continue;
      }
      // Cutting root.size() + 1 characters off a found path leaves the form layer paths use: with
      // root "/src", "/src/toolkit/a.h" becomes "toolkit/a.h".
      QDirIterator it(root + QLatin1Char('/') + held,
                      {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) files.insert(it.next().mid(root.size() + 1));
    }
  }
  QStringList sorted(files.begin(), files.end());
  sorted.sort();
  return sorted;
}

}  // namespace

LayerCheck checkLayers(const QString& root, const std::vector<Layer>& layers) {
  QHash<QString, const Layer*> byName;
  for (const Layer& layer : layers) byName.insert(layer.name, &layer);
  QHash<QString, QSet<QString>> allowed;
  // Done for all layers before any file is read, so an unknown name in restsOn throws even if its
  // layer holds no files.
  for (const Layer& layer : layers) allowed.insert(layer.name, reachable(layer.name, byName));

  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                          QRegularExpression::MultilineOption);
  LayerCheck check;
  for (const QString& file : sourcesUnder(root, layers)) {
    const Layer* from = layerOf(file, layers);
    if (!from) continue;
    ++check.filesRead[from->name];
    QFile source(root + QLatin1Char('/') + file);
    if (!source.open(QIODevice::ReadOnly))
      throw std::runtime_error("cannot read " + file.toStdString());
    const QString text = QString::fromUtf8(source.readAll());
    for (auto it = include.globalMatch(text); it.hasNext();) {
      const QString included = it.next().captured(1);
      // The included path is matched as written, from the tree's root and not from the including
      // file's folder; one that fits no layer gives null and is ignored.
      const Layer* to = layerOf(included, layers);
      if (to && !allowed.value(from->name).contains(to->name)) {
        check.reachingUp
            << QStringLiteral("%1 -> %2 (%3 -> %4)").arg(file, included, from->name, to->name);
      }
    }
  }
  return check;
}

}  // namespace testsupport
