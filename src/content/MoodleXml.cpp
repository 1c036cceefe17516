// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoodleXml.h"

#include <algorithm>
#include <map>

#include "HtmlText.h"
#include "XmlReader.h"

namespace {

constexpr std::string_view kPluginFile = "@@PLUGINFILE@@/";
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string UrlDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() + 0 && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string UrlEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

// The text of an element holding <text>, as plain text rows (HTML unless it says otherwise).
std::vector<CBankPart> TextParts(const CXmlElement& element) {
    const std::string format = element.Attribute("format");
    const std::string text = element.ChildText("text");
    if (format == "plain_text" || format == "markdown") {
        std::vector<CBankPart> parts;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            if (std::string line = NormalizeText(std::string_view(text).substr(start, end - start)); !line.empty())
                parts.push_back({false, std::move(line), {}, {}});
            start = end + 1;
        }
        return parts;
    }
    return HtmlToParts(text);
}

std::string OneRow(const std::vector<CBankPart>& parts, bool& picture) {
    std::string out;
    for (const CBankPart& part : parts) {
        if (part.picture) {
            picture = true;
            continue;
        }
        if (!out.empty())
            out += ' ';
        out += part.text;
    }
    return out;
}

bool HasText(const CXmlElement* element) {
    return element && !HtmlToText(element->ChildText("text")).empty();
}

class CQuestionReader {
public:
    CQuestionReader(const CXmlElement& element, CBank& bank) : m_element(element), m_bank(bank) {}
    void Read();

private:
    void ReadBody();
    bool ReadAnswers();

    const CXmlElement& m_element;
    CBank& m_bank;
    CBankQuestion m_question;
};

void CQuestionReader::ReadBody() {
    const CXmlElement* text = m_element.Child("questiontext");
    if (!text)
        return;
    std::map<std::string, std::string> files;
    std::vector<std::string> order;
    for (const CXmlElement& file : text->children) {
        if (file.name != "file")
            continue;
        const std::string name = file.Attribute("name");
        std::optional<std::string> bytes = DecodeBase64(file.text);
        if (!bytes || bytes->empty()) {
            m_bank.Note(file.line, CMessage(MoodleText::BadPicture, {NormalizeText(name)}));
            continue;
        }
        if (files.emplace(name, std::move(*bytes)).second)
            order.push_back(name);
    }
    for (CBankPart& part : TextParts(*text)) {
        if (part.picture) {
            const std::string source = part.text;
            const std::string name = source.rfind(kPluginFile, 0) == 0 ? UrlDecoded(source.substr(kPluginFile.size())) : "";
            const auto file = files.find(name);
            if (file == files.end()) {
                m_bank.Note(m_question.line, CMessage(BankText::PictureLink, {NormalizeText(source)}));
                continue;
            }
            part.text = NormalizeText(name);
            part.bytes = file->second;
            order.erase(std::remove(order.begin(), order.end(), name), order.end());
        }
        m_question.body.push_back(std::move(part));
    }
    // A file the text does not show still belongs to the question: it comes last.
    for (const std::string& name : order)
        m_question.body.push_back({true, NormalizeText(name), {}, files[name]});
}

