// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestLoader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <sodium.h>

#include "LineStore.h"
#include "Pools.h"
#include "TestDigest.h"
#include "TestSummary.h"

namespace {

// How a reader hands out the questions it completes: kept whole, or each to a function.
struct CQuestionSink {
    bool keepTexts = true;
    const std::function<void(const CQuestion&)>* each = nullptr;  // none: keep them
};

constexpr std::size_t kHeadSize = 16;

// The first bytes of a source, read ahead to tell its format, then the rest: every byte is still
// read from the source once.
class CHeadSource : public CByteSource {
public:
    explicit CHeadSource(CByteSource& source) : m_source(source) {
        while (m_headSize < kHeadSize) {
            const std::size_t count = m_source.Read(m_head + m_headSize, kHeadSize - m_headSize);
            if (count == 0)
                break;
            m_headSize += count;
        }
    }
    std::string_view Head() const { return std::string_view(m_head, m_headSize); }
    std::size_t Read(char* buffer, std::size_t size) override {
        if (m_served < m_headSize) {
            const std::size_t count = std::min(size, m_headSize - m_served);
            std::memcpy(buffer, m_head + m_served, count);
            m_served += count;
            return count;
        }
        return m_source.Read(buffer, size);
    }
    void Rewind() override {
        m_source.Rewind();
        m_served = 0;
        m_headSize = 0;
    }

private:
    CByteSource& m_source;
    char m_head[kHeadSize];
    std::size_t m_headSize = 0;
    std::size_t m_served = 0;
};

// Why the picture `name` cannot be shown, or an empty message when it can (its size then goes to
// `picture`).
CMessage PictureFault(const CPictureAccess& access, const std::string& name, CPicture* picture) {
    if (!access.source || !access.checker)
        return CMessage(PictureText::NoSource);
    const CPictureBytes read = access.source->Read(name);
    if (!read.fault.Empty())
        return read.fault;
    const CPictureCheck check = access.checker->Check(read.bytes);
    switch (check.verdict) {
    case CPictureCheck::CVerdict::Picture:
        if (check.width <= 0 || check.height <= 0)
            break;
        if (picture) {
            picture->width = check.width;
            picture->height = check.height;
        }
        return {};
    case CPictureCheck::CVerdict::NotPicture:
        break;
    case CPictureCheck::CVerdict::TooManyPixels:
        return CMessage(PictureText::TooManyPixels, {CMessage::Value(std::to_string(check.width)),
                                                     CMessage::Value(std::to_string(check.height))});
    }
    return CMessage(PictureText::NotPicture);
}

// The .kvil text: one pass reads, splits, decides the encoding and parses. Until the encoding is
// known the parser and the directive reader work for every encoding still possible, each into its
// own warnings; the texts are kept as written and decoded at the end.
// `stop`: a picture fault found by an earlier pass, where this one ends.
CLoadedTest ReadKvilText(CByteSource& source, const CLoadHooks& hooks, const CQuestionSink& sink,
                         const std::optional<CParseError>& stop = std::nullopt) {
    constexpr CEncoding kAll[] = {CEncoding::Cp866, CEncoding::Utf8, CEncoding::Cp1251};
    CEncodingSniffer sniffer;
    struct CCandidate {
        CEncoding encoding;
        CWarnings warnings;
        CDirectiveReader directives{warnings};
        bool possible = true;
    };
    std::vector<std::unique_ptr<CCandidate>> candidates;
    for (const CEncoding encoding : kAll) {
        candidates.push_back(std::make_unique<CCandidate>());
        candidates.back()->encoding = encoding;
    }
    auto possible = [&] {
        std::vector<CParseCandidate> list;
        for (const auto& candidate : candidates)
            if (candidate->possible)
                list.push_back({candidate->encoding, &candidate->warnings});
        return list;
    };
    CLoadedTest test;
    CTestParser parser(test.questions, possible(), sink.keepTexts);
    CTestSummary summary;  // of the questions handed out; the kept ones are summed at the end
    if (stop)
        parser.StopAt(*stop);
    std::size_t alive = candidates.size();
    std::size_t streamed = 0;  // questions handed to the sink
    long long lineNumber = 0;  // lines read so far
    if (sink.each) {
        parser.HandOut([&](const CQuestion& question) {
            ++streamed;
            AddToSummary(summary, question);
            (*sink.each)(question);
        });
    }
    std::uint64_t feeds = 0;  // the sniffer's, when the candidates were last weighed
    auto parse = [&](std::string_view line) {
        if (alive > 1 && sniffer.Feeds() != feeds) {
            feeds = sniffer.Feeds();
            bool changed = false;
            for (const auto& candidate : candidates) {
                if (candidate->possible && !sniffer.Possible(candidate->encoding)) {
                    candidate->possible = false;
                    changed = true;
                    --alive;
                }
            }
            if (changed)
                parser.SetCandidates(possible());
        }
        if (hooks.line)
            hooks.line(line);
        ++lineNumber;
        // Whether a line is a directive is the same in every encoding: only those are read.
        if (CDirectiveReader::IsDirectiveLine(line)) {
            for (const auto& candidate : candidates) {
                if (candidate->possible) {
                    candidate->directives.SetQuestionsBegun(parser.QuestionsBegun());
                    candidate->directives.ReadLine(line, candidate->encoding, lineNumber);
                }
            }
        }
        return parser.ParseRawLine(line);
    };
    // A line too long for the read buffer whose start already makes it an error ends the parse
    // with its start alone, so that a huge file without line ends is never held whole.
    auto longLine = [&](std::string_view start) {
        if (!CTestParser::IsFaultyWhateverFollows(start))
            return true;
        parse(start);
        return false;
    };
    ReadRawLinesOnce(source, sniffer, parse, longLine);
    test.error = parser.Finish();
    CWarnings encodingWarnings;
    test.encoding = sniffer.Finish(&encodingWarnings);
    CCandidate& chosen = **std::find_if(candidates.begin(), candidates.end(),
                                        [&](const auto& candidate) { return candidate->encoding == test.encoding; });
    // The questions kept, in one pass over them: their texts decoded as shown, summed and hashed.
    const bool upper = !chosen.directives.Result().settings.keepCase;
    std::vector<CPicture*> pictures;  // those kept, in file order
    std::optional<CTestDigest> digest;
    if (sink.keepTexts)
        digest.emplace(test.questions.size());
    std::vector<char> scratch;
    std::string stored;
    for (const auto& question : test.questions) {
        AddToSummary(summary, *question);
        if (!sink.keepTexts)
            continue;
        StoreTexts(*question, test.encoding, upper, scratch);
        for (CPicture& picture : question->m_pictures) {
            stored.clear();
            AppendDecodedLine(picture.file, test.encoding, stored);
            picture.file.swap(stored);
            pictures.push_back(&picture);
        }
        digest->Add(*question);
    }
    chosen.warnings.AddFirst(encodingWarnings.TakeInLineOrder());
    WarnOfPools(chosen.directives.Result(), sink.each ? streamed : test.questions.size(), chosen.warnings);
    // A scale is judged against the whole test only.
    if (!test.error)
        WarnOfScale(chosen.directives.Result(), summary.maxPoints, chosen.warnings);
    test.warnings = chosen.warnings.TakeInLineOrder();
    test.directives = chosen.directives.TakeResult();
    if (digest)
        test.digest = digest->Finish(test.directives.settings);
    // Each picture is checked once its name can be decoded; the first that cannot be shown ends
    // the reading there, so the file is read again up to that line.
    test.pictures = hooks.pictures.source;
    const auto& lines = parser.Pictures();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (stop && lines[i].line >= stop->line)
            break;
        std::string name;
        AppendDecodedLine(lines[i].written, test.encoding, name);
        const CMessage fault = PictureFault(hooks.pictures, name, i < pictures.size() ? pictures[i] : nullptr);
        if (fault.Empty() || stop)
            continue;
        CParseError error{lines[i].line, CMessage(PictureText::Fault, {CMessage::Value(name), fault}), {}};
        source.Rewind();
        if (hooks.restart)
            hooks.restart();
        static const std::function<void(const CQuestion&)> kDrop = [](const CQuestion&) {};
        return ReadKvilText(source, hooks, sink.each ? CQuestionSink{false, &kDrop} : sink, error);
    }
    return test;
}

