/*
 * Holds the fixed table of segmentation models and answers whether a name is in it. The check
 * searches the same table that processModels() gives out, so a model added there is accepted at
 * once wherever isProcessModel() is asked.
 */
#include "app/src/batch/process_models.h"

#include <algorithm>

const std::vector<std::pair<QString, QString>>& processModels() {
  // Built on the first call, which C++ makes thread-safe; later calls return the same vector.
  static const std::vector<std::pair<QString, QString>> models = {
      {QStringLiteral("u2net"), QStringLiteral("A pre-trained model for general use cases.")},
      {QStringLiteral("u2netp"), QStringLiteral("A lightweight version of u2net model.")},
      {QStringLiteral("u2net_human_seg"),
       QStringLiteral("A pre-trained model for human segmentation.")},
      {QStringLiteral("u2net_cloth_seg"),
       QStringLiteral("A pre-trained model for Cloths Parsing from human portrait.")},
      {QStringLiteral("silueta"), QStringLiteral("Same as u2net but the size is reduced to 43Mb.")},
      {QStringLiteral("isnet-general-use"),
       QStringLiteral("A new pre-trained model for general use cases.")},
      {QStringLiteral("isnet-anime"),
       QStringLiteral("A high-accuracy segmentation for anime characters.")},
  };
  return models;
}

bool isProcessModel(const QString& name) {
  const auto& models = processModels();
  return std::any_of(models.begin(), models.end(),
                     [&](const auto& model) { return model.first == name; });
}
