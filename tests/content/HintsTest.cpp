// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Directives.h"
#include "Hints.h"
#include "PictureSource.h"
#include "TestParser.h"
#include "Warnings.h"

namespace {

TEST(Hints, MessageWithAdviceGetsItAndPlainValuesGetNone) {
    EXPECT_EQ(HintFor(CMessage(WarningText::NoQuestions)).Russian(),
              "начните вопрос строкой @QUESTION RADIO или @QUESTION CHECK");
    EXPECT_TRUE(HintFor(CMessage::Value(WarningText::NoQuestions.source)).Empty());
    EXPECT_TRUE(HintFor(CMessage()).Empty());
}

// The contexts of the messages that `kvil --check` prints: warnings, the parser's errors and notes,
// the directives' faults, the pools', the pictures' and the sealed tests'.
const std::set<std::string> kCheckerContexts = {"Warnings", "TestParser", "Directives", "Pools", "PictureSource",
                                                "SealedTest"};

// Messages of those contexts that are never printed alone: parts of a message that frames them,
// and the listing of the directives in force, which is no fault.
const std::set<std::pair<std::string, std::string>> kNeverAlone = {
    {"Warnings", WarningText::NumberFirst.source},
    {"Warnings", WarningText::NumberSecond.source},
    {"Warnings", WarningText::CaseForm.source},
    {"Warnings", WarningText::ItemForm.source},
    {"Warnings", WarningText::ReadFromText.source},
    {"Warnings", WarningText::ReadTwo.source},
    {"Warnings", WarningText::DirectiveKept.source},
    {"TestParser", "%1 ,строка %2"},
    {"PictureSource", PictureText::Fault.source},
    {"Directives", "директива %1: %2; %3"},
    {"Directives", "включено: %1"},
    // What the pupil gets while a directive line does not act: the end of "директива WORD: ...; ...".
    {"Directives", "результаты не сохраняются"},
    {"Directives", "эта строка шкалы не действует"},
    {"Directives", "навигации не будет"},
    {"Directives", "порядок не перемешивается"},
    {"Directives", "время не ограничено"},
    {"Directives", "тексты показываются прописными буквами"},
    {"Directives", "вопросы не выбираются"},
    {"Directives", "фамилии не подсказываются"},
};

std::string Unescape(std::string text) {
    const std::pair<std::string, std::string> entities[] = {
        {"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + character.size()))
            text.replace(at, entity.size(), character);
    return text;
}

// Every (context, source text) of the English translation, which the test of the translations keeps
// up to date with every KVIL_TRANSLATE_NOOP of the sources.
std::vector<std::pair<std::string, std::string>> TranslatedMessages() {
    std::ifstream file(KVIL_SOURCE_DIR "/translations/kvil_en.ts");
    std::stringstream read;
    read << file.rdbuf();
    const std::string ts = read.str();
    std::vector<std::pair<std::string, std::string>> messages;
    for (std::size_t context = ts.find("<context>"); context != std::string::npos;
         context = ts.find("<context>", context + 1)) {
        const std::size_t end = ts.find("</context>", context);
        const std::size_t nameStart = ts.find("<name>", context) + 6;
        const std::string name = ts.substr(nameStart, ts.find("</name>", nameStart) - nameStart);
        for (std::size_t source = ts.find("<source>", context); source < end; source = ts.find("<source>", source + 1)) {
            const std::size_t textStart = source + 8;
            messages.emplace_back(name, Unescape(ts.substr(textStart, ts.find("</source>", textStart) - textStart)));
        }
    }
    return messages;
}

// The highest %N of `text`.
int HighestPlaceholder(const std::string& text) {
    int highest = 0;
    for (std::size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size(); at = text.find('%', at + 1))
        if (text[at + 1] >= '1' && text[at + 1] <= '9')
            highest = std::max(highest, text[at + 1] - '0');
    return highest;
}

TEST(Hints, EveryMessageTheCheckerPrintsHasAHint) {
    const auto messages = TranslatedMessages();
    ASSERT_GT(messages.size(), 100u);
    std::size_t checked = 0;
    for (const auto& [context, source] : messages) {
        if (!kCheckerContexts.contains(context) || kNeverAlone.contains({context, source}))
            continue;
        ++checked;
        const CMessage hint = HintFor(CMessage(CTextId{context.c_str(), source.c_str()}));
        EXPECT_FALSE(hint.Empty()) << context << ": \"" << source << "\" has no hint";
    }
    EXPECT_GT(checked, 80u);
}

TEST(Hints, EveryRowNamesAMessageAndUsesOnlyItsValues) {
    const auto messages = TranslatedMessages();
    std::set<std::pair<std::string, std::string>> known(messages.begin(), messages.end());
    for (const auto& [context, source] : kNeverAlone)
        EXPECT_TRUE(known.contains({context, source})) << "no message \"" << source << "\" any more";
    for (const CTextId& id : HintedMessages()) {
        EXPECT_TRUE(known.contains({id.context, id.source})) << id.context << ": no message \"" << id.source << "\"";
        const std::string hint = HintFor(CMessage(id)).Source();
        EXPECT_LE(HighestPlaceholder(hint), HighestPlaceholder(id.source)) << hint;
        // The advice is said in other words than the message's own.
        EXPECT_EQ(std::string(id.source).find(hint), std::string::npos) << hint;
    }
}

// A message that frames another takes the advice of the one inside, as the loading makes them.
TEST(Hints, FramedMessagesTakeTheAdviceOfTheMessageInside) {
    const auto directiveHint = [](const std::string& line) {
        CWarnings warnings;
        CDirectiveReader reader(warnings);
        reader.ReadLine(line);
        const std::vector<CWarning> found = warnings.TakeInLineOrder();
        return found.empty() ? std::string("no warning") : HintFor(found.front().message).Russian();
    };
    EXPECT_EQ(directiveHint("#! TIME 0"), "напишите после TIME одно число минут, не больше " + std::to_string(kMaxTimeMinutes));
    EXPECT_EQ(directiveHint("#! JOURNAL \"../up\""), "укажите папку рядом с тестом, например \"results\"");
    EXPECT_EQ(directiveHint("#! GRADE 5 3x"), "исправьте «3x»: аргумент — целое число, слово латиницей или текст в кавычках");
    EXPECT_EQ(directiveHint("#! TIME \"20"), "допишите вторую кавычку после текста аргумента");

    CWarnings warnings;
    CDirectiveReader reader(warnings);
    reader.ReadLine("#! TIME 20");
    reader.ReadLine("#! TIME 30");
    const std::vector<CWarning> repeated = warnings.TakeInLineOrder();
    ASSERT_EQ(repeated.size(), 1u);
    EXPECT_EQ(HintFor(repeated[0].message).Russian(), "удалите эту строку или строку 1: действует только одна");

    CQuestionList questions;
    const auto error = ParseTest({"@QUESTION RADIO", "просто текст"}, questions, nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(HintFor(error->Text()).Russian(), HintFor(error->message).Russian());
    EXPECT_FALSE(HintFor(error->message).Empty());
    EXPECT_EQ(HintFor(error->note).Russian(), "если это продолжение текста, сделайте из него отдельную строку @TEXT");

    const CMessage picture(PictureText::Fault, {CMessage::Value("map.png"), CMessage(PictureText::Missing)});
    EXPECT_EQ(HintFor(picture).Russian(), HintFor(CMessage(PictureText::Missing)).Russian());
    EXPECT_FALSE(HintFor(picture).Empty());
}

}  // namespace
