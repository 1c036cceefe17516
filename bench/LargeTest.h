// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A large, realistic test description file for the benchmarks: Russian texts in cp866 with CR LF,
// comments, blank lines, radio and check questions with several text lines. Deterministic: the same
// size always gives the same bytes, and every line parses without error. The same test can be
// written in cp1251 or UTF-8 (without a declaration: the reader tells them by their bytes).
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Codepage.h"
#include "Cp866Encoder.h"
#include "Encoding.h"

namespace kvil_bench {

// splitmix64: tiny and the same on every platform, unlike the standard distributions.
class CRandom {
public:
    explicit CRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool OneIn(int n) { return Below(n) == 0; }
private:
    std::uint64_t m_state;
};

class CLargeTestWriter {
public:
    explicit CLargeTestWriter(std::uint64_t seed = 866, CEncoding encoding = CEncoding::Cp866)
        : m_random(seed), m_encoding(encoding) {
        for (const char* word : kWords)
            m_words.push_back(ToCp866(word));
        for (const char* word : kCapitalWords)
            m_capitalWords.push_back(ToCp866(word));
        for (const char* note : kNotes)
            m_notes.push_back(ToCp866(note));
        m_header = ToCp866("# Сводный тест по школьной программе\r\n"
                           "# Файл создан генератором для проверки скорости загрузки\r\n\r\n");
    }

    // Writes questions to `file` until at least `targetBytes` have been written in cp866 (the other
    // encodings write the same test, UTF-8 in more bytes); returns the number of questions.
    std::int64_t Write(std::FILE* file, std::uint64_t targetBytes) {
        std::string buffer;
        std::uint64_t written = 0;
        std::int64_t questions = 0;
        buffer += m_header;
        while (written + buffer.size() < targetBytes) {
            AppendQuestion(buffer, ++questions);
            if (buffer.size() >= (1u << 20)) {
                Flush(file, buffer);
                written += buffer.size();
                buffer.clear();
            }
        }
        Flush(file, buffer);
        return questions;
    }

private:
    static constexpr const char* kWords[] = {
        "какой",
        "какая",
        "какие",
        "город",
        "река",
        "море",
        "озеро",
        "гора",
        "остров",
        "страна",
        "столица",
        "равнина",
        "пустыня",
        "лес",
        "климат",
        "погода",
        "ветер",
        "облако",
        "дождь",
        "снег",
        "растение",
        "животное",
        "клетка",
        "корень",
        "лист",
        "стебель",
        "цветок",
        "семя",
        "плод",
        "птица",
        "рыба",
        "насекомое",
        "число",
        "дробь",
        "уравнение",
        "треугольник",
        "квадрат",
        "окружность",
        "угол",
        "площадь",
        "объём",
        "скорость",
        "время",
        "путь",
        "масса",
        "сила",
        "энергия",
        "давление",
        "температура",
        "вода",
        "воздух",
        "кислород",
        "водород",
        "металл",
        "соль",
        "кислота",
        "вещество",
        "молекула",
        "атом",
        "слово",
        "буква",
        "звук",
        "предложение",
        "подлежащее",
        "сказуемое",
        "глагол",
        "существительное",
        "прилагательное",
        "наречие",
        "местоимение",
        "рассказ",
        "поэма",
        "роман",
        "писатель",
        "поэт",
        "герой",
        "история",
        "война",
        "мир",
        "князь",
        "царь",
        "век",
        "год",
        "событие",
        "народ",
        "государство",
        "закон",
        "является",
        "находится",
        "относится",
        "называется",
        "впадает",
        "образует",
        "содержит",
        "изучает",
        "описывает",
        "больше",
        "меньше",
        "самый",
        "главный",
        "верный",
        "неверный",
        "первый",
        "второй",
        "последний",
        "длинный",
        "высокий",
        "глубокий",
        "северный",
        "южный",
        "восточный",
        "западный",
        "древний",
        "новый",
        "зелёный",
        "тёплый",
        "холодный",
        "твёрдый",
        "жидкий",
        "в",
        "на",
        "из",
        "для",
        "по",
        "при",
        "и",
        "или",
        "не",
        "это",
        "где",
        "когда",
        "сколько",
        "почему",
        "между",
        "через",
        "около",
    };
    static constexpr const char* kCapitalWords[] = {
        "Какой",  "Какая",    "Какие",    "Где",     "Когда",    "Сколько",
        "Почему", "Отметьте", "Выберите", "Укажите", "Назовите", "Определите",
    };
    static constexpr const char* kNotes[] = {
        "# верный ответ",
        "# неверный ответ",
        "# частая ошибка",
        "# штраф за выбор",
        "# балл за невыбранный неверный ответ",
        "# проверить по учебнику",
    };

