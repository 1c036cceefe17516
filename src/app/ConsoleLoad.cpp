// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleLoad.h"

#include <memory>

CPictureAccess PicturesOf(const std::string& file, const CPictureChecker& checker) {
    return {std::make_shared<CFolderPictures>(FolderOf(file)), &checker};
}

CLoadHooks ConsoleHooks(CConsolePassword* password, std::ostream& err) {
    CLoadHooks hooks;
    if (password)
        hooks.password = [password, &err](bool again, CSecret& secret) { return password->Ask(again, secret, err); };
    return hooks;
}

CLoadedTest LoadWhole(CByteSource& source, CLoadHooks hooks, const std::string& file) {
    static const CQtPictureChecker checker;
    hooks.pictures = PicturesOf(file, checker);
    return LoadTestFrom(source, hooks);
}

std::optional<CLoadedTest> LoadConsoleTest(const std::string& file, std::ostream& err, CConsolePassword* password) {
    const CLoadHooks hooks = ConsoleHooks(password, err);
    return ReadFile(file, err, [&](CByteSource& source) { return LoadWhole(source, hooks, file); });
}