bool CQuestionReader::ReadAnswers() {
    const std::string type = m_element.Attribute("type");
    bool feedback = false, picture = false;
    for (const CXmlElement& answer : m_element.children) {
        if (answer.name != "answer")
            continue;
        const std::string fraction = answer.Attribute("fraction");
        const std::optional<CWeight> weight = ParseWeight(fraction.empty() ? "0" : fraction);
        if (!weight) {
            m_bank.Fault(answer.line, CMessage(BankText::BadWeight, {NormalizeText(fraction)}));
            return false;
        }
        feedback |= HasText(answer.Child("feedback"));
        CBankAnswer read{{}, *weight, {}, answer.line};
        if (type == "numerical") {
            read.text = NormalizeText(answer.ChildText("text"));
            if (read.text != "*" && !IsDecimalNumber(read.text)) {
                m_bank.Fault(answer.line, CMessage(BankText::BadNumber, {read.text}));
                return false;
            }
            read.tolerance = NormalizeText(answer.ChildText("tolerance"));
            if (read.tolerance == "0")
                read.tolerance.clear();
            if (!read.tolerance.empty() && (!IsDecimalNumber(read.tolerance) || read.tolerance.front() == '-')) {
                m_bank.Fault(answer.line, CMessage(BankText::BadNumber, {read.tolerance}));
                return false;
            }
        } else if (type == "truefalse") {
            read.text = Trim(answer.ChildText("text"));
        } else {
            read.text = OneRow(TextParts(answer), picture);
        }
        m_question.answers.push_back(std::move(read));
    }
    if (feedback)
        m_bank.Note(m_question.line, CMessage(BankText::Feedback));
    if (picture)
        m_bank.Note(m_question.line, CMessage(BankText::AnswerPicture));
    return true;
}

void CQuestionReader::Read() {
    const std::string type = m_element.Attribute("type");
    m_question.line = m_element.line;
    if (type == "category")
        return;
    if (type == "multichoice") {
        const std::string single = Trim(m_element.ChildText("single"));
        m_question.kind = single == "false" || single == "0" ? CBankKind::Check : CBankKind::Radio;
    } else if (type == "truefalse") {
        m_question.kind = CBankKind::Radio;
    } else if (type == "shortanswer") {
        m_question.kind = CBankKind::Word;
    } else if (type == "numerical") {
        m_question.kind = CBankKind::Number;
    } else {
        m_bank.Note(m_question.line, CMessage(BankText::OtherType, {NormalizeText(type)}));
        return;
    }
    if (const CXmlElement* name = m_element.Child("name"))
        if (std::string text = NormalizeText(name->ChildText("text")); !text.empty())
            m_question.comments.push_back(std::move(text));
    ReadBody();
    if (!ReadAnswers())
        return;
    if (HasText(m_element.Child("generalfeedback")))
        m_bank.Note(m_question.line, CMessage(BankText::GeneralFeedback));
    if (type == "truefalse") {
        // Moodle writes the answers "true" and "false"; Kvil shows them in words, "true" first.
        CWeight truth{}, falsity{};
        for (const CBankAnswer& answer : m_question.answers)
            (answer.text == "false" ? falsity : truth) = answer.weight;
        const long long line = m_question.answers.empty() ? m_question.line : m_question.answers.front().line;
        m_question.answers = {{std::string(kTrueText), truth, {}, line}, {std::string(kFalseText), falsity, {}, line}};
    }
    if (m_question.answers.empty()) {
        m_bank.Note(m_question.line, CMessage(BankText::NoAnswers));
        return;
    }
    if (type == "shortanswer") {
        if (Trim(m_element.ChildText("usecase")) == "1")
            m_bank.Note(m_question.line, CMessage(BankText::UseCase));
        for (const CBankAnswer& answer : m_question.answers)
            if (answer.text.find('*') != std::string::npos && answer.text != "*")
                m_bank.Note(answer.line, CMessage(BankText::Wildcard, {answer.text}));
    }
    if (type == "numerical")
        if (const CXmlElement* units = m_element.Child("units"); units && units->Child("unit"))
            m_bank.Note(m_question.line, CMessage(BankText::Units));
    if (std::none_of(m_question.answers.begin(), m_question.answers.end(),
                     [](const CBankAnswer& a) { return a.weight.units > 0; }))
        m_bank.Note(m_question.line, CMessage(BankText::NoRightAnswer));
    m_bank.questions.push_back(std::move(m_question));
}

