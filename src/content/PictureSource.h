// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the pictures of a test come from and how they are checked. The loader reads each picture
// through a CPictureSource (the files beside a test file; a sealed test will be one of its own)
// and asks a CPictureChecker, which the application implements with its image readers, whether
// the bytes are a picture and how large; the content layer decodes nothing itself.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "Message.h"

// The largest picture file read.
constexpr std::size_t kMaxPictureBytes = 20u << 20;

// The texts of the reasons a picture is refused, in one place.
namespace PictureText {
inline constexpr CTextId Absolute = KVIL_TRANSLATE_NOOP("PictureSource", "путь должен быть относительным, от папки теста");
inline constexpr CTextId Outside = KVIL_TRANSLATE_NOOP("PictureSource", "путь ведёт из папки теста");
inline constexpr CTextId LinkOutside = KVIL_TRANSLATE_NOOP("PictureSource", "ссылка ведёт из папки теста");
inline constexpr CTextId Missing = KVIL_TRANSLATE_NOOP("PictureSource", "файла нет");
inline constexpr CTextId NotRegular = KVIL_TRANSLATE_NOOP("PictureSource", "это не обычный файл");
inline constexpr CTextId TooLarge = KVIL_TRANSLATE_NOOP("PictureSource", "файл больше 20 МиБ");
inline constexpr CTextId Unreadable = KVIL_TRANSLATE_NOOP("PictureSource", "файл не читается: %1");
inline constexpr CTextId NotPicture = KVIL_TRANSLATE_NOOP("PictureSource", "это не картинка, которую Kvil умеет показать");
inline constexpr CTextId TooManyPixels = KVIL_TRANSLATE_NOOP("PictureSource", "картинка слишком велика: %1 × %2 точек");
inline constexpr CTextId NoSource = KVIL_TRANSLATE_NOOP("PictureSource", "у этого теста нет картинок");
// The fault on the "@PICTURE" line: the file, then the reason.
inline constexpr CTextId Fault = KVIL_TRANSLATE_NOOP("PictureSource", "Картинка \"%1\": %2");
}  // namespace PictureText

// The bytes of one picture, or why there are none.
struct CPictureBytes {
    std::string bytes;
    CMessage fault;  // empty when `bytes` holds the picture
};

class CPictureSource {
public:
    virtual ~CPictureSource() = default;
    // The picture `name` names (UTF-8, as its "@PICTURE" line writes it).
    virtual CPictureBytes Read(std::string_view name) const = 0;
};

// The pictures of a test file: files inside the test's folder (or its subfolders), read only when
// they are regular files of at most kMaxPictureBytes whose path, links followed, stays inside.
class CFolderPictures : public CPictureSource {
public:
    explicit CFolderPictures(std::string folder) : m_folder(std::move(folder)) {}
    CPictureBytes Read(std::string_view name) const override;
private:
    std::string m_folder;
};

// The folder of the file `path` ("." for a bare name).
std::string FolderOf(const std::string& path);

// What a checker says of a picture's bytes.
struct CPictureCheck {
    enum class CVerdict { Picture, NotPicture, TooManyPixels };
    CVerdict verdict = CVerdict::NotPicture;
    int width = 0;  // the size it decodes to (also for TooManyPixels, as far as known)
    int height = 0;
};

class CPictureChecker {
public:
    virtual ~CPictureChecker() = default;
    // Whether `bytes` are a picture the program can show, and its size. Never allocates the
    // bitmap of a picture beyond the checker's limit.
    virtual CPictureCheck Check(std::string_view bytes) const = 0;
};

// What the loader needs for pictures: where they come from and who checks them. Without either, a
// "@PICTURE" line is a fault.
struct CPictureAccess {
    std::shared_ptr<const CPictureSource> source;
    const CPictureChecker* checker = nullptr;
};
