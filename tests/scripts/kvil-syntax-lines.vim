" SPDX-License-Identifier: GPL-3.0-or-later
" Writes to g:kvil_out the buffer's file type, its encoding, any error message of loading it, and
" then the number of every line whose first non-blank character is highlighted as an Error.
let s:lines = [&filetype, &fileencoding, v:errmsg]
for s:l in range(1, line('$'))
  let s:c = match(getline(s:l), '\S') + 1
  if s:c > 0 && synIDattr(synIDtrans(synID(s:l, s:c, 1)), 'name') ==# 'Error'
    call add(s:lines, s:l)
  endif
endfor
call writefile(s:lines, g:kvil_out)
