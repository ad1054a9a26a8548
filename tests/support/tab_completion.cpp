/*
 * Runs a bash script that loads the completion, looks up its function and calls it with the COMP_
 * variables set as on Tab. The script prints the `complete -p` line first and then one candidate
 * per line, and offerOnTab splits that output back into the spec and the set of words.
 */
#include "tests/support/tab_completion.h"

#include "tests/support/run_program.h"

namespace testsupport {

namespace {

// Positional parameters: the words. Exits 10-12 when a step of the loading fails.
const QString kOfferScript = QStringLiteral(R"(
source "$BASH_COMPLETION_SCRIPT" || exit 10
if [[ -n $COMPLETION ]]; then
  source "$COMPLETION" || exit 11
else
  __load_completion cutwell || exit 11
fi
spec=$(complete -p cutwell) || exit 12
echo "$spec"
function=$(sed -n 's/.* -F \([^ ]*\) .*/\1/p' <<<"$spec")
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE=${TYPED_LINE:-$*}
COMP_POINT=${#COMP_LINE}
COMPREPLY=()
"$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
)");

}  // namespace

TabOffer offerOnTab(const TabContext& context, const QStringList& words, const QString& line) {
  QProcessEnvironment env;
  env.insert(QStringLiteral("PATH"), context.path);
  env.insert(QStringLiteral("HOME"), context.home);
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  env.insert(QStringLiteral("BASH_COMPLETION_SCRIPT"), QString::fromLatin1(kBashCompletionScript));
  env.insert(QStringLiteral("COMPLETION"), context.completionFile);
  // Without TYPED_LINE the script joins the words with spaces to make COMP_LINE.
  if (!line.isEmpty()) env.insert(QStringLiteral("TYPED_LINE"), line);
  if (!context.dataDirs.isEmpty()) env.insert(QStringLiteral("XDG_DATA_DIRS"), context.dataDirs);
  // The argument after the `-c` script becomes $0, so "bash" fills that place and `words` start at
  // $1.
  const ProgramRun bash =
      runProgram(QStringLiteral("/bin/bash"),
                 QStringList{QStringLiteral("--norc"), QStringLiteral("--noprofile"),
                             QStringLiteral("-c"), kOfferScript, QStringLiteral("bash")} +
                     words,
                 env, context.workingDirectory);
  // With no candidates printf still prints one empty line; skipping empty parts keeps it from
  // counting as an offered word.
  QStringList lines = bash.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  TabOffer offer{.exitCode = bash.exitCode, .spec = {}, .words = {}, .err = bash.err};
  if (!lines.isEmpty()) offer.spec = lines.takeFirst();
  offer.words = QSet<QString>(lines.begin(), lines.end());
  return offer;
}

}  // namespace testsupport
