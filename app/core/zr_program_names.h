#pragma once

#include <QString>

// The names under which the program keeps its files: its settings
// (<config folder>/<organisation>/<application>.ini) and its own folders
// (<runtime folder>/<organisation>/<application>/...). Chosen once, here.
namespace ZRProgramNames {

inline constexpr char kOrganization[] = "zr";
inline constexpr char kApplication[] = "cutwell";

// `base` followed by "/<organisation>/<application>". Path arithmetic only.
inline QString programFolderIn(const QString& base) {
  return base + QLatin1Char('/') + QLatin1String(kOrganization) + QLatin1Char('/') +
         QLatin1String(kApplication);
}

}  // namespace ZRProgramNames