// Every byte of a source, at most `limit` of them; more is refused as too large.
std::string ReadAll(CByteSource& source, std::size_t limit) {
    std::string bytes;
    char buffer[1 << 16];
    while (const std::size_t count = source.Read(buffer, sizeof buffer)) {
        if (bytes.size() + count > limit)
            throw CNotSealedError();
        bytes.append(buffer, count);
    }
    return bytes;
}

void Wipe(std::string& text) {
    sodium_memzero(text.data(), text.size());
    text.clear();
}

// A sealed test: opened with the password the hooks give (asked again after a wrong one), then
// its test read as a .kvil text from memory, the files it names handed out from the seal.
// The pictures of a sealed test: the files that came in its seal, by the names the test gives them.
class CSealedPictures : public CPictureSource {
public:
    explicit CSealedPictures(std::shared_ptr<const CSealedContents> contents) : m_contents(std::move(contents)) {}
    CPictureBytes Read(std::string_view name) const override {
        if (const std::string* bytes = m_contents->Find(name))
            return {*bytes, {}};
        return {{}, CMessage(PictureText::Missing)};
    }

private:
    std::shared_ptr<const CSealedContents> m_contents;
};

CLoadedTest ReadSealedTest(CByteSource& source, const CLoadHooks& hooks, const CQuestionSink& sink) {
    const std::string bytes = ReadAll(source, kMaxSealedSize);
    CSealHeader header;
    if (!ReadSealHeader(bytes, header))
        throw CNotSealedError();
    if (!hooks.password)
        throw CWrongPasswordError();
    COpenedSeal opened;
    for (bool again = false; opened.outcome != CSealOutcome::Opened; again = true) {
        CSecret password;
        if (!hooks.password(again, password))
            throw CNoPasswordError();
        opened = OpenSealed(bytes, password.View());
        if (opened.outcome == CSealOutcome::NotSealed)
            throw CNotSealedError();
    }
    CStringSource text(std::move(opened.contents.test));
    Wipe(opened.contents.test);
    auto contents = std::make_shared<CSealedContents>(std::move(opened.contents));
    CLoadHooks inner = hooks;
    inner.pictures.source = std::make_shared<CSealedPictures>(contents);
    CLoadedTest test = ReadKvilText(text, inner, sink);
    test.sealed = std::move(contents);
    test.signKey = std::move(opened.signKey);
    return test;
}

