# bash completion for cutwell: its options, the model names after -m/--model
# (asked from the program itself, so they are always its own), files and
# folders elsewhere. Installed as share/bash-completion/completions/cutwell.

_cutwell() {
  local cur prev words cword split
  _init_completion -s || return

  # After "--" every word is a path, even one that begins with "-".
  local i
  for ((i = 1; i < cword; i++)); do
    if [[ ${words[i]} == -- ]]; then
      _filedir
      return
    fi
  done

  case $prev in
    -m | --model)
      # "--list-models" prints "name: description" lines. The program asked
      # is the one being completed ($1), so a build tree's cutwell works too.
      local name description models=()
      while IFS=: read -r name description; do
        models+=("$name")
      done < <("$1" --list-models 2>/dev/null)
      COMPREPLY=($(compgen -W "${models[*]}" -- "$cur"))
      return
      ;;
    -j | --jobs)
      # A number: nothing to offer.
      return
      ;;
  esac
  $split && return

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '-m --model -j --jobs --per-photo --list-models -h --help --version' -- "$cur"))
    return
  fi
  _filedir
}
complete -F _cutwell cutwell
