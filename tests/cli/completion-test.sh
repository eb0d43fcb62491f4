#!/usr/bin/env bash
# Drives skemvar-cli's bash completion as bash-completion would load it, in
# a folder of sample files, and checks what each line completes to.
#
# usage: completion-test.sh COMPLETION_FILE
set -uo pipefail
loader=/usr/share/bash-completion/bash_completion
[ -r "$loader" ] || { echo "bash-completion is not installed ($loader)"; exit 77; }
completion=$(realpath "$1")
# shellcheck disable=SC1090
source "$loader"
source "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch a.mdb b.accdb c.json d.txt E.MDB
mkdir sub

failed=0 passed=0
# check EXPECTED WORD... : completes the command line WORD... (the last word
# being the one under the cursor, "" for a new one) and compares the sorted
# candidates with EXPECTED (space-separated).
check() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  local line="" previous="" word
  for word in "$@"; do
    if [[ -z $line ]]; then line=$word
    elif [[ $word == "=" || $previous == "=" ]]; then line+=$word
    else line+=" $word"
    fi
    previous=$word
  done
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _skemvar_cli skemvar-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ')
  got=${got% }
  if [[ $got == "$expected" ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: '$line': expected '$expected', got '$got'"
  fi
}

check "--help --version diff git-setup schema" skemvar-cli ""
check "diff" skemvar-cli d
check "--all-trees" skemvar-cli diff --a
check "--password --password-file" skemvar-cli schema --pass
check "--format" skemvar-cli diff --forma
check "--form-noise --format" skemvar-cli diff --fo
check "html json markdown text" skemvar-cli diff --format ""
check "json" skemvar-cli diff --format = j
check "json text" skemvar-cli schema --format ""
check "AllowZeroLength all" skemvar-cli diff --properties a
check "Type,RowSource Type,RowSourceType" skemvar-cli diff --properties Type,Row
check "Size,Type,Caption" skemvar-cli diff --properties Size,Type,Cap
check "Type,Size" skemvar-cli diff --properties = Type,Si
check "exact ignore" skemvar-cli diff --code-case ""
check "--code-case" skemvar-cli diff --cod
check "modules" skemvar-cli diff --objects mo
check "macros modules" skemvar-cli diff --objects m
check "queries,macros" skemvar-cli diff --objects queries,ma
check "queries,references queries,relationships queries,reports" skemvar-cli diff --objects queries,re
check "--objects" skemvar-cli diff --obj
check "all forms indexes links macros modules queries references relationships reports tables" skemvar-cli diff --objects ""
check "macros,forms" skemvar-cli diff --objects macros,f
check "indexes,links" skemvar-cli diff --objects indexes,l
# Databases, snapshots and folders to walk into; upper-case extensions too.
check "E.MDB a.mdb b.accdb c.json sub" skemvar-cli diff ""
check "E.MDB a.mdb b.accdb c.json sub" skemvar-cli diff --quiet a.mdb ""
check "E.MDB a.mdb b.accdb sub" skemvar-cli schema ""
check "E.MDB a.mdb b.accdb c.json d.txt sub" skemvar-cli diff --password-file ""
check "" skemvar-cli diff --source-password ""
# After "--" a word that starts with "-" is a file name, not an option.
check "" skemvar-cli diff -- --f
check "--all-trees" skemvar-cli diff a.mdb --all
check "git-setup" skemvar-cli gi
check "--global" skemvar-cli git-setup --g
check "--undo" skemvar-cli git-setup --local --u
check "--external" skemvar-cli git-setup --local --e
check "" skemvar-cli git-setup ""
check "--git" skemvar-cli schema --gi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
