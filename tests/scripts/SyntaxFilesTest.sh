#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The editors' syntax files for tests, each checked by its editor's own tool:
#   SyntaxFilesTest.sh TOOL SYNTAX_DIR FIXTURE EXAMPLE...
# TOOL is kate (the KSyntaxHighlighting engine's kate-syntax-highlighter), gtksourceview (the .lang
# schema), gtksourceview-engine (GtkSourceView itself, through Python), vim (vim -es) or nano. Each
# check that sees the highlighting wants as errors exactly the lines of FIXTURE that hold the word
# FAULTY, and no line of the EXAMPLEs. TOOL parser, with the program in place of SYNTAX_DIR, holds
# the fixture to what the program refuses. A missing tool skips its check (status 77) and says so.
set -uo pipefail
tool=$1 syntax=$2 fixture=$3
shift 3
examples=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

need() {
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "SKIP: $1 is not installed (Debian package $2; scripts/setup.sh installs it)"
        exit 77
    fi
}

# The numbers of the lines of FILE that hold FAULTY, one a line.
faulty_lines() {
    grep -n FAULTY "$1" | cut -d: -f1
}

# compare FILE FLAGGED [SEEN]: the lines the highlighter flagged are those that should be, or
# only those it can see when SEEN is "without-context".
compare() {
    local file=$1 flagged=$2 expected
    if [ "${3:-}" = without-context ]; then
        expected=$(grep -n FAULTY "$file" | grep -v 'FAULTY(context)' | cut -d: -f1)
    else
        expected=$(faulty_lines "$file")
    fi
    if [ "$flagged" != "$expected" ]; then
        fail "$(basename "$file"): lines marked as errors: [$(echo $flagged)], expected: [$(echo $expected)]"
    fi
}

case $tool in
kate)
    need xmllint libxml2-utils
    need kate-syntax-highlighter libkf5syntaxhighlighting-tools
    # No Debian package ships the KSyntaxHighlighting schema (language.xsd): the definition is
    # checked for well-formedness here and by the engine itself loading it below.
    xmllint --noout "$syntax/kvil.xml" || fail "kvil.xml is not well-formed XML"
    mkdir -p "$work/data/org.kde.syntax-highlighting/syntax"
    cp "$syntax/kvil.xml" "$work/data/org.kde.syntax-highlighting/syntax/"
    export XDG_DATA_DIRS=$work/data XDG_DATA_HOME=$work/data
    kate-syntax-highlighter --list 2>/dev/null | grep -qx Kvil || fail "the engine does not load kvil.xml"
    for file in "$fixture" "${examples[@]}"; do
        # One line of HTML per line of the file; the theme draws the error style underlined.
        kate-syntax-highlighter -s Kvil -t "Breeze Light" "$file" >"$work/out.html" 2>"$work/err" ||
            fail "kate-syntax-highlighter failed on $file"
        [ -s "$work/err" ] && fail "the engine complains about kvil.xml over $file: $(cat "$work/err")"
        flagged=$(sed -n '/<pre>/,/<\/pre>/p' "$work/out.html" | sed 1d |
            grep -n 'text-decoration:underline' | cut -d: -f1)
        compare "$file" "$flagged"
    done
    ;;
gtksourceview)
    need xmllint libxml2-utils
    schema=
    for version in 4 5 3.0; do
        candidate=/usr/share/gtksourceview-$version/language-specs/language2.rng
        [ -f "$candidate" ] && schema=$candidate && break
    done
    if [ -z "$schema" ]; then
        echo "SKIP: no language2.rng (Debian package libgtksourceview-4-common; scripts/setup.sh installs it)"
        exit 77
    fi
    xmllint --noout --relaxng "$schema" "$syntax/kvil.lang" 2>"$work/err" ||
        fail "kvil.lang does not follow $schema: $(cat "$work/err")"
    ;;
gtksourceview-engine)
    # Debian's own Python, where the GObject bindings live.
    python=/usr/bin/python3
    if ! "$python" -c "import gi; gi.require_version('GtkSource', '4')" 2>/dev/null; then
        echo "SKIP: GtkSourceView 4 is not reachable from $python (Debian packages python3-gi and" \
            "gir1.2-gtksource-4, left out of scripts/setup.sh for their size: they bring GTK)"
        exit 77
    fi
    "$python" "$(dirname "$0")/gtksourceview-lines.py" "$syntax" "$fixture" "${examples[@]}" >"$work/out" 2>"$work/err" ||
        fail "GtkSourceView fails on kvil.lang: $(cat "$work/err")"
    [ -s "$work/err" ] && fail "GtkSourceView complains about kvil.lang: $(cat "$work/err")"
    number=1
    for file in "$fixture" "${examples[@]}"; do
        compare "$file" "$(sed -n "${number}p" "$work/out" | tr ' ' '\n' | sed '/^$/d')"
        plain=$(sed -n "$((number + 1))p" "$work/out")
        [ -n "$plain" ] && fail "$(basename "$file"): texts or directives drawn as something else on lines $plain"
        number=$((number + 2))
    done
    ;;
