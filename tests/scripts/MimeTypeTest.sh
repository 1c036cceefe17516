#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The file types of res/desktop/kvil.xml as shared-mime-info compiles them: a test is a kind of
# text/plain (file managers offer the text editors for it too) found by its name, a sealed test is
# found by its name and its first bytes.   MimeTypeTest.sh MIME_XML
set -uo pipefail
if ! command -v update-mime-database >/dev/null 2>&1; then
    echo "SKIP: update-mime-database is not installed (Debian package shared-mime-info; scripts/setup.sh installs it)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages"
cp "$1" "$work/mime/packages/kvil.xml"
XDG_DATA_HOME=$work XDG_DATA_DIRS=$work update-mime-database "$work/mime" || exit 1
failures=0
expect() {
    if ! grep -qxF "$2" "$work/mime/$1"; then
        echo "FAIL: $1 has no line \"$2\"" >&2
        failures=$((failures + 1))
    fi
}
expect subclasses 'application/x-kvil text/plain'
expect globs2 '50:application/x-kvil:*.kvil'
expect globs2 '50:application/x-kvil-sealed:*.kvils'
grep -q 'application/x-kvil-sealed' "$work/mime/magic" || { echo "FAIL: no magic for a sealed test" >&2; failures=$((failures + 1)); }
# A sealed test is no text for an editor.
if grep -q '^application/x-kvil-sealed ' "$work/mime/subclasses"; then
    echo "FAIL: a sealed test is taken for a kind of another type" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "the file types compile as meant"
