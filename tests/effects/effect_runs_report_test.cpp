// What the effects' steps of an export and of an open tell, run with no main
// window and no document: the words a message box showed go to the run's
// report, in their order, with the severity and the file they concern, and
// no box opens.
#include "common/Globals.h"
#include "common/RunReport.h"
#include "effects/3d/Builtin3dEffect.h"
#include "effects/EffectHost.h"
#include "effects/Preloader.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "swf/ExportSwf.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using qxtest::Messages;

// An author who picks the file given whenever a preloader's file is asked for.
class PickingHost : public CEffectHost
{
public:
    explicit PickingHost(const CString& file) : m_file(file) {}
    CString ChoosePreloaderFile() override
    {
        ++m_nAsked;
        return m_file;
    }

    CString m_file;
    int m_nAsked = 0;
};

struct Told
{
    CString text;
    ReportSeverity severity;
    CString subject;
};

TEST(EffectRunsReport, TheStepsTellTheReportWhatTheirBoxesShowed)
{
    ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    const CString missing = SystemPath::ProgramFolder() + "/no such folder/movie.ziv";

    // A 3D effect of the author's own slot whose script is not there.
    std::unique_ptr<CBuiltIn3dEffect> pEffect(CBuiltIn3dEffect::Create(6014));
    ASSERT_NE(pEffect, nullptr);
    const CString script = pEffect->GetScriptPath();
    ASSERT_FALSE(SystemPath::Exists(script)) << script.GetString();
    CExportSwf0 writer;

    struct Case
    {
        const char* name;
        std::function<void()> run;
        std::vector<Told> told;
        std::function<bool()> after;   // what the step left behind
    };
    CZivFilePreloader preloader;
    PickingHost host("/work/elsewhere/notes.txt");
    CString asked;
    const Case cases[] = {
        {"an export of a 3D effect without its script",
         [&] {
             int counter = 10;
             pEffect->WriteSwfClip(&writer, nullptr, &counter);
         },
         {{QxLoadText(2038) + " " + script, ReportSeverity::kError, script}},
         [&] { return writer.HasFailed() != 0; }},
        {"an open of a preloader whose project file is gone, another file picked",
         [&] {
             if (!preloader.CheckPreloaderFile(missing, nullptr))
                 asked = CZivFilePreloader::AskForPreloaderFile();
         },
         {{"Can't find preloader movie file - " + missing, ReportSeverity::kWarning, missing},
          {QxLoadText(2024), ReportSeverity::kWarning, host.m_file}},
         [&] { return asked.IsEmpty() && preloader.GetPreloaderFile().IsEmpty() && host.m_nAsked == 1; }},
        {"the same open, the chooser cancelled: nothing more is said",
         [&] {
             host.m_file.Empty();
             if (!preloader.CheckPreloaderFile(missing, nullptr))
                 asked = CZivFilePreloader::AskForPreloaderFile();
         },
         {{"Can't find preloader movie file - " + missing, ReportSeverity::kWarning, missing}},
         [&] { return asked.IsEmpty() && host.m_nAsked == 2; }},
    };

    CEffectHost* pFormer = &QxEffectHost();
    QxSetEffectHost(&host);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        CScriptedAsker asker;
        CRunReport report(&asker);
        {
            CRunScope scope(report);
            c.run();
        }
        ASSERT_EQ(report.GetEntries().size(), c.told.size());
        for (size_t i = 0; i < c.told.size(); ++i) {
            EXPECT_EQ(report.GetEntries()[i].text, c.told[i].text);
            EXPECT_EQ(report.GetEntries()[i].type, UINT(MB_OK));
            EXPECT_EQ(report.GetEntries()[i].severity, c.told[i].severity);
            EXPECT_EQ(report.GetEntries()[i].subject, c.told[i].subject);
        }
        EXPECT_TRUE(c.after());
        EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    }
    QxSetEffectHost(pFormer);
}

} // namespace
