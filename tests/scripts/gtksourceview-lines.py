# SPDX-License-Identifier: GPL-3.0-or-later
# gtksourceview-lines.py SYNTAX_DIR FILE...: for each FILE two lines: the numbers of the lines whose
# first non-blank character GtkSourceView highlights in the context class "error" of kvil.lang, and
# those of the other lines drawn as what they are not: a command whose first quoted text is not in
# the class "string", a directive in the class "comment" (a file that is not UTF-8 is read as cp866).
import re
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
    # gedit keeps a file's last line end out of the buffer: the last line ends the buffer.
    if text.endswith('\n'):
        text = text[:-1]
    buffer = GtkSource.Buffer(language=language)
    buffer.set_text(text)
    buffer.ensure_highlight(buffer.get_start_iter(), buffer.get_end_iter())
    flagged = []
    plain = []
    for number, line in enumerate(text.split('\n')):
        column = len(line) - len(line.lstrip(' \t'))
        if column == len(line):
            continue
        if 'error' in buffer.get_context_classes_at_iter(buffer.get_iter_at_line_offset(number, column)):
            flagged.append(str(number + 1))
        elif line[column] == '@' and line.split('#')[0].count('"') >= 2:
            quote = line.index('"')
            if 'string' not in buffer.get_context_classes_at_iter(buffer.get_iter_at_line_offset(number, quote + 1)):
                plain.append(str(number + 1))
        elif re.match(r'[ \t]*#![ \t]*[A-Za-z]', line):
            if 'comment' in buffer.get_context_classes_at_iter(buffer.get_iter_at_line_offset(number, column)):
                plain.append(str(number + 1))
    print(' '.join(flagged))
    print(' '.join(plain))
