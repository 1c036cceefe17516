#include "ItemKind.h"

const char* ItemKindName(CItemKind kind) {
    switch (kind) {
    case CItemKind::Text:
        return "text";
    case CItemKind::Radio:
        return "radio";
    case CItemKind::Check:
        return "check";
    }
    return nullptr;
}

bool IsAnswerKind(CItemKind kind) {
    switch (kind) {
    case CItemKind::Text:
        return false;
    case CItemKind::Radio:
    case CItemKind::Check:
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
    }
    return "";
}
