// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureSource.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "Cp866Encoder.h"
#include "FakePictures.h"
#include "QuestionCopy.h"
#include "TempFolder.h"
#include "TestLoader.h"

namespace {

TEST(FolderPicturesTest, ReadsOnlyRegularFilesInsideTheTestsFolder) {
    CTempFolder outside;
    outside.Write("secret.png", "PIC 1 1");
    CTempFolder folder;
    folder.Write("map.png", "PIC 4 3");
    ASSERT_EQ(::mkdir(folder.Path("sub").c_str(), 0700), 0);
    folder.Write("sub/deep.png", "PIC 2 2");
    ASSERT_EQ(::symlink("map.png", folder.Path("inside-link.png").c_str()), 0);
    ASSERT_EQ(::symlink((outside.Dir() + "/secret.png").c_str(), folder.Path("outside-link.png").c_str()), 0);
    ASSERT_EQ(::symlink(outside.Dir().c_str(), folder.Path("outside-folder").c_str()), 0);
    ASSERT_EQ(::mkfifo(folder.Path("fifo.png").c_str(), 0600), 0);
    {
        std::ofstream big(folder.Path("big.png"), std::ios::binary);
        big.seekp(static_cast<std::streamoff>(kMaxPictureBytes));
        big.put('x');
    }
    const CFolderPictures pictures(folder.Dir());
    const struct {
        const char* name;
        const char* bytes;
        const char* fault;
    } cases[] = {
        {"map.png", "PIC 4 3", ""},
        {"./sub/deep.png", "PIC 2 2", ""},
        {"sub/../map.png", "", PictureText::Outside.source},
        {"../secret.png", "", PictureText::Outside.source},
        {"/etc/passwd", "", PictureText::Absolute.source},
        {"inside-link.png", "PIC 4 3", ""},
        {"outside-link.png", "", PictureText::LinkOutside.source},
        {"outside-folder/secret.png", "", PictureText::LinkOutside.source},
        {"missing.png", "", PictureText::Missing.source},
        {"sub", "", PictureText::NotRegular.source},
        {"fifo.png", "", PictureText::NotRegular.source},
        {"big.png", "", PictureText::TooLarge.source},
    };
    for (const auto& c : cases) {
        const CPictureBytes read = pictures.Read(c.name);
        EXPECT_EQ(read.fault.Russian(), c.fault) << c.name;
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
    }
    EXPECT_EQ(FolderOf("/a/b/test.kvil"), "/a/b");
    EXPECT_EQ(FolderOf("test.kvil"), ".");
}

const std::string kTest = "@QUESTION RADIO\n"
                          "@TEXT \"Карта\"\n"
                          "@PICTURE \"map.png\" \"Карта Европы\"\n"
                          "@CASE 1 \"Да\"\n"
                          "@QUESTION RADIO\n"
                          "@PICTURE \"второй.png\"\n"
                          "@CASE 1 \"Нет\"\n"
                          "#! NAVIGATION\n";

CLoadedTest LoadWith(const CFakePictures& pictures, const std::string& bytes) {
    CStringSource source(bytes);
    CLoadHooks hooks;
    hooks.pictures = pictures.Access();
    return LoadTestFrom(source, hooks);
}

TEST(TestPicturesTest, EveryPictureIsCheckedAndItsSizeKept) {
    CFakePictures pictures;
    pictures.source->files = {{"map.png", "PIC 1000 750"}, {"второй.png", "PIC 20 10"}};
    // The file name is decoded as the texts are, cp866 here, and looked up as UTF-8.
    const CLoadedTest test = LoadWith(pictures, ToCp866(kTest));
    ASSERT_FALSE(test.error) << test.error->Text();
    ASSERT_EQ(test.questions.size(), 2u);
    EXPECT_EQ(test.questions[0]->m_pictures, (std::vector<CPicture>{{1, "map.png", 1000, 750}}));
    EXPECT_EQ(test.questions[1]->m_pictures, (std::vector<CPicture>{{0, "второй.png", 20, 10}}));
    EXPECT_EQ(test.questions[0]->Text(1), "КАРТА ЕВРОПЫ");
    EXPECT_EQ(test.pictures, pictures.source);
    EXPECT_TRUE(test.directives.settings.navigation);
}

TEST(TestPicturesTest, APictureThatCannotBeShownEndsTheReadingOnItsLine) {
    const struct {
        const char* name;
        std::map<std::string, std::string, std::less<>> files;
        std::string message;
    } cases[] = {
        {"missing", {{"map.png", "PIC 1 1"}}, "Картинка \"второй.png\": файла нет"},
        {"no picture", {{"map.png", "PIC 1 1"}, {"второй.png", "GIF?"}},
         "Картинка \"второй.png\": это не картинка, которую Kvil умеет показать"},
        {"too many pixels", {{"map.png", "PIC 1 1"}, {"второй.png", "PIC 20000 20000"}},
         "Картинка \"второй.png\": картинка слишком велика: 20000 × 20000 точек"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFakePictures pictures;
        pictures.source->files = c.files;
        std::vector<std::string> lines;
        CStringSource source(kTest);
        CLoadHooks hooks;
        hooks.pictures = pictures.Access();
        hooks.line = [&](std::string_view line) { lines.emplace_back(line); };
        hooks.restart = [&] { lines.clear(); };
        const CLoadedTest test = LoadTestFrom(source, hooks);
        ASSERT_TRUE(test.error);
        EXPECT_EQ(test.error->line, 6);
        EXPECT_EQ(test.error->message, c.message);
        // As after any fault: the questions before it, the last one cut at the faulty line, and
        // nothing of the lines after it (the directive of line 8 is not read).
        ASSERT_EQ(test.questions.size(), 2u);
        EXPECT_EQ(test.questions[1]->GetItemCount(), 0);
        EXPECT_EQ(lines.size(), 6u);
        EXPECT_FALSE(test.directives.settings.navigation);
        CStringSource again(kTest);
        int streamed = 0;
        CLoadHooks streamHooks;
        streamHooks.pictures = pictures.Access();
        const CLoadedTest stream = StreamTest(again, [&](const CQuestion&) { ++streamed; }, streamHooks);
        EXPECT_EQ(stream.error, test.error);
        EXPECT_GE(streamed, 2);
    }
}

TEST(TestPicturesTest, WithoutAPictureSourceAPictureIsAFault) {
    CStringSource source(kTest);
    const CLoadedTest test = LoadTestFrom(source);
    ASSERT_TRUE(test.error);
    EXPECT_EQ(test.error->line, 3);
    EXPECT_EQ(test.error->message, "Картинка \"map.png\": у этого теста нет картинок");
}

TEST(KeepCaseTest, TextsAreKeptAsWrittenInEveryEncoding) {
    const std::string file = "#! KEEP CASE\n@QUESTION radio\n@TEXT \"NaCl и pH, ёлка\"\n@CASE 1 \"H₂O\"\n";
    for (const std::string& bytes : {file, ToCp866("#! KEEP CASE\n@QUESTION radio\n@TEXT \"NaCl и pH, ёлка\"\n")}) {
        CStringSource source(bytes);
        const CLoadedTest test = LoadTestFrom(source);
        ASSERT_FALSE(test.error);
        ASSERT_EQ(test.questions.size(), 1u);
        EXPECT_EQ(test.questions[0]->Text(0), "NaCl и pH, ёлка");
        EXPECT_TRUE(test.directives.settings.keepCase);
    }
    CStringSource without(file.substr(file.find('\n') + 1));
    EXPECT_EQ(LoadTestFrom(without).questions[0]->Text(0), "NACL И PH, ЁЛКА");
}

}  // namespace
