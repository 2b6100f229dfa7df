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

// The test process's pages: null when chromium or node is missing. Kept
// for the process: the driver ends with the browser when the process ends
// and closes its input.
inline ChromiumPages* TheChromiumPages()
{
    if (!std::filesystem::exists("/usr/bin/chromium") || QStandardPaths::findExecutable("node").isEmpty())
        return nullptr;
    static ChromiumPages* pPages = new ChromiumPages;
    return pPages;
}

// A screenshot, a hover, a hash and a ready expression as
// ChromiumPages::Load takes them.
inline std::string LoadPageInChromium(const std::filesystem::path& page, const std::string& check,
                                      const std::string& shot = "-", const std::string& hover = std::string(),
                                      const std::string& hash = std::string(), const std::string& ready = std::string())
{
    ChromiumPages* pPages = TheChromiumPages();
    return pPages ? pPages->Load(page, check, shot, hover, hash, ready) : std::string();
}

// A page at an address of the program's local web server, as the desktop's
// browser is given it (ChromiumPages::LoadServed): "" when chromium or node
// is missing.
inline std::string LoadServedPageInChromium(const std::string& address, const std::string& check,
                                            const std::string& ready, const std::string& drawn)
{
    ChromiumPages* pPages = TheChromiumPages();
    return pPages ? pPages->LoadServed(address, check, ready, drawn) : std::string();
}

} // namespace qxtest
