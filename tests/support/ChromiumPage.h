// Loads a page in headless Chromium as a visitor does (tests/html5/load_page.mjs)
// and returns its report: one JSON line with the console and script errors
// of the load and the answer of a check expression; "" when chromium or node
// is missing. The pages of a test process load one after another in one
// browser, each in a context of its own (ChromiumPages.h: a browser that
// crashed is started again once, and the test's output says so).
#pragma once

#include "support/ChromiumPages.h"

#include <QStandardPaths>

#include <filesystem>
#include <string>

namespace qxtest {

// A screenshot, a hover, a hash and a ready expression as
// ChromiumPages::Load takes them.
inline std::string LoadPageInChromium(const std::filesystem::path& page, const std::string& check,
                                      const std::string& shot = "-", const std::string& hover = std::string(),
                                      const std::string& hash = std::string(), const std::string& ready = std::string())
{
    const std::string node = QStandardPaths::findExecutable("node").toStdString();
    if (!std::filesystem::exists("/usr/bin/chromium") || node.empty())
        return std::string();
    // Kept for the process: the driver ends with the browser when the
    // process ends and closes its input.
    static ChromiumPages* pPages = new ChromiumPages;
    return pPages->Load(page, check, shot, hover, hash, ready);
}

} // namespace qxtest
