" SPDX-License-Identifier: GPL-3.0-or-later
" Kvil tests: the file type, and the encodings Kvil reads them in. A byte order mark or valid UTF-8
" is read as such, anything else as cp866 (the DOS Cyrillic code page tests are written in); a test
" in Windows-1251 is opened with :e ++enc=cp1251.
autocmd BufNewFile,BufRead *.kvil setfiletype kvil
autocmd BufReadPre *.kvil let s:kvil_fileencodings = &fileencodings | set fileencodings=ucs-bom,utf-8,cp866
autocmd BufReadPost *.kvil if exists('s:kvil_fileencodings') | let &fileencodings = s:kvil_fileencodings | unlet s:kvil_fileencodings | endif
