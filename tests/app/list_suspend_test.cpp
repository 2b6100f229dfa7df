// The floating list windows around File > Open and File > New: the windows
// that stay open (List of Objects, List of Key Frames, the timeline) show the
// project that stands afterwards, as a window opened afresh would, and keep
// no object of the project that went; the List of Scenes comes back. A file
// that cannot be read leaves the windows showing the project kept.
#include "app/ListWindowDlgs.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "panels/ScoreWindow.h"
#include "platform/DocCommands.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace MainFrameIds;
using qxtest::DocumentWindow;

constexpr UINT kTimeline = 638;

class ListSuspendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        f = w.Frame();
        doc = w.Doc();
        ASSERT_NE(nullptr, f);
        // Project "a": two objects in its first key frame, a second key frame.
        AddRectangle("A1", 10);
        AddRectangle("A2", 60);
        doc->AppendNewKeyFrame();
        ASSERT_TRUE(doc->DoSave(Path("a.ziv")));
        // The project being edited: one object in one key frame.
        ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
        AddRectangle("B1", 30);
        doc->SetModifiedFlag(FALSE);
        qxtest::Messages().Clear();
    }
    CString Path(const char* name) const { return CString(m_dir.filePath(name).toUtf8().constData()); }

    void AddRectangle(const char* name, float x)
    {
        auto* pDef = new NSidedShape(name, 1);
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 30}, {0, 30}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(x);
        doc->GetKeyFrame(f->m_nCurrentKeyFrame)->AddShape(pShape);
    }
    // File > Open with the path chosen in its dialog.
    void OpenThroughTheMenu(const CString& path)
    {
        qxtest::Choosers().QueuePath(path);
        ASSERT_TRUE(w.ChooseMenu(ID_FILE_OPEN));
    }
    static std::vector<std::string> Rows(CWnd* pWindow)
    {
        std::vector<std::string> rows;
        if (auto* pTree = dynamic_cast<CExplorerListDlg*>(pWindow))
            for (int i = 0; i < pTree->GetRowCount(); ++i)
                rows.emplace_back(static_cast<LPCTSTR>(pTree->GetRowText(i)));
        if (auto* pPanel = dynamic_cast<CShapesDlg*>(pWindow)) {
            CTreeCtrlEx* pTree = pPanel->GetTree();
            HTREEITEM hRoot = pTree->GetRootItem();
            for (HTREEITEM h = hRoot ? pTree->GetChildItem(hRoot) : nullptr; h; h = pTree->GetNextSiblingItem(h))
                rows.emplace_back(static_cast<LPCTSTR>(pTree->GetItemText(h)));
        }
        return rows;
    }
    std::vector<std::string> TimelineRows() const
    {
        std::vector<std::string> rows;
        if (auto* pScore = dynamic_cast<CScoreDlg*>(f->m_pScoreDlg))
            for (const QxScoreRow& row : pScore->GetRows())
                rows.emplace_back(static_cast<LPCTSTR>(CScoreDlg::RowText(row)));
        return rows;
    }
    // What the windows show now, and what the same windows opened afresh show.
    struct Shown
    {
        std::vector<std::string> objects, keyFrames, timeline;
    };
    Shown ShownNow() const { return {Rows(f->m_pShapesDlg), Rows(f->m_pFramesDlg), TimelineRows()}; }
    Shown ShownByFreshWindows()
    {
        for (UINT nID : {kListOfObjects, kListOfKeyFrames, kTimeline}) {
            EXPECT_TRUE(w.ChooseMenu(nID)) << nID; // closes it
            EXPECT_TRUE(w.ChooseMenu(nID)) << nID; // opens it again
        }
        return ShownNow();
    }
    // The four windows' menu commands toggle them: each is chosen when its
    // window is not in the state asked for.
    void ShowTheWindows(bool bOpen)
    {
        const struct
        {
            UINT nID;
            BOOL CMainFrame::*pOpen;
        } windows[] = {{kListOfObjects, &CMainFrame::m_bShapesDlgOpen},
                       {kListOfKeyFrames, &CMainFrame::m_bFramesDlgOpen},
                       {kTimeline, &CMainFrame::m_bScoreDlgOpen},
                       {kListOfScenes, &CMainFrame::m_bScenesDlgOpen}};
        for (const auto& window : windows) {
            if ((f->*window.pOpen != 0) != bOpen) {
                ASSERT_TRUE(w.ChooseMenu(window.nID)) << window.nID;
            }
            ASSERT_EQ(bOpen, f->*window.pOpen != 0) << window.nID;
        }
    }
    // The timeline's rows stand for definitions of the movie being edited.
    void ExpectTimelineOfTheCurrentMovie() const
    {
        auto* pScore = dynamic_cast<CScoreDlg*>(f->m_pScoreDlg);
        ASSERT_NE(nullptr, pScore);
        CZivMovie* pMovie = doc->GetCurrentMovie();
        for (const QxScoreRow& row : pScore->GetRows()) {
            bool bFound = false;
            for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
                bFound = bFound || pMovie->GetShapeParent(i) == row.pParent;
            EXPECT_TRUE(bFound) << static_cast<LPCTSTR>(row.strName);
        }
    }

    DocumentWindow w;
    CMainFrame* f = nullptr;
    CZivDoc* doc = nullptr;
    QTemporaryDir m_dir;
};

