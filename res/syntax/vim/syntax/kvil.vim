" SPDX-License-Identifier: GPL-3.0-or-later
" Vim syntax file for Kvil tests (.kvil).
" A line is blank, a comment (first non-blank character '#'; "#! WORD ..." is a directive), or a
" command: '@' and a command word in any letter case, which need only begin the word ("@TEXTS" is
" read as @TEXT). Anything else is the error the program reports, and so is '@' with another word.
" On a command line a '#' starts a comment even inside quotes. The encoding (cp866 unless the file
" says otherwise) is chosen by ftdetect/kvil.vim.

if exists('b:current_syntax')
  finish
endif

syntax case ignore

" Whatever no rule below claims; the later rules win where they match at the same place.
syntax match kvilError /^\s*\S.*$/

syntax match kvilComment /^\s*#.*$/ contains=kvilTodo
syntax keyword kvilTodo contained TODO FIXME XXX

syntax match kvilDirectiveLine /^\s*#!\s*\a.*$/ contains=kvilDirective
syntax match kvilDirective /#!\s*\a\w*/ contained nextgroup=kvilDirectiveArgs
syntax match kvilDirectiveArgs /.*$/ contained contains=kvilDirectiveText,kvilDirectiveNumber,kvilTrailingComment
syntax match kvilDirectiveText /"[^"]*"/ contained
syntax match kvilDirectiveNumber /-\?\d\+/ contained
" In a directive a '#' inside quotes is part of the text.
syntax match kvilTrailingComment /#.*$/ contained

syntax match kvilQuestionLine /^\s*@question\a*.*$/ contains=kvilCommand,kvilType,kvilTypedType,kvilCommandComment
syntax match kvilCommand /^\s*@\(question\|text\|picture\|answer\|case\|item\)\a*/ contained
syntax match kvilType /radio\|check/ contained
syntax match kvilTypedType /@question\s\+\zs\(word\|number\)\ze\s*\(#\|$\)/ contained
syntax match kvilItemLine /^\s*@\(text\|picture\|answer\|case\|item\)\a*.*$/ contains=kvilCommand,kvilText,kvilPoints,kvilCommandComment
" The text runs from the first quote to the last one before a '#'.
syntax match kvilText /"[^#]*"/ contained
syntax match kvilPoints /-\?\d\+\([.,]\d\+\)\?/ contained
syntax match kvilCommandComment /#.*$/ contained

highlight default link kvilError Error
highlight default link kvilComment Comment
highlight default link kvilTodo Todo
highlight default link kvilCommandComment Comment
highlight default link kvilTrailingComment Comment
highlight default link kvilDirectiveLine PreProc
highlight default link kvilDirective PreProc
highlight default link kvilDirectiveArgs PreProc
highlight default link kvilDirectiveText String
highlight default link kvilDirectiveNumber Number
highlight default link kvilCommand Statement
highlight default link kvilType Type
highlight default link kvilTypedType Type
highlight default link kvilText String
highlight default link kvilPoints Number

let b:current_syntax = 'kvil'
