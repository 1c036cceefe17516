# SPDX-License-Identifier: GPL-3.0-or-later
# gtksourceview-lines.py SYNTAX_DIR FILE...: for each FILE, a line with the numbers of the lines
# whose first non-blank character GtkSourceView highlights in the context class "error" of
# kvil.lang (a file that is not UTF-8 is read as cp866).
import sys

import gi

gi.require_version('GtkSource', '4')
from gi.repository import GtkSource  # noqa: E402

manager = GtkSource.LanguageManager()
manager.set_search_path([sys.argv[1]] + manager.get_search_path())
language = manager.get_language('kvil')
if language is None:
    sys.exit('GtkSourceView does not load kvil.lang')
for path in sys.argv[2:]:
    data = open(path, 'rb').read()
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError:
        text = data.decode('cp866')
    buffer = GtkSource.Buffer(language=language)
    buffer.set_text(text)
    buffer.ensure_highlight(buffer.get_start_iter(), buffer.get_end_iter())
    flagged = []
    for number, line in enumerate(text.split('\n')):
        column = len(line) - len(line.lstrip(' \t'))
        if column < len(line):
            where = buffer.get_iter_at_line_offset(number, column)
            if 'error' in buffer.get_context_classes_at_iter(where):
                flagged.append(str(number + 1))
    print(' '.join(flagged))