TEST_F(ListSuspendTest, OpenAndNewShowTheProjectThatStandsInTheWindowsLeftOpen)
{
    struct Case
    {
        const char* name;
        const char* file; // opened through File > Open; null: File > New
        std::vector<std::string> objects;
        size_t keyFrames;
    };
    // Objects are listed top first.
    const Case cases[] = {
        {"open", "a.ziv", {"A2", "A1"}, 2},
        {"new", nullptr, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowTheWindows(true);
        CWnd* const pObjects = f->m_pShapesDlg;
        CWnd* const pTimeline = f->m_pScoreDlg;
        if (c.file)
            OpenThroughTheMenu(Path(c.file));
        else
            ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
        qxtest::PumpEvents();
        // The windows kept their places: the same windows, open.
        EXPECT_EQ(pObjects, f->m_pShapesDlg);
        EXPECT_EQ(pTimeline, f->m_pScoreDlg);
        EXPECT_TRUE(f->m_bScenesDlgOpen);
        const Shown now = ShownNow();
        EXPECT_EQ(c.objects, now.objects);
        EXPECT_EQ(c.keyFrames, now.keyFrames.size());
        ExpectTimelineOfTheCurrentMovie();
        const Shown fresh = ShownByFreshWindows();
        EXPECT_EQ(fresh.objects, now.objects);
        EXPECT_EQ(fresh.keyFrames, now.keyFrames);
        EXPECT_EQ(fresh.timeline, now.timeline);
        // Back to project "b" for the next case.
        ShowTheWindows(false);
        ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
        AddRectangle("B1", 30);
        doc->SetModifiedFlag(FALSE);
    }
}

TEST_F(ListSuspendTest, AFileThatCannotBeReadLeavesTheWindowsShowingTheProjectKept)
{
    ShowTheWindows(true);
    const Shown before = ShownNow();
    ASSERT_EQ(std::vector<std::string>{"B1"}, before.objects);
    std::ofstream(Path("broken.ziv").GetString()) << "$v$\n110\n$mw$\nnot a number\n";
    OpenThroughTheMenu(Path("broken.ziv"));
    qxtest::PumpEvents();
    EXPECT_GT(qxtest::Messages().Count(), 0u); // the failure was told
    const Shown after = ShownNow();
    EXPECT_EQ(before.objects, after.objects);
    EXPECT_EQ(before.keyFrames, after.keyFrames);
    EXPECT_EQ(before.timeline, after.timeline);
    EXPECT_TRUE(f->m_bScenesDlgOpen);
    ExpectTimelineOfTheCurrentMovie();
}

} // namespace
