// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder of its own under the system's temporary folder, removed with everything in it
// at the end; tests and benchmarks write their files there.
#include <string>
#include <string_view>

class CTempFolder {
public:
    CTempFolder();  // throws std::runtime_error when no folder can be made
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Dir() const { return m_dir; }
    std::string Path(std::string_view name) const;
    // Writes `bytes` to the file `name` in the folder and returns its path; throws
    // std::runtime_error when that fails.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::string m_dir;
};