// The formats a test may be in, tried in order; the first whose `Matches` accepts the file's first
// bytes reads it. The .kvil text has no mark of its own, so it comes last and takes
// anything.
struct CTestFormat {
    const char* name;
    bool (*Matches)(std::string_view head);
    CLoadedTest (*Read)(CByteSource& source, const CLoadHooks& hooks, const CQuestionSink& sink);
};

constexpr CTestFormat kFormats[] = {
    {"kvil sealed", LooksSealed, ReadSealedTest},
    {"kvil", [](std::string_view) { return true; },
     [](CByteSource& source, const CLoadHooks& hooks, const CQuestionSink& sink) {
         return ReadKvilText(source, hooks, sink);
     }},
};

CLoadedTest Load(CByteSource& source, const CLoadHooks& hooks, const CQuestionSink& sink) {
    CHeadSource head(source);
    for (const CTestFormat& format : kFormats)
        if (format.Matches(head.Head()))
            return format.Read(head, hooks, sink);
    return kFormats[std::size(kFormats) - 1].Read(head, hooks, sink);
}

CLoadResult ToLoadResult(CLoadedTest&& test) {
    CLoadResult result;
    result.encoding = test.encoding;
    result.error = std::move(test.error);
    result.warnings = std::move(test.warnings);
    result.directives = std::move(test.directives);
    return result;
}

}  // namespace

CLoadedTest LoadTestFile(const std::string& path, const CPictureChecker* checker) {
    CFileSource source(path);
    CLoadHooks hooks;
    hooks.pictures = {std::make_shared<CFolderPictures>(FolderOf(path)), checker};
    return LoadTestFrom(source, hooks);
}

CLoadedTest LoadTestFrom(CByteSource& source, const CLoadHooks& hooks) {
    return Load(source, hooks, CQuestionSink{});
}

CLoadedTest StreamTest(CByteSource& source, const std::function<void(const CQuestion&)>& question,
                       const CLoadHooks& hooks) {
    return Load(source, hooks, CQuestionSink{false, &question});
}

CLoadResult LoadTest(CByteSource& source, CQuestionList& questions, std::vector<std::string>* lines) {
    std::vector<std::string> raw;
    CLoadHooks hooks;
    if (lines) {
        hooks.line = [&](std::string_view line) { raw.emplace_back(line); };
        hooks.restart = [&] { raw.clear(); };
    }
    CLoadedTest test = LoadTestFrom(source, hooks);
    if (lines) {
        for (const std::string& line : raw) {
            lines->emplace_back();
            AppendDecodedLine(line, test.encoding, lines->back());
        }
    }
    questions.insert(questions.end(), std::make_move_iterator(test.questions.begin()),
                     std::make_move_iterator(test.questions.end()));
    return ToLoadResult(std::move(test));
}

CLoadResult LoadTest(CByteSource& source, CQuestionList& questions, CLineStore& lines) {
    lines.Reset(CEncoding::Cp866);
    CLoadHooks hooks;
    hooks.line = [&](std::string_view line) { lines.Append(line); };
    hooks.restart = [&] { lines.Reset(CEncoding::Cp866); };
    CLoadedTest test = LoadTestFrom(source, hooks);
    lines.SetEncoding(test.encoding);
    questions.insert(questions.end(), std::make_move_iterator(test.questions.begin()),
                     std::make_move_iterator(test.questions.end()));
    return ToLoadResult(std::move(test));
}

CLoadResult LoadTest(CByteSource& source, const std::function<void(const CQuestion&)>& question) {
    return ToLoadResult(StreamTest(source, question));
}
