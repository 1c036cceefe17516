// SPDX-License-Identifier: GPL-3.0-or-later
#include "ItemKind.h"

const char* ItemKindName(CItemKind kind) {
    switch (kind) {
    case CItemKind::Text:
        return "text";
    case CItemKind::Radio:
        return "radio";
    case CItemKind::Check:
        return "check";
    case CItemKind::Picture:
        return "picture";
    case CItemKind::Answer:
        return "answer";
    }
    return nullptr;
}

bool IsAnswerKind(CItemKind kind) {
    switch (kind) {
    case CItemKind::Text:
    case CItemKind::Picture:
        return false;
    case CItemKind::Radio:
    case CItemKind::Check:
    case CItemKind::Answer:
        return true;
    }
    return false;
}

const char* QuestionTypeName(CQuestionType type) {
    switch (type) {
    case CQuestionType::Radio:
        return "RADIO";
    case CQuestionType::Check:
        return "CHECK";
    case CQuestionType::Word:
        return "WORD";
    case CQuestionType::Number:
        return "NUMBER";
    }
    return "";
}

bool IsTypedQuestion(CQuestionType type) {
    switch (type) {
    case CQuestionType::Radio:
    case CQuestionType::Check:
        return false;
    case CQuestionType::Word:
    case CQuestionType::Number:
        return true;
    }
    return false;
}
