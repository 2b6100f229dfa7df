// A change of the export version across ActionScript 1/2 and ActionScript 3
// in File > Export Settings: the version list asks first what the change
// means for the movie; OK of the settings applies a confirmed change (the
// objects' old code goes, with its report), Cancel or No leave the version
// and the scripts as they were. A library component timeline of several
// frames counts as a component the change converts, and turns the version-6
// components on.
#include "actions/ScriptActions.h"
#include "app/ExportSettingsDlg.h"
#include "app/RemovedCodeDlg.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace version_change_test {

namespace {

using qxtest::Messages;

constexpr UINT kExportSettings = 33181;
constexpr const char* kToAS3 = "9 - ActionScript 3.0";
constexpr const char* kVersion8 = "8 - ActionScript 1.0";

class VersionChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        doc->m_nSwfVersion = 8;
        Messages().Clear();
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // Opens the export settings, lets `onPage` work the SWF page, and
    // closes the settings with `button`. Answers any question with `answer`
    // and notes whether the report of removed code was shown.
    void Settings(const std::function<void(CSwfSettingsPage&)>& onPage, int answer, UINT button)
    {
        reportShown = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pSettings = dynamic_cast<CExportSettingsDlg*>(&d)) {
                // What the settings' trial export said is not this test's.
                Messages().Clear();
                Messages().QueueAnswer(answer);
                onPage(pSettings->m_sheet.m_swfPage);
                qxtest::Click(d, button);
            } else if (dynamic_cast<CRemovedAS1Code*>(&d)) {
                reportShown = true;
            }
        });
        ASSERT_TRUE(window.ChooseMenu(kExportSettings));
        CDialog::SetModalDriver(nullptr);
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    bool reportShown = false;
};

TEST_F(VersionChange, ExportSettingsApplyAConfirmedChangeOnOkOnly)
{
    auto* pClip = new CShapeSprite("clip");
    pClip->InitMovie(doc);
    pClip->AssignNextLevelIn(doc->GetMainMovie());
    doc->AddShapeParent(pClip);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));

    struct Case
    {
        const char* name;
        int answer;
        UINT button;
        int version;     // afterwards
        bool bRemoved;   // the object's script taken out, with its report
        const char* shown;   // the list's entry after the answer
    };
    const Case cases[] = {
        {"yes, OK", IDYES, IDOK, 9, true, kToAS3},
        {"yes, Cancel", IDYES, IDCANCEL, 8, false, kToAS3},
        {"no, OK", IDNO, IDOK, 8, false, kVersion8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->m_nSwfVersion = 8;
        while (pClip->GetActionCount() > 0)
            pClip->RemoveActionAt(0);
        pClip->AddAction(new CSpriteActionScripting("onClipEvent (load) { kept = 1; }"));
        doc->SetModifiedFlag(FALSE);
        CString shown;
        std::string question;
        Settings(
            [&](CSwfSettingsPage& page) {
                qxtest::Choose(page, CSwfSettingsPage::IDC_VERSION, kToAS3);
                shown = qxtest::Selected(page, CSwfSettingsPage::IDC_VERSION);
                if (Messages().Count() > 0)
                    question = Messages().Last().GetString();
            },
            c.answer, c.button);
        EXPECT_NE(question.find("The movie contains action scripting. All the action scripting will have to be "
                                "manually converted to AS3."),
                  std::string::npos)
            << question;
        EXPECT_NE(question.find("Do you want to proceed with changing the Flash version to 9?"), std::string::npos);
        EXPECT_EQ(shown, CString(c.shown));
        EXPECT_EQ(doc->m_nSwfVersion, c.version);
        EXPECT_EQ(pClip->GetActionCount(), c.bRemoved ? 0 : 1);
        EXPECT_EQ(reportShown, c.bRemoved);
    }
}

TEST_F(VersionChange, AMultiFrameLibraryComponentCountsAsAComponent)
{
    const std::string note = "The movie has one or more AS1 components (e.g., slide show). In converting to a "
                             "higher Flash version export, all components will be converted to AS3 components.";
    for (const int frames : {2, 1}) {
        SCOPED_TRACE(frames);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = 8;
        doc->m_bIncludeVersion6Components = 0;
        auto* pComponent = new CZivMovie;
        pComponent->SetDocument(doc);
        pComponent->m_bMainMovie = 0;
        pComponent->m_bComponentMovie = 1;
        for (int k = 0; k < frames; ++k) {
            pComponent->AppendNewKeyFrame();
            pComponent->GetKeyFrame(k)->SetTweenCountRaw(0);
        }
        pComponent->m_LinkageName = "ScrollBar";
        doc->AddLibMovieClip(pComponent);
        BOOL bSettingAtQuestion = 0;
        size_t asked = 0;
        std::string question;
        Settings(
            [&](CSwfSettingsPage& page) {
                // The settings' trial export may have turned it on already.
                doc->m_bIncludeVersion6Components = 0;
                qxtest::Choose(page, CSwfSettingsPage::IDC_VERSION, kToAS3);
                asked = Messages().Count();
                if (asked > 0)
                    question = Messages().Last().GetString();
                bSettingAtQuestion = doc->m_bIncludeVersion6Components;
            },
            IDNO, IDCANCEL);
        if (frames == 1) {
            EXPECT_EQ(asked, 0u);
            EXPECT_FALSE(bSettingAtQuestion);
            continue;
        }
        ASSERT_EQ(asked, 1u);
        EXPECT_EQ(question.rfind(note, 0), 0u) << question;
        EXPECT_TRUE(bSettingAtQuestion);
        EXPECT_EQ(doc->m_nSwfVersion, 8);
    }
}

} // namespace

}  // namespace version_change_test
