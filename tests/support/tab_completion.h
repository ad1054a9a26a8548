#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace testsupport {

// Where a real bash finds cutwell's completion and the program it asks.
struct TabContext {
  // The completion file to source; when empty, bash-completion finds it by
  // the command's name below `dataDirs` (XDG_DATA_DIRS), as on Tab.
  QString completionFile;
  QString dataDirs;
  // PATH, the home folder and the working folder of the shell.
  QString path;
  QString home;
  QString workingDirectory;
};

// What Tab offers: the shell's exit status, what `complete -p cutwell`
// printed, the words offered, and the shell's standard error.
struct TabOffer {
  int exitCode = -1;
  QString spec;
  QSet<QString> words;
  QString err;
};

// Runs /bin/bash with Debian's bash-completion loaded, loads cutwell's
// completion, and calls the function that `complete -p cutwell` names as
// bash calls it on Tab after `words` (the last one is the word being
// completed). `line` is the line as typed, when it is not the words joined by
// spaces: bash splits "--model=x" into "--model", "=", "x". Blocks.
TabOffer offerOnTab(const TabContext& context, const QStringList& words, const QString& line = {});

// bash-completion's main file; not there without the package bash-completion.
inline constexpr char kBashCompletionScript[] = "/usr/share/bash-completion/bash_completion";

}  // namespace testsupport
