// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureSource.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>

#include "SafeRead.h"
#include "Warnings.h"

namespace {

CPictureBytes Refused(CTextId reason, std::string value = {}) {
    return {{}, CMessage(reason, {CMessage::Value(std::move(value))})};
}

// The absolute path with every link resolved, or nothing (errno says why).
std::optional<std::string> Resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

CPictureBytes CFolderPictures::Read(std::string_view name) const {
    if (name.empty())
        return Refused(PictureText::Missing);
    if (name.front() == '/')
        return Refused(PictureText::Absolute);
    if (name.find('\0') != std::string_view::npos)
        return Refused(PictureText::Missing);
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return Refused(PictureText::Outside);
        start = end + 1;
    }
    const std::optional<std::string> folder = Resolved(m_folder);
    if (!folder)
        return Refused(PictureText::Missing);
    const std::string path = m_folder + '/' + std::string(name);
    const std::optional<std::string> file = Resolved(path);
    if (!file) {
        if (errno == ENOENT || errno == ENOTDIR) {
            // A dangling link is a missing file wherever it pointed.
            return Refused(PictureText::Missing);
        }
        return Refused(PictureText::Unreadable, std::generic_category().message(errno));
    }
    const std::string inside = *folder == "/" ? *folder : *folder + '/';
    if (file->compare(0, inside.size(), inside) != 0)
        return Refused(PictureText::LinkOutside);
    CPictureBytes picture;
    // The resolved path has no links left; one put there since is not followed.
    const CReadCheck check = ReadRegularFile(*file, kMaxPictureBytes, picture.bytes, CLinkRule::Never);
    if (check.Ok())
        return picture;
    if (check.notRegular)
        return Refused(PictureText::NotRegular);
    if (check.error == EFBIG)
        return Refused(PictureText::TooLarge);
    if (check.error == ENOENT)
        return Refused(PictureText::Missing);
    return Refused(PictureText::Unreadable, check.reason);
}