    // The cp866 letters the test is written with, in cp1251.
    static char Cp1251Letter(char cp866) {
        const auto c = static_cast<unsigned char>(cp866);
        if (c < 0x80)
            return cp866;
        if (c <= 0xAF)  // А..Я, а..п
            return static_cast<char>(c + 0x40);
        if (c >= 0xE0 && c <= 0xEF)  // р..я
            return static_cast<char>(c + 0x10);
        if (c == 0xF0 || c == 0xF1)  // Ё, ё
            return static_cast<char>(c == 0xF0 ? 0xA8 : 0xB8);
        throw std::logic_error("the large test has a character that is no letter");
    }

    void Flush(std::FILE* file, const std::string& cp866) const {
        std::string encoded;
        switch (m_encoding) {
        case CEncoding::Cp866:
            break;
        case CEncoding::Cp1251:
            encoded.resize(cp866.size());
            for (std::size_t i = 0; i < cp866.size(); ++i)
                encoded[i] = Cp1251Letter(cp866[i]);
            break;
        case CEncoding::Utf8:
            encoded = Cp866ToUtf8(cp866);
            break;
        }
        const std::string& buffer = m_encoding == CEncoding::Cp866 ? cp866 : encoded;
        if (!buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size())
            throw std::runtime_error("cannot write the test file");
    }

    void AppendWords(std::string& out, int count) {
        for (int i = 0; i < count; ++i) {
            out += ' ';
            out += AnyWord();
        }
    }

    // The cp866 word with its first letter in capitals.
    static std::string Capitalised(std::string word) {
        auto& first = reinterpret_cast<unsigned char&>(word[0]);
        if (first >= 0xA0 && first <= 0xAF)  // а..п
            first = static_cast<unsigned char>(first - 0x20);
        else if (first >= 0xE0 && first <= 0xEF)  // р..я
            first = static_cast<unsigned char>(first - 0x50);
        else if (first == 0xF1)  // ё
            first = 0xF0;
        return word;
    }

    const std::string& AnyWord() { return m_words[m_random.Below(static_cast<int>(m_words.size()))]; }

    // A question line: a question word, `count` more words and `end`.
    void AppendQuestionText(std::string& out, int count, char end) {
        out += '"';
        out += m_capitalWords[m_random.Below(static_cast<int>(m_capitalWords.size()))];
        AppendWords(out, count);
        out += end;
        out += '"';
    }

    // An answer: `count` + 1 words, the first capitalised.
    void AppendAnswerText(std::string& out, int count) {
        out += '"';
        out += Capitalised(AnyWord());
        AppendWords(out, count);
        out += '"';
    }

    void AppendIndent(std::string& out) {
        if (m_random.OneIn(6))
            out += m_random.OneIn(2) ? "\t" : "    ";
    }

    void AppendNote(std::string& out) {
        if (m_random.OneIn(4)) {
            out += "      ";
            out += m_notes[m_random.Below(static_cast<int>(m_notes.size()))];
        }
        out += "\r\n";
    }

    void AppendQuestion(std::string& out, std::int64_t number) {
        if (m_random.OneIn(20)) {
            out += "# ";
            out += ToCp866("Раздел");
            out += ' ' + std::to_string(number / 20 + 1) + ':';
            AppendWords(out, m_random.Between(3, 8));
            out += "\r\n";
        }
        const bool radio = m_random.Below(5) < 3;
        if (m_random.OneIn(10))
            out += radio ? "@question radio\r\n" : "@question check\r\n";
        else
            out += radio ? "@QUESTION RADIO\r\n" : "@QUESTION CHECK\r\n";

        const int textLines = m_random.Between(1, 3);
        for (int i = 0; i < textLines; ++i) {
            AppendIndent(out);
            out += "@TEXT ";
            AppendQuestionText(out, m_random.Between(4, 11), i + 1 == textLines ? '?' : ',');
            out += "\r\n";
        }

        const int answers = m_random.Between(3, 6);
        const int right = m_random.Below(answers);
        for (int i = 0; i < answers; ++i) {
            AppendIndent(out);
            if (radio) {
                const int points = i == right ? m_random.Between(1, 3) : (m_random.OneIn(4) ? -1 : 0);
                out += "@CASE " + std::to_string(points) + ' ';
            } else {
                const bool good = m_random.Below(2) == 0;
                const int checked = good ? m_random.Between(1, 2) : -m_random.Between(0, 2);
                const int unchecked = good ? (m_random.OneIn(3) ? -1 : 0) : (m_random.OneIn(3) ? 1 : 0);
                out += "@ITEM " + std::to_string(checked) + ' ' + std::to_string(unchecked) + ' ';
            }
            AppendAnswerText(out, m_random.Between(0, 4));
            AppendNote(out);
        }
        out += "\r\n";
    }

    CRandom m_random;
    CEncoding m_encoding;
    std::vector<std::string> m_words;
    std::vector<std::string> m_capitalWords;
    std::vector<std::string> m_notes;
    std::string m_header;
};

}  // namespace kvil_bench