vim)
    need vim vim
    for file in "$fixture" "${examples[@]}"; do
        rm -f "$work/out"
        vim -u NONE -i NONE -N -es --cmd "set rtp^=$syntax/vim" -c 'filetype on' -c 'syntax on' \
            -c "edit $file" -c "let g:kvil_out = '$work/out'" -c "source $(dirname "$0")/kvil-syntax-lines.vim" \
            -c 'qa!' </dev/null >"$work/err" 2>&1 || fail "vim failed on $file: $(cat "$work/err")"
        [ -f "$work/out" ] || { fail "vim wrote nothing for $file"; continue; }
        [ "$(sed -n 1p "$work/out")" = kvil ] || fail "vim does not take $file for a Kvil test"
        [ -z "$(sed -n 3p "$work/out")" ] || fail "vim complains over $file: $(sed -n 3p "$work/out")"
        # ftdetect/kvil.vim: valid UTF-8 is read as UTF-8, anything else as cp866.
        encoding=cp866
        iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 && encoding=utf-8
        [ "$(sed -n 2p "$work/out")" = "$encoding" ] ||
            fail "vim reads $file as $(sed -n 2p "$work/out"), not as $encoding"
        compare "$file" "$(sed -n '4,$p' "$work/out")"
    done
    ;;
nano)
    need nano nano
    # Without a terminal nano reads its rc file, says what it refuses in it, and stops.
    nano --rcfile="$syntax/kvil.nanorc" "$fixture" </dev/null >"$work/out" 2>&1
    if grep -a 'Error in' "$work/out" >&2; then
        fail "nano refuses kvil.nanorc"
    fi
    grep -aq 'Standard input is not a terminal' "$work/out" || fail "nano did not read kvil.nanorc as expected"
    # nano shows its colours only on a terminal: its rules are replayed here with grep -E, the
    # same POSIX expressions of the C library that nano compiles them with, each painting its
    # matches over the rules before it.
    export LC_ALL=C
    grep -E '^i?color ' "$syntax/kvil.nanorc" | sed -E 's/^(i?color) +([^ ]+) +"(.*)"$/\1\t\2\t\3/' >"$work/rules"
    error=$(sed -n 1p "$work/rules" | cut -f2)
    for file in "$fixture" "${examples[@]}"; do
        number=0 flagged=
        while IFS= read -r line || [ -n "$line" ]; do
            number=$((number + 1))
            line=${line%$'\r'}  # nano reads a DOS file's lines without their CR
            blanks=${line%%[![:blank:]]*}
            column=${#blanks}
            [ "$column" -eq "${#line}" ] && continue
            colour=
            while IFS=$'\t' read -r kind paint regex; do
                options=(-E -o -b)
                [ "$kind" = icolor ] && options+=(-i)
                while IFS=: read -r offset match; do
                    [ "$offset" -le "$column" ] && [ "$column" -lt $((offset + ${#match})) ] && colour=$paint
                done < <(printf '%s\n' "$line" | grep "${options[@]}" -- "$regex")
            done <"$work/rules"
            [ "$colour" = "$error" ] && flagged+="$number"$'\n'
        done <"$file"
        compare "$file" "$(printf '%s' "$flagged")" without-context
    done
    # The way nano's complaints are read finds a fault: a copy with an expression that cannot compile.
    { cat "$syntax/kvil.nanorc"; echo 'color red "(unclosed"'; } >"$work/broken.nanorc"
    nano --rcfile="$work/broken.nanorc" "$fixture" </dev/null >"$work/out" 2>&1
    grep -aq 'Error in' "$work/out" ||
        fail "nano's complaints about an rc file are not seen this way"
    ;;
parser)
    # The fixture itself, against the program: SYNTAX_DIR is then the program. Without its FAULTY
    # lines the fixture is a valid test; with any one of them in its place, the check fails there.
    kvil=$syntax
    cp "$(dirname "$fixture")"/*.svg "$work/"
    grep -v FAULTY "$fixture" >"$work/valid.kvil"
    "$kvil" --check "$work/valid.kvil" >"$work/out" 2>&1 || fail "the fixture without its faulty lines is refused: $(cat "$work/out")"
    before=0
    while IFS=: read -r number line; do
        # The line keeps its place among the others; those before it that are gone move it up.
        awk -v keep="$number" 'NR == keep || !/FAULTY/' "$fixture" >"$work/one.kvil"
        "$kvil" --dump "$work/one.kvil" >"$work/out" 2>/dev/null
        status=$?
        if [ "$status" -ne 1 ] || ! grep -A1 '"error": {' "$work/out" | grep -q "\"line\": $((number - before)),"; then
            fail "\"$line\" is not refused on its line (status $status): $(grep -A2 "\"error\"" "$work/out")"
        fi
        before=$((before + 1))
    done < <(grep -n FAULTY "$fixture")
    ;;
*)
    echo "unknown tool $tool" >&2
    exit 2
    ;;
esac
if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "$tool: every check passes"
