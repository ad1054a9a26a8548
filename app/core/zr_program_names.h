#pragma once

#include <QString>

// The names under which the program keeps its files: its settings, every one
// in one file (<config folder>/<organisation>/<application>.conf), and its own folders
// (<runtime folder>/<organisation>/<application>/...). Chosen once, here.
namespace ZRProgramNames {

inline constexpr char kOrganization[] = "zr";
inline constexpr char kApplication[] = "cutwell";
// The organisation an earlier version named its menus' settings file after
// (<config folder>/ZR/cutwell.conf); what it holds is moved into the one file.
inline constexpr char kFormerOrganization[] = "ZR";

// `base` followed by "/<organisation>/<application>". Path arithmetic only.
inline QString programFolderIn(const QString& base) {
  return base + QLatin1Char('/') + QLatin1String(kOrganization) + QLatin1Char('/') +
         QLatin1String(kApplication);
}

// The program's settings file below the configuration folder `base`.
inline QString settingsFileIn(const QString& base) {
  return programFolderIn(base) + QStringLiteral(".conf");
}

// Where an earlier version kept some of them.
inline QString formerSettingsFileIn(const QString& base) {
  return base + QLatin1Char('/') + QLatin1String(kFormerOrganization) + QLatin1Char('/') +
         QLatin1String(kApplication) + QStringLiteral(".conf");
}

}  // namespace ZRProgramNames
