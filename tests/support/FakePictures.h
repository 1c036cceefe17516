// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures for tests without Qt's readers: a picture source of named byte strings and a checker
// that takes "PIC WIDTH HEIGHT" for a picture of that size and anything else for none.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "PictureSource.h"

class CFakePictureSource : public CPictureSource {
public:
    std::map<std::string, std::string, std::less<>> files;
    mutable int reads = 0;
    CPictureBytes Read(std::string_view name) const override {
        ++reads;
        const auto file = files.find(name);
        if (file == files.end())
            return {{}, "файла нет"};
        return {file->second, {}};
    }
};

class CFakePictureChecker : public CPictureChecker {
public:
    // Pictures of more pixels than this are refused as too large.
    long long maxPixels = 100'000'000;
    CPictureCheck Check(std::string_view bytes) const override {
        CPictureCheck check;
        int width = 0, height = 0;
        if (std::sscanf(std::string(bytes).c_str(), "PIC %d %d", &width, &height) != 2 || width <= 0 || height <= 0)
            return check;
        check.width = width;
        check.height = height;
        check.verdict = static_cast<long long>(width) * height > maxPixels ? CPictureCheck::CVerdict::TooManyPixels
                                                                            : CPictureCheck::CVerdict::Picture;
        return check;
    }
};

// A source and a checker together, for CLoadHooks::pictures.
struct CFakePictures {
    std::shared_ptr<CFakePictureSource> source = std::make_shared<CFakePictureSource>();
    CFakePictureChecker checker;
    CPictureAccess Access() const { return {source, &checker}; }
};
