#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layering check on small trees of its own: a clean tree passes, each broken rule fails with
# the fault named. check-layers-test CHECK_LAYERS
set -uo pipefail
check=$1
failures=0
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# A clean tree: app -> view -> content, app -> results -> content, a unit's source includes its header.
clean() {
    rm -rf "$tree/src"
    mkdir -p "$tree/src/content" "$tree/src/view" "$tree/src/app"
    printf '#pragma once\n#include <string>\n' >"$tree/src/content/Question.h"
    printf '#include "Question.h"\n#include <vector>\n' >"$tree/src/content/Question.cpp"
    printf '#pragma once\n#include <QWidget>\n#include "Question.h"\n' >"$tree/src/view/KvilView.h"
    printf '#include "KvilView.h"\n' >"$tree/src/view/KvilView.cpp"
    printf '#pragma once\n#include "FrameHost.h"\n#include "KvilView.h"\n' >"$tree/src/app/MainFrame.h"
    printf '#pragma once\n' >"$tree/src/app/FrameHost.h"
    printf '#include "MainFrame.h"\n' >"$tree/src/app/MainFrame.cpp"
    printf '#pragma once\n#include "FrameHost.h"\n' >"$tree/src/app/KvilApp.h"
    printf '#include "KvilApp.h"\n#include "MainFrame.h"\n' >"$tree/src/app/KvilApp.cpp"
}

# expect NAME STATUS MESSAGE: the check on the tree as it is now ends with STATUS and, when
# MESSAGE is given, says it.
expect() {
    local output status
    output=$("$check" "$tree" 2>&1)
    status=$?
    if [ "$status" -ne "$2" ] || { [ -n "$3" ] && ! grep -qF -- "$3" <<<"$output"; }; then
        echo "FAILED: $1: status $status, expected $2 and \"$3\"; the check said:"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "ok: $1"
    fi
}

clean
expect "clean tree" 0 "the layers hold"

clean
echo '#include <QString>' >>"$tree/src/content/Question.cpp"
expect "content includes Qt" 1 'src/content/Question.cpp:3: includes <QString>: src/content never includes Qt'

clean
echo '#include "KvilView.h"' >>"$tree/src/content/Question.h"
expect "content includes the view" 1 'src/content/Question.h:3: includes "KvilView.h" of src/view'

clean
echo '#include "FrameHost.h"' >>"$tree/src/view/KvilView.cpp"
expect "view includes the shell" 1 'src/view never includes from src/app'

clean
echo '#include "KvilApp.h"' >>"$tree/src/app/MainFrame.cpp"
expect "two units include each other" 1 'app/KvilApp and app/MainFrame include each other'

clean
mkdir -p "$tree/src/results"
printf '#include <QWidget>\n#include "Question.h"\n' >"$tree/src/results/ResultsWindow.cpp"
expect "results over content" 0 "the layers hold"
echo '#include "KvilView.h"' >>"$tree/src/results/ResultsWindow.cpp"
expect "results include the view" 1 'src/results includes only from src/content and src/print'

# The shared Qt helpers: over content, used by view and results; never over view, results or app.
clean
mkdir -p "$tree/src/print" "$tree/src/results"
printf '#pragma once\n#include <QPrinter>\n#include "Question.h"\n' >"$tree/src/print/PdfFile.h"
printf '#include "PdfFile.h"\n' >"$tree/src/print/PdfFile.cpp"
echo '#include "PdfFile.h"' >>"$tree/src/view/KvilView.cpp"
printf '#include "PdfFile.h"\n#include "Question.h"\n' >"$tree/src/results/ResultsWindow.cpp"
expect "view and results over print" 0 "the layers hold"
for over in view/KvilView.h results/ResultsWindow.h app/MainFrame.h; do
    clean
    mkdir -p "$tree/src/print" "$tree/src/results"
    printf '#pragma once\n' >"$tree/src/results/ResultsWindow.h"
    printf '#include "%s"\n' "${over#*/}" >"$tree/src/print/PdfFile.cpp"
    expect "print includes $over" 1 \
        "src/print/PdfFile.cpp:1: includes \"${over#*/}\" of src/${over%%/*}: src/print includes only from src/content"
done
clean
mkdir -p "$tree/src/print"
printf '#pragma once\n' >"$tree/src/print/PdfFile.h"
echo '#include "PdfFile.h"' >>"$tree/src/content/Question.cpp"
expect "content includes print" 1 'src/content includes nothing from another folder of src/'

exit $((failures > 0))