std::string QuestionType(const CBankQuestion& question) {
    switch (question.kind) {
    case CBankKind::Radio: {
        const auto& a = question.answers;
        if (a.size() == 2 && a[0].text == kTrueText && a[1].text == kFalseText)
            return "truefalse";
        return "multichoice";
    }
    case CBankKind::Check:
        return "multichoice";
    case CBankKind::Word:
        return "shortanswer";
    case CBankKind::Number:
        return "numerical";
    }
    return "multichoice";
}

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::size_t value = kBase64.find(c);
        if (value == std::string_view::npos || padding > 0)
            return std::nullopt;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    if (padding > 2 || bits >= 6)
        return std::nullopt;
    return out;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t chunk = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            chunk |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size())
            chunk |= static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(chunk >> 18) & 63];
        out += kBase64[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[chunk & 63] : '=';
    }
    return out;
}

bool LooksLikeXml(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes.substr(first, 1) == "<";
}

CBank ReadMoodleXml(std::string_view bytes) {
    CBank bank;
    const CXmlDocument document = ReadXml(bytes);
    const CXmlElement* quiz = document.root.Child("quiz");
    if (quiz) {
        for (const CXmlElement& question : quiz->children)
            if (question.name == "question" && question.closed)
                CQuestionReader(question, bank).Read();
    }
    if (document.fault)
        bank.Fault(document.fault->line, document.fault->message);
    else if (!quiz)
        bank.Fault(1, CMessage(MoodleText::NoQuiz));
    return bank;
}

std::string WriteMoodleXml(const CBank& bank, std::vector<CBankNote>& notes) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (const CBankQuestion& question : bank.questions) {
        const std::string type = QuestionType(question);
        std::string name;
        for (const std::string& comment : question.comments)
            name += (name.empty() ? "" : " ") + comment;
        out += "  <question type=\"" + type + "\">\n";
        out += "    <name><text>" + EscapeMarkup(name) + "</text></name>\n";
        std::string html, files;
        for (const CBankPart& part : question.body) {
            if (!part.picture) {
                html += "<p>" + EscapeMarkup(part.text) + "</p>";
                continue;
            }
            if (part.bytes.empty()) {
                notes.push_back({question.line, CMessage(BankText::PictureLink, {part.text}), false});
                continue;
            }
            html += "<p><img src=\"" + std::string(kPluginFile) + UrlEncoded(part.text) + "\" alt=\"" +
                EscapeMarkup(part.alt) + "\"></p>";
            files += "      <file name=\"" + EscapeMarkup(part.text) + "\" path=\"/\" encoding=\"base64\">" +
                EncodeBase64(part.bytes) + "</file>\n";
        }
        out += "    <questiontext format=\"html\">\n      <text>" + EscapeMarkup(html) + "</text>\n" + files +
            "    </questiontext>\n";
        if (question.bestPoints > 0)
            out += "    <defaultgrade>" + std::to_string(question.bestPoints) + "</defaultgrade>\n";
        if (type == "multichoice") {
            out += std::string("    <single>") + (question.kind == CBankKind::Radio ? "true" : "false") +
                "</single>\n    <shuffleanswers>false</shuffleanswers>\n    <answernumbering>none</answernumbering>\n";
        }
        if (type == "shortanswer")
            out += "    <usecase>0</usecase>\n";
        for (const CBankAnswer& answer : question.answers) {
            if (!IsMoodleWeight(answer.weight))
                notes.push_back({answer.line, CMessage(BankText::MoodleWeight, {WeightText(answer.weight)}), false});
            std::string text = answer.text;
            if (type == "truefalse")
                text = text == kTrueText ? "true" : "false";
            out += "    <answer fraction=\"" + WeightText(answer.weight) + "\" format=\"plain_text\"><text>" +
                EscapeMarkup(text) + "</text>";
            if (type == "numerical")
                out += "<tolerance>" + (answer.tolerance.empty() ? std::string("0") : EscapeMarkup(answer.tolerance)) +
                    "</tolerance>";
            out += "</answer>\n";
        }
        out += "  </question>\n";
    }
    out += "</quiz>\n";
    return out;
}
