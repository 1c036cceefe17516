// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

CTempFolder::CTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvil_XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error(pattern + ": " + std::strerror(errno));
    m_dir = pattern;
}

CTempFolder::~CTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

std::string CTempFolder::Path(std::string_view name) const { return m_dir + '/' + std::string(name); }

std::string CTempFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = Path(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!file || std::fclose(file) != 0 || !written)
        throw std::runtime_error(path + ": cannot be written");
    return path;
}
