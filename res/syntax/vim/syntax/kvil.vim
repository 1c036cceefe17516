" SPDX-License-Identifier: GPL-3.0-or-later
" Vim syntax file for Kvil tests (.kvil).
" A line is blank, a comment (first non-blank character '#'; "#! WORD ..." is a directive), or a
" command: '@' and a command word in any letter case, which need only begin the word ("@TEXTS" is
" read as @TEXT). On a command line a '#' starts a comment even inside quotes.
" Marked as errors, as the program refuses them: any other line, '@' with another word, an item
" before the first @QUESTION, an @ANSWER in a RADIO or CHECK question, a @CASE or @ITEM in a WORD or
" NUMBER question, a @QUESTION without its type, a @TEXT, @CASE or @ITEM without two
" quotes, a @CASE without its number or an @ITEM without its two, a @PICTURE not written as
" @PICTURE "FILE" ["DESCRIPTION"]. The encoding (cp866 unless the file says otherwise) is chosen by
" ftdetect/kvil.vim.

if exists('b:current_syntax')
  finish
endif

syntax case ignore
" Whether a line comes before the first question is known only from the top of the file.
syntax sync fromstart

" Whatever no rule below claims; of the rules that match at the same place the last one wins.
syntax match kvilError /^\s*\S.*$/

syntax match kvilQuestionLine /^\s*@question.*$/ contains=kvilCommand,kvilType,kvilCommandComment
syntax match kvilTypedQuestionLine /^\s*@question\s*\%(word\|number\)\s*\%(#.*\)\=$/ contains=kvilCommand,kvilTypedType,kvilCommandComment
syntax match kvilItemLine /^\s*@\%(text\|picture\|answer\|case\|item\).*$/ contains=kvilCommand,kvilText,kvilPoints,kvilCommandComment
syntax match kvilCommand /^\s*@\%(question\|text\|picture\|answer\|case\|item\)\a*/ contained
syntax match kvilCommand /^\s*@question\ze\s*\%(word\|number\)/ contained
syntax match kvilType /radio\|check/ contained
syntax match kvilTypedType /word\|number/ contained
" The text runs from the first quote to the last one before a '#'.
syntax match kvilText /"[^#]*"/ contained
syntax match kvilPoints /-\?\d\+\%([.,]\d\+\)\?/ contained
syntax match kvilCommandComment /#.*$/ contained

" Faulty parameters; the numbers of @CASE and @ITEM are read from anywhere after the command word,
" comment included.
syntax match kvilError /^\s*@question\%([^#]*\%(radio\|check\)\)\@!\%(\s*\%(word\|number\)\s*\%(#\|$\)\)\@!.*$/
syntax match kvilError /^\s*@\%(text\|case\|item\)\a*[^"#]*\%("[^"#]*\)\=\%(#.*\)\=$/
syntax match kvilError /^\s*@case[^0-9-]*$/
syntax match kvilError /^\s*@item[^0-9-]*\%([0-9-]\+[^0-9-]*\)\=$/
syntax match kvilError /^\s*@picture\a*\%([^"#]*"[^"#]\+"\%(\s*"[^#]*"[^"#]*\|\s*\)\%(#.*\)\=$\)\@!.*$/

syntax match kvilComment /^\s*#.*$/ contains=kvilTodo
syntax keyword kvilTodo contained TODO FIXME XXX
syntax match kvilDirectiveLine /^\s*#!\s*\a.*$/ contains=kvilDirective
syntax match kvilDirective /#!\s*\a\w*/ contained nextgroup=kvilDirectiveArgs
syntax match kvilDirectiveArgs /.*$/ contained contains=kvilDirectiveText,kvilDirectiveNumber,kvilTrailingComment
" In a directive a '#' inside quotes is part of the text.
syntax match kvilDirectiveText /"[^"]*"/ contained
syntax match kvilDirectiveNumber /-\?\d\+/ contained
syntax match kvilTrailingComment /#.*$/ contained

" Before the first question every item is an error: only comments and directives stand there.
syntax region kvilPreamble start=/\%^/ end=/^\ze\s*@question/ contains=kvilPreambleItem,kvilError,kvilComment,kvilDirectiveLine
syntax match kvilPreambleItem /^\s*@.*$/ contained

" A question runs from its @QUESTION line to the next one: a RADIO or CHECK question has no
" @ANSWER, a WORD or NUMBER question no @CASE or @ITEM.
syntax cluster kvilLines contains=kvilError,kvilQuestionLine,kvilTypedQuestionLine,kvilItemLine,kvilComment,kvilDirectiveLine
syntax region kvilChoiceQuestion start=/^\ze\s*@question\%([^#]*\%(radio\|check\)\)\@=/ end=/\n\ze\s*@question/ contains=@kvilLines,kvilAnswerInChoice
syntax region kvilTypedQuestion start=/^\ze\s*@question\s*\%(word\|number\)\s*\%(#.*\)\=$/ end=/\n\ze\s*@question/ contains=@kvilLines,kvilChoiceInTyped
syntax match kvilAnswerInChoice /^\s*@answer.*$/ contained
syntax match kvilChoiceInTyped /^\s*@\%(case\|item\).*$/ contained

highlight default link kvilError Error
highlight default link kvilPreambleItem Error
highlight default link kvilAnswerInChoice Error
highlight default link kvilChoiceInTyped Error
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
