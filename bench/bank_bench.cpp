// SPDX-License-Identifier: GPL-3.0-or-later
// The import of a large question bank: a GIFT file of 10,000 questions (of every kind the import
// carries over, with names, comments, escapes and feedback) read, its points chosen and its .kvil
// text written, as `kvil --import` does; and a Moodle XML bank of the same questions.
//
// bank_bench [QUESTIONS] measures another size. Prints the bank's size and the time of each step
// (the best of five runs), and the export of the imported test back to GIFT.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GiftFormat.h"
#include "MoodleXml.h"
#include "QuestionBank.h"

namespace {

std::string GiftBank(int questions) {
    std::string bank = "// Банк для замера\n$CATEGORY: $course$/Замер\n\n";
    for (int i = 0; i < questions; ++i) {
        const std::string n = std::to_string(i);
        bank += "::Вопрос " + n + "::";
        switch (i % 5) {
        case 0:
            bank += "Какой город — столица страны номер " + n + "? {=Город " + n + "#верно ~Другой город ~%50%Почти\n}\n\n";
            break;
        case 1:
            bank += "Отметьте верные утверждения \\{" + n + "\\}: {\n\t~%50%Первое\n\t~%50%Второе\n\t~%-100%Третье\n}\n\n";
            break;
        case 2:
            bank += "Назовите реку номер " + n + ". {=Волга =волга-матушка =%50%Ока}\n\n";
            break;
        case 3:
            bank += "Сколько будет " + n + " плюс 0,5? {#" + n + ".5:0.01}\n\n";
            break;
        case 4:
            bank += "Утверждение " + n + " верно.{T}\n\n";
            break;
        }
    }
    return bank;
}

template <typename Step>
double BestOfFive(Step step) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int questions = argc > 1 ? std::atoi(argv[1]) : 10000;
    const std::string gift = GiftBank(questions);
    std::size_t read = 0, written = 0;
    const double giftMs = BestOfFive([&] {
        CBank bank = ReadGift(gift);
        const CPointsChoice choice = ChoosePoints(bank);
        written = WriteKvil(bank, choice.points, "bench.gift").size();
        read = bank.questions.size();
    });
    std::vector<CBankNote> notes;
    const std::string xml = WriteMoodleXml(ReadGift(gift), notes);
    const double xmlMs = BestOfFive([&] {
        CBank bank = ReadMoodleXml(xml);
        WriteKvil(bank, ChoosePoints(bank).points, "bench.xml");
    });
    const CBank bank = ReadGift(gift);
    const double exportMs = BestOfFive([&] { WriteGift(bank, notes); });
    std::printf("%-40s %10s %12s\n", "step", "bytes", "ms");
    std::printf("%-40s %10zu %12.1f\n", ("GIFT → .kvil, " + std::to_string(read) + " questions").c_str(),
                gift.size(), giftMs);
    std::printf("%-40s %10zu %12.1f\n", "Moodle XML → .kvil", xml.size(), xmlMs);
    std::printf("%-40s %10zu %12.1f\n", "bank → GIFT", written, exportMs);
    return 0;
}
