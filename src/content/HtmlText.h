// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain text of an HTML fragment, as a question bank's texts are written in Moodle: the
// pupil sees plain text only. Tags go; paragraphs, line breaks and list items end a row; an <img>
// is a picture row; character references are decoded; scripts and styles are dropped.
#include <string>
#include <string_view>
#include <vector>

#include "QuestionBank.h"

// The rows of `html`: texts normalized (NormalizeText), empty rows left out; a picture row's text
// is the <img>'s src as written, its alt the alt text.
std::vector<CBankPart> HtmlToParts(std::string_view html);
// The text of `html` on one row (pictures left out).
std::string HtmlToText(std::string_view html);
// `text` with &, <, > and " written as references (for HTML and XML alike).
std::string EscapeMarkup(std::string_view text);
// `text` with its character references decoded (&amp; &lt; &#233; &#x41; and the common named
// ones); `known` tells whether every reference was understood (an unknown one stays as written).
std::string DecodeReferences(std::string_view text, bool* known = nullptr);
