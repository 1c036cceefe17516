// SPDX-License-Identifier: GPL-3.0-or-later
#include "AikenFormat.h"

#include <vector>

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The letter of an option line "A. text" / "A) text", or 0.
char OptionLetter(std::string_view line) {
    if (line.size() >= 2 && line[0] >= 'A' && line[0] <= 'Z' && (line[1] == '.' || line[1] == ')') &&
        (line.size() == 2 || line[2] == ' ' || line[2] == '\t'))
        return line[0];
    return 0;
}

// The letter of "ANSWER: X", 0 when the line is no answer line, '?' when its letter is not one.
char AnswerLetter(std::string_view line) {
    if (line.substr(0, 7) != "ANSWER:")
        return 0;
    const std::string_view letter = Trim(line.substr(7));
    return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z' ? letter[0] : '?';
}

}  // namespace

CBank ReadAiken(std::string_view bytes) {
    CBank bank;
    const std::vector<std::string> lines = BankLines(bytes, bank);
    CBankQuestion question;
    std::vector<char> letters;
    enum class CState { Question, Options, Skip } state = CState::Question;
    auto fault = [&](long long line, CMessage message) {
        bank.Fault(line, std::move(message));
        state = CState::Skip;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const long long number = static_cast<long long>(i) + 1;
        const std::string_view line = Trim(lines[i]);
        if (line.empty()) {
            if (state == CState::Options)
                fault(question.line, CMessage(question.answers.empty() ? AikenText::NoOptions : AikenText::NoAnswerLine));
            state = CState::Question;
            continue;
        }
        switch (state) {
        case CState::Skip:
            continue;
        case CState::Question:
            question = CBankQuestion{};
            letters.clear();
            question.line = number;
            question.body.push_back({false, NormalizeText(line), {}, {}});
            state = CState::Options;
            continue;
        case CState::Options:
            break;
        }
        const char expected = static_cast<char>('A' + letters.size());
        if (const char letter = OptionLetter(line); letter != 0 && letters.size() < 26) {
            if (letter != expected) {
                fault(number, CMessage(AikenText::BadOption, {std::string(1, expected), NormalizeText(line)}));
                continue;
            }
            letters.push_back(letter);
            question.answers.push_back({NormalizeText(line.substr(2)), {}, {}, number});
            continue;
        }
        const char answer = AnswerLetter(line);
        if (answer == 0) {
            fault(number, CMessage(AikenText::BadOption, {std::string(1, expected), NormalizeText(line)}));
            continue;
        }
        if (question.answers.empty()) {
            fault(number, CMessage(AikenText::NoOptions));
            continue;
        }
        if (answer == '?' || static_cast<std::size_t>(answer - 'A') >= question.answers.size()) {
            fault(number, CMessage(AikenText::UnknownLetter, {NormalizeText(line.substr(7))}));
            continue;
        }
        question.answers[static_cast<std::size_t>(answer - 'A')].weight = kFullWeight;
        question.kind = CBankKind::Radio;
        bank.questions.push_back(std::move(question));
        question = CBankQuestion{};
        state = CState::Question;
    }
    if (state == CState::Options)
        bank.Fault(question.line, CMessage(question.answers.empty() ? AikenText::NoOptions : AikenText::NoAnswerLine));
    return bank;
}

bool LooksLikeAiken(std::string_view bytes) {
    bool option = false;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = Trim(bytes.substr(0, end));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (OptionLetter(line) != 0)
            option = true;
        else if (option && AnswerLetter(line) != 0)
            return true;
        if (line.find('{') != std::string_view::npos)
            return false;
    }
    return false;
}
