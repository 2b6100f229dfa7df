// One headless Chromium that a test suite loads its pages in: started with
// the suite's first page, stopped when the suite ends (Stop, from the
// suite's TearDownTestSuite). Tests that need it skip where the browser or
// node is not installed (CanPlay).
#pragma once

#include "support/ChromiumPages.h"

#include <QStandardPaths>

#include <filesystem>
#include <memory>

namespace qxtest {

class SuiteBrowser
{
public:
    static bool CanPlay()
    {
        return std::filesystem::exists("/usr/bin/chromium") && !QStandardPaths::findExecutable("node").isEmpty();
    }
    static ChromiumPages& Pages()
    {
        std::unique_ptr<ChromiumPages>& pages = Held();
        if (!pages)
            pages = std::make_unique<ChromiumPages>();
        return *pages;
    }
    static void Stop() { Held().reset(); }

private:
    static std::unique_ptr<ChromiumPages>& Held()
    {
        static std::unique_ptr<ChromiumPages> s_pPages;
        return s_pPages;
    }
};

} // namespace qxtest
