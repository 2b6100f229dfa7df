// The movie exported as an HTML5 page as the user exports it: the HTML5
// level chosen, the page runtime set in the export's options, and File >
// As Html5 Web Page... answered with the page's path.
#pragma once

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/IdleUpdate.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qxtest {

// The page written at path for the runtime (bOwn: the program's own, else
// the CreateJS-based one), its folder made; false (with the messages shown
// in the test's failure) when no page was written.
inline bool ExportHtml5PageThroughMenu(ProgramWindow& window, const std::filesystem::path& page, BOOL bOwn)
{
    constexpr UINT kExportWebPage = 33268;
    CMainFrame* pFrame = window.Frame();
    pFrame->SwitchToSkillLevel(QX_SKILL_HTML5_KEYFRAMES);
    PumpEvents();
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    window.Doc()->m_bHtml5OwnRuntime = bOwn;
    window.Doc()->m_nHtml5Library = bOwn ? 1 : 0;
    std::filesystem::create_directories(page.parent_path());
    Messages().Clear();
    Choosers().QueuePath(page.string().c_str());
    const bool bWritten = window.ChooseMenu(kExportWebPage) && std::filesystem::exists(page);
    EXPECT_TRUE(bWritten) << "no page written: " << Messages().Texts();
    return bWritten;
}

} // namespace qxtest
