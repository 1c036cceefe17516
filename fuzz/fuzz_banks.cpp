// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the question-bank readers and writers: the input is read as GIFT, as
// Aiken and as Moodle XML. Beyond "no crash, no read past an end, no overflow" it checks, and
// traps otherwise:
// - every note names a line of the input and says something in valid UTF-8;
// - every text of a bank is valid UTF-8 as the bank keeps it (normalized), every weight within
//   -100..100;
// - a bank read from GIFT or Aiken, written as GIFT, reads back the same (kinds, texts, pictures,
//   answers, weights, comments; a choice of one answer comes back a short answer, as GIFT writes
//   it) without a fault, and writing that gives the same bytes;
// - a bank read from Moodle XML, written as Moodle XML, reads back the same, and so on;
// - the .kvil text of a bank of choices only loads without an error, with as many questions and
//   the points the weights are worth.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "AikenFormat.h"
#include "Codepage.h"
#include "FuzzCheck.h"
#include "FuzzUtf8.h"
#include "GiftFormat.h"
#include "MoodleXml.h"
#include "QuestionBank.h"
#include "TestLoader.h"

namespace {

bool IsKept(const std::string& text) { return IsUtf8(text) && NormalizeText(text) == text; }

// The GIFT writer gives back "#" for "＃", which an import makes of it.
std::string Folded(std::string text) {
    for (std::size_t at = text.find("\xEF\xBC\x83"); at != std::string::npos; at = text.find("\xEF\xBC\x83", at))
        text.replace(at, 3, "#");
    return text;
}

CBank FoldedBank(CBank bank) {
    for (CBankQuestion& question : bank.questions) {
        for (std::string& comment : question.comments)
            comment = Folded(comment);
        for (CBankPart& part : question.body)
            part.text = Folded(part.text);
        for (CBankAnswer& answer : question.answers)
            answer.text = Folded(answer.text);
    }
    return bank;
}

bool SameQuestions(const CBank& a, const CBank& b) {
    if (a.questions.size() != b.questions.size())
        return false;
    for (std::size_t q = 0; q < a.questions.size(); ++q) {
        const CBankQuestion& x = a.questions[q];
        const CBankQuestion& y = b.questions[q];
        // A choice of one answer is written as GIFT's short answer (and named so).
        const bool oneChoice = x.kind == CBankKind::Radio && x.answers.size() == 1 && y.kind == CBankKind::Word;
        if ((x.kind != y.kind && !oneChoice) || x.body != y.body || x.answers != y.answers || x.comments != y.comments)
            return false;
    }
    return true;
}

void CheckBank(const CBank& bank, std::string_view bytes) {
    std::size_t lines = 1;
    for (const char c : bytes)
        lines += c == '\n';
    for (const CBankNote& note : bank.notes) {
        KVIL_CHECK(note.line >= 1 && static_cast<std::size_t>(note.line) <= lines);
        KVIL_CHECK(!note.message.Empty() && IsUtf8(note.message.Russian()));
    }
    for (const CBankQuestion& question : bank.questions) {
        KVIL_CHECK(!question.answers.empty());
        for (const std::string& comment : question.comments)
            KVIL_CHECK(IsKept(comment) && !comment.empty());
        for (const CBankPart& part : question.body)
            KVIL_CHECK(IsKept(part.text) && IsKept(part.alt));
        for (const CBankAnswer& answer : question.answers) {
            KVIL_CHECK(IsKept(answer.text));
            const std::int64_t percent = PointsOf(answer.weight, 100);  // the weight, rounded to a whole
            KVIL_CHECK(percent <= 100 && percent >= -100);
        }
    }
}

void CheckGiftRoundTrip(const CBank& bank) {
    std::vector<CBankNote> notes;
    const std::string gift = WriteGift(bank, notes);
    const CBank back = ReadGift(gift);
    KVIL_CHECK(!back.HasFault());
    KVIL_CHECK(SameQuestions(FoldedBank(bank), FoldedBank(back)));
    KVIL_CHECK(WriteGift(back, notes) == gift);
}

void CheckXmlRoundTrip(const CBank& bank) {
    std::vector<CBankNote> notes;
    const std::string xml = WriteMoodleXml(bank, notes);
    const CBank back = ReadMoodleXml(xml);
    KVIL_CHECK(!back.HasFault());
    KVIL_CHECK(SameQuestions(bank, back));
    KVIL_CHECK(WriteMoodleXml(back, notes) == xml);
}

void CheckKvil(const CBank& bank) {
    for (const CBankQuestion& question : bank.questions) {
        if (question.kind != CBankKind::Radio && question.kind != CBankKind::Check)
            return;  // typed answers load once the parser reads them
        for (const CBankPart& part : question.body)
            if (part.picture)
                return;
    }
    CBank copy = bank;
    const CPointsChoice choice = ChoosePoints(copy);
    CStringSource source(WriteKvil(copy, choice.points, "fuzz"));
    const CLoadedTest test = LoadTestFrom(source);
    KVIL_CHECK(!test.error);
    KVIL_CHECK(test.questions.size() == bank.questions.size());
    for (std::size_t q = 0; q < bank.questions.size(); ++q) {
        const CQuestion& loaded = *test.questions[q];
        std::size_t answer = 0;
        for (int i = 0; i < loaded.GetItemCount(); ++i) {
            if (loaded.Kind(i) == CItemKind::Text)
                continue;
            KVIL_CHECK(answer < bank.questions[q].answers.size());
            KVIL_CHECK(loaded.PointsChecked(i) == PointsOf(bank.questions[q].answers[answer++].weight, choice.points));
        }
        KVIL_CHECK(answer == bank.questions[q].answers.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const CBank& bank : {ReadGift(bytes), ReadAiken(bytes)}) {
        CheckBank(bank, bytes);
        CheckGiftRoundTrip(bank);
        CheckKvil(bank);
    }
    const CBank xml = ReadMoodleXml(bytes);
    CheckBank(xml, bytes);
    CheckXmlRoundTrip(xml);
    CheckKvil(xml);
    return 0;
}
