// The script editor's key-frame picker: the key frames of a scene by their
// labels, a star beside those with a script; a click chooses one. A lone
// scene whose frame count fell behind its key frames is put right, and the
// document is then modified. The scene picker of Change Scene: a click
// chooses a scene.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "app/ScenePickDlg.h"
#include "panels/ScriptFramesDlg.h"
#include "support/ActionDoubles.h"
#include "support/DialogControls.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FramePickersTest : public ::testing::Test
{
protected:
    // Key frames up to nKeyFrames, the second with a script; scene 0 with
    // the frame count given.
    void Build(int nKeyFrames, int nSceneFrames)
    {
        CZivDoc* pDoc = window.Doc();
        while (pDoc->GetKeyFrameCount() < nKeyFrames)
            pDoc->AppendNewKeyFrame();
        pDoc->GetKeyFrame(1)->AddAction(new qxtest::ScriptDouble);
        pDoc->GetScene(0)->SetFrameCount(nSceneFrames);
        pDoc->SetModifiedFlag(FALSE);
    }
    // Runs the picker on the movie-wide frame, notes its lines and the
    // selected one, and clicks the line given.
    template <class Dlg>
    void Pick(Dlg& dlg, const char* pszClick)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            lines.clear();
            for (const CString& line : qxtest::ListEntries(d, CScriptFramesDlg::IDC_FRAMES))
                lines.emplace_back(static_cast<const char*>(line));
            selected = static_cast<const char*>(qxtest::ListSelected(d, CScriptFramesDlg::IDC_FRAMES));
            qxtest::ChooseListEntry(d, CScriptFramesDlg::IDC_FRAMES, pszClick);
        });
        dlg.DoModal();
        CDialog::SetModalDriver(nullptr);
    }
    qxtest::ProgramWindow window;
    std::vector<std::string> lines;
    std::string selected;
};

TEST_F(FramePickersTest, ALoneSceneIsPutRightAndEveryKeyFrameListed)
{
    struct Case
    {
        int nSceneFrames;
        bool bModified;
    };
    for (const Case& c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.nSceneFrames);
        Build(3, c.nSceneFrames);
        CScriptFramesDlg dlg(10, 400, window.Frame(), 2);
        Pick(dlg, "Key frame 2 *");
        EXPECT_EQ((std::vector<std::string>{"Key frame 1", "Key frame 2 *", "Key frame 3"}), lines);
        EXPECT_EQ("Key frame 3", selected);
        EXPECT_EQ(1, dlg.m_nChosen);
        EXPECT_EQ(0, dlg.m_nScene);
        EXPECT_EQ(3, window.Doc()->GetScene(0)->GetFrameCount());
        EXPECT_EQ(c.bModified, window.Doc()->IsModified() != 0);
    }
}

// With several scenes the picker shows the scene that holds the frame, and
// its selector another scene's key frames; closing it chooses nothing new.
TEST_F(FramePickersTest, TheSceneSelectorShowsTheChosenScenesKeyFrames)
{
    Build(5, 2);
    CZivDoc* pDoc = window.Doc();
    auto* pScene = new CScene("Second");
    pScene->SetFrameCount(3);
    pDoc->AddScene(pScene);
    pDoc->SetModifiedFlag(FALSE);
    CScriptFramesSceneDlg dlg(10, 400, window.Frame(), 3);
    EXPECT_EQ(1, dlg.m_nScene);
    EXPECT_EQ(1, dlg.m_nChosen);
    CDialog::SetModalDriver([&](CDialog& d) {
        selected = static_cast<const char*>(qxtest::ListSelected(d, CScriptFramesDlg::IDC_FRAMES));
        EXPECT_EQ(3u, qxtest::ListEntries(d, CScriptFramesDlg::IDC_FRAMES).size());
        const std::vector<CString> scenes = qxtest::Entries(d, CScriptFramesDlg::IDC_SCENES);
        ASSERT_EQ(2u, scenes.size());
        qxtest::Choose(d, CScriptFramesDlg::IDC_SCENES, scenes[0]);
        EXPECT_EQ(2u, qxtest::ListEntries(d, CScriptFramesDlg::IDC_FRAMES).size());
        // The close box.
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ("Key frame 2", selected);
    EXPECT_EQ(0, dlg.m_nScene);
    EXPECT_FALSE(pDoc->IsModified());
}

// A click on a scene chooses it and closes the picker; a scene index past
// the list selects nothing.
TEST_F(FramePickersTest, TheScenePickerTakesTheSceneClicked)
{
    CZivDoc* pDoc = window.Doc();
    auto* pScene = new CScene("Second");
    pScene->SetFrameCount(1);
    pDoc->AddScene(pScene);
    for (int nGiven : {0, 2}) {
        SCOPED_TRACE(nGiven);
        CScenePick dlg(pDoc, nGiven, 500, 300);
        CDialog::SetModalDriver([&](CDialog& d) {
            selected = static_cast<const char*>(qxtest::ListSelected(d, CScenePick::IDC_SCENES));
            qxtest::ChooseListEntry(d, CScenePick::IDC_SCENES, "Second");
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(1, dlg.m_nPicked);
        EXPECT_EQ(nGiven == 0, !selected.empty());
    }
}

} // namespace
