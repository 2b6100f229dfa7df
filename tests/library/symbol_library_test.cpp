// The symbol library through the main window: Objects > Add to Symbol
// Library (Ctrl+F11) and its refusals, Views > Symbol Library (F11) and the
// window's buttons on the clip and button pages (Add to Movie, Edit, New,
// Describe, Linkage ID, Delete, Cleanup), and the library kept by a saved
// project. Modal dialogs and message boxes are answered by the test.
#include "app/TopToolBar.h"
#include "common/ContextHelpDlg.h"
#include "components/ComponentClips.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "library/dialogs/LibraryUseage.h"
#include "library/dialogs/LinkNameDlg.h"
#include "library/dialogs/NameSymbolLibrary.h"
#include "library/dialogs/ReplaceLibMovieClip.h"
#include "library/dialogs/SymbolClassDetailsDlg.h"
#include "library/dialogs/SymbolLibrary.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "platform/ListCtrl.h"
#include "platform/ShellOpen.h"
#include "support/DialogControls.h"
#include "support/PlayPreference.h"
#include "support/ProgramWindow.h"

#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

constexpr UINT kLibraryWindow = 33204, kAddToLibrary = 33205, kExitClip = 703, kEditClipFrames = 33192,
               kEditButtonStates = 960;

class SymbolLibrary : public ::testing::Test
{
protected:
    ProgramWindow w;
    CMainFrame* f = w.Frame();
    CZivDoc* doc = w.Doc();
    std::vector<CString> shownDialogs;   // the run-time class of every modal dialog shown

    void Choose(UINT nID) { ASSERT_TRUE(ChooseMenuEntry(f, nID)) << nID; }

    // A clip (or button) placed at (x, y) in the current key frame, with a
    // 40 x 20 rectangle at (dx, dy) in its first key frame; selected.
    ShapeByFrame* PlaceClip(BOOL bButton, float x, float y, float dx = 0, float dy = 0)
    {
        CShapeSprite* pSymbol = bButton ? new CShapeButton : new CShapeSprite;
        pSymbol->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pSymbol);
        pSymbol->InitMovie(doc);
        pSymbol->SetName(bButton ? "b" : "c");
        CZivMovie* pMovie = pSymbol->GetClipMovie();
        pMovie->m_bButtonMovie = bButton;
        pMovie->AppendNewKeyFrame();
        auto* pDef = new NSidedShape("R", 1);
        pMovie->AddShapeParent(pDef);
        auto* pRect = new NSidedByFrame(pDef, RGB(200, 0, 0), 0, RGB(200, 0, 0), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 20}, {0, 20}})
            pRect->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pRect->SetXTranslate(dx);
        pRect->SetYTranslate(dy);
        pMovie->GetKeyFrame(0)->AddShape(pRect);
        CSpriteByFrame* pInstance = bButton ? new CButtonByFrame(pSymbol) : new CSpriteByFrame(pSymbol);
        pInstance->SetXTranslate(x);
        pInstance->SetYTranslate(y);
        doc->GetKeyFrame(f->m_nCurrentKeyFrame)->AddShape(pInstance);
        pInstance->Select();
        f->UpdateSelectionState();
        return pInstance;
    }
    ShapeByFrame* AddRectangle()
    {
        auto* pDef = new NSidedShape("R", 1);
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 0, 0), 0, RGB(200, 0, 0), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        doc->GetKeyFrame(f->m_nCurrentKeyFrame)->AddShape(pShape);
        pShape->Select();
        f->UpdateSelectionState();
        return pShape;
    }
    // A timeline listed in the library without any placed instance.
    CZivMovie* AddLibraryClip(const char* name, BOOL bButton = FALSE, BOOL bComponent = FALSE)
    {
        auto* pMovie = new CZivMovie;
        pMovie->m_bMainMovie = 0;
        pMovie->SetDocument(doc);
        pMovie->m_bButtonMovie = bButton;
        pMovie->m_bComponentMovie = bComponent;
        pMovie->m_Description = name;
        pMovie->AppendNewKeyFrame();
        doc->AddLibMovieClip(pMovie);
        return pMovie;
    }
    static CZivMovie* ClipOf(ShapeByFrame* pShape) { return pShape->GetParentShape()->GetClipMovie(); }

    // The modal dialogs: the naming dialog gets the name (or Cancel when
    // null) and the box; a class details dialog gets the class name and OK.
    void AnswerDialogs(const char* name, BOOL bAssignClass = FALSE, const char* className = nullptr)
    {
        CDialog::SetModalDriver([this, name, bAssignClass, className](CDialog& d) {
            shownDialogs.push_back(d.GetRuntimeClass()->m_lpszClassName);
            if (dynamic_cast<CNameSymbolLibrary*>(&d)) {
                if (!name) {
                    d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
                    return;
                }
                d.SetDlgItemText(CNameSymbolLibrary::IDC_NAME, name);
                if (CWnd* pBox = d.GetDlgItem(CNameSymbolLibrary::IDC_ASSIGN_CLASS); pBox->IsWindowVisible())
                    static_cast<CButton*>(pBox)->SetCheck(bAssignClass ? 1 : 0);
            } else if (className) {
                d.SetDlgItemText(dynamic_cast<CLinkNameDlg*>(&d) ? CLinkNameDlg::IDC_NAME
                                                                 : CSymbolClassDetailsDlg::IDC_CLASS,
                                 className);
            }
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
    }
    // The naming dialog is cancelled; offered keeps the text it opened with.
    CString offered;
    void CancelNaming()
    {
        CDialog::SetModalDriver([this](CDialog& d) {
            d.GetDlgItemText(CNameSymbolLibrary::IDC_NAME, offered);
            d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
        });
    }

    CSymbolLibrary* Window() const { return dynamic_cast<CSymbolLibrary*>(f->m_pSymbolLibrary); }
    CSymbolLibrary* OpenWindow()
    {
        if (!Window())
            Choose(kLibraryWindow);
        EXPECT_NE(nullptr, Window());
        return Window();
    }
    // Shows the tab as the user does: a click on it.
    void ShowTab(int nIndex)
    {
        auto* pTabs = qobject_cast<QTabBar*>(Window()->GetSheet()->GetTabCtrl().GetWidget());
        ASSERT_NE(nullptr, pTabs);
        pTabs->setCurrentIndex(nIndex);
        Q_EMIT pTabs->tabBarClicked(nIndex);
        PumpEvents();
    }
    CSymbolLibraryPage* Page() const { return Window()->GetSheet()->GetActiveLibraryPage(); }
    std::vector<std::vector<CString>> Rows() const
    {
        std::vector<std::vector<CString>> rows;
        CListCtrl* pList = Page()->GetList();
        for (int i = 0; i < pList->GetItemCount(); ++i)
            rows.push_back({pList->GetItemText(i, 0), pList->GetItemText(i, 1), pList->GetItemText(i, 2)});
        return rows;
    }
    // A press of the mouse on the row.
    void ClickRow(int nRow)
    {
        auto* pTree = qobject_cast<QTreeWidget*>(Page()->GetList()->GetWidget());
        ASSERT_NE(nullptr, pTree);
        const QPoint at = pTree->visualItemRect(pTree->topLevelItem(nRow)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, pTree->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pTree->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, pTree->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pTree->viewport(), &release);
        PumpEvents();
    }
    bool IsButtonEnabled(UINT nID)
    {
        Window()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        return Window()->GetDlgItem(static_cast<int>(nID))->IsWindowEnabled();
    }
    void ClickButton(UINT nID)
    {
        ASSERT_TRUE(IsButtonEnabled(nID)) << nID;
        Window()->GetDlgItem(static_cast<int>(nID))->SendMessage(BM_CLICK);
        PumpEvents();
    }
    CString LastAudit() const
    {
        const CAuditTrail& trail = doc->GetAuditTrail();
        for (int i = trail.GetCount() - 1; i >= 0; --i)
            if (trail.GetEntry(i).Find("from library") >= 0)
                return trail.GetEntry(i);
        return CString();
    }
};

TEST_F(SymbolLibrary, AddToLibraryRefusesWhatItCannotList)
{
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"nothing selected", [] {}, "First select a shape."},
        {"a drawn shape", [this] { AddRectangle(); },
         "At this time, only movie clip and button symbols can be added to the Symbol Library."},
        {"a listed clip",
         [this] {
             ShapeByFrame* pClip = PlaceClip(FALSE, 10, 10);
             doc->AddLibMovieClip(ClipOf(pClip));
         },
         "Symbol is already in the library."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->GetKeyFrame(0)->UnselectShapes(TRUE);
        f->UpdateSelectionState();
        c.arrange();
        const int before = doc->GetLibMovieClipCount();
        Messages().Clear();
        shownDialogs.clear();
        AnswerDialogs("Hero");
        PressKeyOn(w.Canvas(), Qt::Key_F11, Qt::ControlModifier);
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_EQ(CString(c.message), Messages().Last());
        EXPECT_TRUE(shownDialogs.empty());
        EXPECT_EQ(before, doc->GetLibMovieClipCount());
    }
}

TEST_F(SymbolLibrary, AddToLibraryNamesTheClipAfterTheUserEntries)
{
    AddLibraryClip("comp1", FALSE, TRUE);
    AddLibraryClip("comp2", FALSE, TRUE);
    AddLibraryClip("Earlier");
    ShapeByFrame* pClip = PlaceClip(FALSE, 50, 60);
    // Components do not count: one user entry before, so the second symbol.
    CancelNaming();
    Choose(kAddToLibrary);
    EXPECT_EQ(CString("Symbol 2"), offered);

    // Cancel and an empty name add nothing and change nothing.
    doc->SetModifiedFlag(FALSE);
    for (const char* answer : {static_cast<const char*>(nullptr), ""}) {
        AnswerDialogs(answer);
        Choose(kAddToLibrary);
        EXPECT_EQ(3, doc->GetLibMovieClipCount());
        EXPECT_FALSE(doc->IsModified());
    }

    OpenWindow();
    AnswerDialogs("Hero");
    Choose(kAddToLibrary);
    ASSERT_EQ(4, doc->GetLibMovieClipCount());
    EXPECT_EQ(ClipOf(pClip), doc->GetLibMovieClip(3));
    EXPECT_EQ(CString("Hero"), ClipOf(pClip)->m_Description);
    EXPECT_TRUE(doc->IsModified());
    // The open window lists it at once, sorted, with its one use.
    using Row = std::vector<CString>;
    EXPECT_EQ((std::vector<Row>{{"Earlier", "0", ""}, {"Hero", "1", ""}}), Rows());
}

TEST_F(SymbolLibrary, AddToLibraryInAnActionScript3MovieAsksForTheClassWhenTicked)
{
    doc->m_nSwfVersion = 9;
    struct Case
    {
        BOOL bButton;
        BOOL bTicked;
        const char* dialog;   // the class dialog shown, or none
    };
    const Case cases[] = {
        {FALSE, TRUE, "CMovieClassDetailsDlg"},
        {TRUE, TRUE, "CButtonClassDetailsDlg"},
        {FALSE, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog ? c.dialog : "not ticked");
        doc->GetKeyFrame(0)->UnselectShapes(TRUE);
        ShapeByFrame* pClip = PlaceClip(c.bButton, 10, 10);
        shownDialogs.clear();
        AnswerDialogs("Sym", c.bTicked, "qx.Hero");
        Choose(kAddToLibrary);
        ASSERT_TRUE(doc->IsLibraryMovie(ClipOf(pClip)));
        CString linkage, className, baseClass;
        int order = -1;
        BOOL bInclude = FALSE;
        ClipOf(pClip)->GetClassDetails(linkage, className, baseClass, order, bInclude);
        if (c.dialog) {
            ASSERT_EQ(2u, shownDialogs.size());
            EXPECT_EQ(CString(c.dialog), shownDialogs[1]);
            EXPECT_EQ(CString("qx.Hero"), className);
            EXPECT_EQ(CString(c.bButton ? "flash.display.SimpleButton" : "flash.display.MovieClip"), baseClass);
        } else {
            EXPECT_EQ(1u, shownDialogs.size());
            EXPECT_TRUE(className.IsEmpty());
        }
    }
}

TEST_F(SymbolLibrary, NewAndConvertedClipsAreOfferedToTheLibraryWhenThePreferenceSaysSo)
{
    constexpr UINT kAddClip = 33082, kConvertToClip = 33081;
    struct Case
    {
        UINT nCommand;
        BOOL bPreference;
    };
    const Case cases[] = {{kConvertToClip, TRUE}, {kAddClip, TRUE}, {kConvertToClip, FALSE}, {kAddClip, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCommand << " preference " << c.bPreference);
        if (doc->GetCurrentMovie() != doc->GetMainMovie())
            f->EditSymbolTimeline(doc->GetMainMovieHolder(), nullptr);
        QxGetZivApp()->bAddToSymbolLibrary = c.bPreference;
        if (c.nCommand == kConvertToClip) {
            doc->GetKeyFrame(f->m_nCurrentKeyFrame)->UnselectShapes(TRUE);
            AddRectangle();
        }
        const int before = doc->GetLibMovieClipCount();
        shownDialogs.clear();
        AnswerDialogs("Auto");
        Choose(c.nCommand);
        if (!c.bPreference) {
            EXPECT_TRUE(shownDialogs.empty());
            EXPECT_EQ(before, doc->GetLibMovieClipCount());
            continue;
        }
        ASSERT_EQ(before + 1, doc->GetLibMovieClipCount());
        CZivMovie* pListed = doc->GetLibMovieClip(before);
        EXPECT_EQ(CString("Auto"), pListed->m_Description);
        // The listed timeline is the new clip's own.
        if (c.nCommand == kAddClip)
            EXPECT_EQ(pListed, doc->GetCurrentMovie());
        else
            EXPECT_EQ(pListed, ClipOf(doc->GetKeyFrame(f->m_nCurrentKeyFrame)->GetTopSelectedShape()));
    }
    QxGetZivApp()->bAddToSymbolLibrary = FALSE;
}

TEST_F(SymbolLibrary, AddToMoviePlacesTheSymbolByTheTimelineBeingEdited)
{
    CZivMovie* pLibClip = AddLibraryClip("Star");
    OpenWindow();
    ASSERT_EQ(0, Page()->GetSelectedRow());

    // The main movie: the stage's reference centre.
    ClickButton(CSymbolLibrary::IDC_ADD);
    ShapeByFrame* pTop = doc->GetKeyFrame(0)->GetShape(doc->GetKeyFrame(0)->GetShapeCount() - 1);
    ASSERT_EQ(pLibClip, ClipOf(pTop));
    EXPECT_FLOAT_EQ(304.5f, pTop->GetX());
    EXPECT_FLOAT_EQ(203.0f, pTop->GetY());
    EXPECT_EQ(CString("Adding sprite from library inside main movie"), LastAudit());
    CString name;
    pTop->GetParentShape()->GetName(name);
    EXPECT_EQ(CString("mc1"), name);

    // Inside a clip: its origin.
    ShapeByFrame* pHost = PlaceClip(FALSE, 100, 100);
    Choose(kEditClipFrames);
    ASSERT_EQ(ClipOf(pHost), doc->GetCurrentMovie());
    OpenWindow();
    ClickButton(CSymbolLibrary::IDC_ADD);
    CKeyFrame* pInside = doc->GetCurrentMovie()->GetKeyFrame(0);
    ShapeByFrame* pPlaced = pInside->GetShape(pInside->GetShapeCount() - 1);
    ASSERT_EQ(pLibClip, ClipOf(pPlaced));
    EXPECT_FLOAT_EQ(0.0f, pPlaced->GetX());
    EXPECT_FLOAT_EQ(0.0f, pPlaced->GetY());
    EXPECT_EQ(CString("Adding sprite from library inside sprite"), LastAudit());

    // The clip being edited cannot go into itself, nor into a clip it places.
    doc->AddLibMovieClip(ClipOf(pHost));
    ClipOf(pHost)->m_Description = "Host";
    f->RefreshSymbolLibrary();
    ASSERT_EQ(ClipOf(pHost), Page()->GetSelectedClip());
    const int count = pInside->GetShapeCount();
    ClickButton(CSymbolLibrary::IDC_ADD);
    EXPECT_EQ(CString("This libary movie clip is the same as the movie clip you are trying to add it to. This is recursive."),
              Messages().Last());
    EXPECT_EQ(count, pInside->GetShapeCount());
}

TEST_F(SymbolLibrary, AddToMovieInsideAButtonStateGoesToTheButtonsCentre)
{
    CZivMovie* pLibClip = AddLibraryClip("Star");
    ShapeByFrame* pButton = PlaceClip(TRUE, 100, 50, 0, 0);
    ClipOf(pButton)->AppendNewKeyFrame();
    ClipOf(pButton)->AppendNewKeyFrame();
    CRect rc;
    pButton->GetBounds(rc, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // The window opens outside the states and stays open in them.
    OpenWindow();
    f->SendMessage(WM_COMMAND, kEditButtonStates, 0);   // the object pop-up's Edit Button States
    ASSERT_TRUE(f->IsEditingButtonMovie());
    ASSERT_NE(nullptr, Window());
    ClickButton(CSymbolLibrary::IDC_ADD);
    CKeyFrame* pUp = doc->GetCurrentMovie()->GetKeyFrame(0);
    ShapeByFrame* pPlaced = pUp->GetShape(pUp->GetShapeCount() - 1);
    ASSERT_EQ(pLibClip, ClipOf(pPlaced));
    EXPECT_FLOAT_EQ(100.0f + rc.Width() / 2.0f, pPlaced->GetX());
    EXPECT_FLOAT_EQ(50.0f + rc.Height() / 2.0f, pPlaced->GetY());
    EXPECT_EQ(CString("Adding sprite from library inside button state"), LastAudit());
}

TEST_F(SymbolLibrary, EditOpensTheLibraryTimelineAndTheWayBackLeadsToTheMainMovie)
{
    CZivMovie* pLibClip = AddLibraryClip("Star");
    OpenWindow();
    ClickButton(CSymbolLibrary::IDC_EDIT);
    PumpEvents();
    EXPECT_EQ(pLibClip, doc->GetCurrentMovie());
    EXPECT_NE(nullptr, f->m_pLibraryEditSymbol);
    EXPECT_EQ(nullptr, Window());   // the window closes while its symbol is open
    ASSERT_NE(nullptr, f->m_pSpriteBar);
    EXPECT_EQ(CString("Star"), f->m_pSpriteBar->GetEditedSymbolName());

    QAction* pBack = FindBarButton(f->m_pSpriteBar, kExitClip);
    ASSERT_NE(nullptr, pBack);
    pBack->trigger();
    PumpEvents();
    EXPECT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
    EXPECT_EQ(nullptr, f->m_pLibraryEditSymbol);
    EXPECT_TRUE(doc->IsLibraryMovie(pLibClip));
}

TEST_F(SymbolLibrary, NewButtonIsNamedAfterTheUserEntriesAndHasThreeStates)
{
    AddLibraryClip("a");
    AddLibraryClip("b");
    AddLibraryClip("c", TRUE);
    AddLibraryClip("comp", FALSE, TRUE);
    OpenWindow();
    ShowTab(1);
    ASSERT_EQ(CSymbolLibraryPage::Kind::Buttons, Page()->GetKind());
    CancelNaming();
    ClickButton(CSymbolLibrary::IDC_NEW);
    EXPECT_EQ(CString("Symbol 4"), offered);
    EXPECT_EQ(4, doc->GetLibMovieClipCount());
    ASSERT_NE(nullptr, Window());   // Cancel leaves the window open

    AnswerDialogs("Knob");
    ClickButton(CSymbolLibrary::IDC_NEW);
    ASSERT_EQ(5, doc->GetLibMovieClipCount());
    CZivMovie* pNew = doc->GetLibMovieClip(4);
    EXPECT_TRUE(pNew->m_bButtonMovie);
    EXPECT_EQ(CString("Knob"), pNew->m_Description);
    ASSERT_EQ(3, pNew->GetKeyFrameCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, pNew->GetKeyFrame(i)->GetTweenCount()) << i;
    // It opens on the canvas as a button's states.
    EXPECT_EQ(pNew, doc->GetCurrentMovie());
    EXPECT_TRUE(f->IsEditingButtonMovie());
}

TEST_F(SymbolLibrary, RowCommandsFollowTheSelectedRowKeysIncludedAndTheirRules)
{
    CZivMovie* pZed = AddLibraryClip("Zed");
    CZivMovie* pAlpha = AddLibraryClip("Alpha");
    AddLibraryClip("Btn", TRUE);
    AddLibraryClip("comp", FALSE, TRUE);
    OpenWindow();
    // The alphabetically first row is selected after filling.
    EXPECT_EQ(pAlpha, Page()->GetSelectedClip());
    ClickRow(1);
    EXPECT_EQ(pZed, Page()->GetSelectedClip());
    EXPECT_EQ(pZed, Window()->GetPreview().GetShown());

    // Describe renames the row the keyboard moved the selection to, not
    // the row clicked last; then the clicked row again, the empty name
    // included.
    auto* pTree = qobject_cast<QTreeWidget*>(Page()->GetList()->GetWidget());
    ASSERT_NE(nullptr, pTree);
    pTree->setFocus();
    PressKeyOn(pTree, Qt::Key_Up);
    ASSERT_EQ(0, Page()->GetSelectedRow());
    AnswerDialogs("First");
    ClickButton(CSymbolLibrary::IDC_DESCRIBE);
    EXPECT_EQ(CString("First"), pAlpha->m_Description);
    EXPECT_EQ(CString("Zed"), pZed->m_Description);
    PressKeyOn(pTree, Qt::Key_Down);
    ASSERT_EQ(pZed, Page()->GetSelectedClip());
    AnswerDialogs("");
    ClickButton(CSymbolLibrary::IDC_DESCRIBE);
    EXPECT_TRUE(pZed->m_Description.IsEmpty());

    // Linkage ID: a name another entry bears is refused, the button's too.
    pAlpha->m_LinkageName = "alpha";
    doc->GetLibMovieClip(2)->m_LinkageName = "btn";
    ClickRow(0);
    ASSERT_EQ(pAlpha, Page()->GetSelectedClip());
    struct Case
    {
        const char* name;
        const char* message;   // none: taken
    };
    const Case cases[] = {{"btn", "Linkage ID is already being used."}, {"hero", nullptr}, {"", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        AnswerDialogs(nullptr, FALSE, c.name);
        ClickButton(CSymbolLibrary::IDC_LINKAGE);
        if (c.message) {
            EXPECT_EQ(CString(c.message), Messages().Last());
            EXPECT_EQ(CString("alpha"), pAlpha->m_LinkageName);
        } else {
            EXPECT_EQ(0u, Messages().Count());
            EXPECT_EQ(CString(c.name), pAlpha->m_LinkageName);
        }
    }

    // On the Components page only Add to Movie and Usage could be offered.
    ShowTab(2);
    using Row = std::vector<CString>;
    EXPECT_EQ((std::vector<Row>{{"comp", "0", ""}}), Rows());
    for (UINT nID : {CSymbolLibrary::IDC_EDIT, CSymbolLibrary::IDC_NEW, CSymbolLibrary::IDC_DELETE,
                     CSymbolLibrary::IDC_LINKAGE, CSymbolLibrary::IDC_DESCRIBE, CSymbolLibrary::IDC_CLEANUP})
        EXPECT_FALSE(IsButtonEnabled(nID)) << nID;
    EXPECT_TRUE(IsButtonEnabled(CSymbolLibrary::IDC_ADD));
}

// In an ActionScript 3 movie Add to Movie on the Components page places the
// component by its own drawing tool, at its default size in the middle of
// the stage, selected; a component without a tool of its own is refused
// with the message and nothing is placed.
TEST_F(SymbolLibrary, AddToMovieOnTheComponentsPagePlacesTheComponentByItsTool)
{
    doc->m_nSwfVersion = 9;
    QxCreateAS3ComponentClips(*doc);
    OpenWindow();
    ShowTab(2);
    auto rowOf = [this](const char* description) {
        const std::vector<std::vector<CString>> rows = Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i][0] == description)
                return static_cast<int>(i);
        return -1;
    };
    CKeyFrame* pFrame = doc->GetKeyFrame(f->m_nCurrentKeyFrame);
    const int nBefore = pFrame->GetShapeCount();
    struct Case
    {
        const char* description;
        const char* message;   // none: placed
    };
    for (const Case& c : {Case{"ListBox", nullptr}, Case{"Knob", "Add this component using action script. The gui "
                                                                  "does not support adding this component to the "
                                                                  "canvas."}}) {
        SCOPED_TRACE(c.description);
        const int nRow = rowOf(c.description);
        ASSERT_GE(nRow, 0);
        ClickRow(nRow);
        Messages().Clear();
        const int nShapes = pFrame->GetShapeCount();
        ClickButton(CSymbolLibrary::IDC_ADD);
        if (c.message) {
            EXPECT_EQ(CString(c.message), Messages().Last());
            EXPECT_EQ(nShapes, pFrame->GetShapeCount());
            continue;
        }
        EXPECT_EQ(0u, Messages().Count()) << std::string(Messages().Last());
        ASSERT_EQ(nShapes + 1, pFrame->GetShapeCount());
        ShapeByFrame* pPlaced = pFrame->GetShape(pFrame->GetShapeCount() - 1);
        EXPECT_TRUE(pPlaced->IsListBox());
        EXPECT_TRUE(pPlaced->IsSelected());
        // The component keeps its page: the window still lists the class.
        EXPECT_GE(rowOf(c.description), 0);
    }
    EXPECT_EQ(nBefore + 1, pFrame->GetShapeCount());
}

// In an ActionScript 1/2 movie the library has the three symbol pages and
// names the scripts' names "Linkage ID".
TEST_F(SymbolLibrary, AnActionScript12MovieShowsTheThreeSymbolPagesAndLinkageIds)
{
    doc->m_nSwfVersion = 8;
    AddLibraryClip("Alpha");
    OpenWindow();
    CString caption, button;
    Window()->GetWindowText(caption);
    Window()->GetDlgItem(CSymbolLibrary::IDC_LINKAGE)->GetWindowText(button);
    EXPECT_EQ(CString("Symbol Library (Action Script 1.0)"), caption);
    EXPECT_EQ(CString("Linkage ID"), button);
    auto* pTabs = qobject_cast<QTabBar*>(Window()->GetSheet()->GetTabCtrl().GetWidget());
    ASSERT_NE(nullptr, pTabs);
    std::vector<std::string> tabs;
    for (int i = 0; i < pTabs->count(); ++i)
        tabs.push_back(pTabs->tabText(i).toStdString());
    EXPECT_EQ((std::vector<std::string>{"Movie Clips", "Buttons", "Components"}), tabs);
    auto* pTree = qobject_cast<QTreeWidget*>(Page()->GetList()->GetWidget());
    ASSERT_NE(nullptr, pTree);
    EXPECT_EQ(QString("Linkage ID"), pTree->headerItem()->text(2));
}

// The preview's box is centred on the clip's origin: a clip whose outline
// covers the pixels -40..100 by -30..20 (a coordinate falls on the pixel
// of v + 0.5 truncated toward zero) is fitted in 200 x 60.
TEST_F(SymbolLibrary, ThePreviewBoxIsTwiceTheFarthestReachOfTheClip)
{
    CZivMovie* pClip = AddLibraryClip("Wide");
    auto* pDef = new NSidedShape("R", 1);
    pClip->AddShapeParent(pDef);
    auto* pRect = new NSidedByFrame(pDef, RGB(200, 0, 0), 0, RGB(200, 0, 0), 1);
    for (auto [vx, vy] : {std::pair{-40.5, -30.5}, {100.0, -30.5}, {100.0, 20.0}, {-40.5, 20.0}})
        pRect->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
    pClip->GetKeyFrame(0)->AddShape(pRect);
    OpenWindow();
    ASSERT_EQ(pClip, Window()->GetPreview().GetShown());
    EXPECT_EQ(CSize(200, 60), Window()->GetPreview().GetBox());
}

// The window's help button shows the page about the library.
TEST_F(SymbolLibrary, TheHelpButtonShowsTheLibrarysPage)
{
    OpenWindow();
    CString page;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d))
            page = pHelp->GetPagePath();
    });
    ClickButton(CSymbolLibrary::IDC_HELP);
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(page.Right(18) == "/symbollibrary.htm") << page.GetString();
}

TEST_F(SymbolLibrary, UsageListsEveryPlacedInstanceWithItsPath)
{
    CZivMovie* pStar = AddLibraryClip("Star");
    // mc1 on the stage, and in a button placed on the stage its Over state.
    const auto placeIn = [this](CZivMovie* pHost, CZivMovieHolder* pHostHolder, int frame, const char* name,
                                CZivMovie* pShown) {
        auto* pDef = new CShapeSprite;
        pHost->AddShapeParent(pDef);
        pDef->InitMovie(pShown, pHostHolder);
        pDef->SetName(name);
        pHost->GetKeyFrame(frame)->AddShape(new CSpriteByFrame(pDef));
    };
    placeIn(doc->GetMainMovie(), doc->GetMainMovieHolder(), 0, "mc1", pStar);
    ShapeByFrame* pButton = PlaceClip(TRUE, 0, 0);
    pButton->GetParentShape()->SetName("btn1");
    CZivMovie* pStates = ClipOf(pButton);
    pStates->AppendNewKeyFrame();
    pStates->AppendNewKeyFrame();
    placeIn(pStates, pButton->GetParentShape()->GetClipHolder(), 1, "inner", pStar);
    // A definition no key frame uses is no place.
    auto* pUnused = new CShapeSprite;
    doc->GetMainMovie()->AddShapeParent(pUnused);
    pUnused->InitMovie(pStar, doc->GetMainMovieHolder());
    pUnused->SetName("ghost");

    OpenWindow();
    std::vector<CString> lines;
    CDialog::SetModalDriver([&lines](CDialog& d) {
        ASSERT_NE(nullptr, dynamic_cast<CLibraryUseage*>(&d));
        lines = ListEntries(d, CLibraryUseage::IDC_LIST);
    });
    ClickButton(CSymbolLibrary::IDC_USAGE);
    EXPECT_EQ((std::vector<CString>{"Main Movie/btn1/inner Over", "Main Movie/mc1"}), lines);
    using Row = std::vector<CString>;
    EXPECT_EQ((std::vector<Row>{{"Star", "2", ""}}), Rows());
}

TEST_F(SymbolLibrary, CleanupRemovesOnlyUnusedEntriesAfterYes)
{
    ShapeByFrame* pUsed = PlaceClip(FALSE, 10, 10);
    doc->AddLibMovieClip(ClipOf(pUsed));
    ClipOf(pUsed)->m_Description = "Used";
    AddLibraryClip("Idle1");
    AddLibraryClip("Idle2");
    OpenWindow();
    Messages().QueueAnswer(IDNO);
    ClickButton(CSymbolLibrary::IDC_CLEANUP);
    EXPECT_EQ(3, doc->GetLibMovieClipCount());

    Messages().QueueAnswer(IDYES);
    ClickButton(CSymbolLibrary::IDC_CLEANUP);
    EXPECT_EQ(CString("Do you want to delete all library items which are no longer referenced in the movie?"),
              Messages().Last());
    ASSERT_EQ(1, doc->GetLibMovieClipCount());
    EXPECT_EQ(ClipOf(pUsed), doc->GetLibMovieClip(0));
    using Row = std::vector<CString>;
    EXPECT_EQ((std::vector<Row>{{"Used", "1", ""}}), Rows());

    // Delete takes the entry away; the placed clip keeps its timeline.
    ClickButton(CSymbolLibrary::IDC_DELETE);
    EXPECT_EQ(0, doc->GetLibMovieClipCount());
    EXPECT_EQ(1, ClipOf(pUsed)->GetKeyFrameCount());
    EXPECT_FALSE(IsButtonEnabled(CSymbolLibrary::IDC_ADD));
}

TEST_F(SymbolLibrary, ASavedProjectKeepsItsLibraryEntriesButNotTheComponents)
{
    ShapeByFrame* pPlaced = PlaceClip(FALSE, 10, 10);
    doc->AddLibMovieClip(ClipOf(pPlaced));
    ClipOf(pPlaced)->m_Description = "Placed";
    CZivMovie* pButton = AddLibraryClip("Knob", TRUE);
    pButton->m_LinkageName = "knob";
    AddLibraryClip("comp", FALSE, TRUE);
    QTemporaryDir folder;
    const std::string path = folder.filePath("lib.ziv").toStdString();
    ASSERT_EQ(1, doc->OnSave(path.c_str(), 0));
    // An entry added after the save, listed in the open window.
    AddLibraryClip("Later", FALSE);
    OpenWindow();
    using Row = std::vector<CString>;
    ASSERT_EQ((std::vector<Row>{{"Later", "0", ""}, {"Placed", "1", ""}}), Rows());

    ASSERT_EQ(1, doc->OpenProject(path.c_str()));
    // The window lists the timelines of the project read, none of the old
    // one's: every row is an entry of the new project's library.
    EXPECT_EQ((std::vector<Row>{{"Placed", "1", ""}}), Rows());
    for (int i = 0; i < Page()->GetList()->GetItemCount(); ++i)
        EXPECT_TRUE(doc->IsLibraryMovie(reinterpret_cast<CZivMovie*>(Page()->GetList()->GetItemData(i))));
    std::vector<std::vector<CString>> entries;
    for (int i = 0; i < doc->GetLibMovieClipCount(); ++i) {
        CZivMovie* pMovie = doc->GetLibMovieClip(i);
        if (!pMovie->m_bComponentMovie)
            entries.push_back({pMovie->m_Description, pMovie->m_bButtonMovie ? "button" : "clip", pMovie->m_LinkageName});
    }
    using Entry = std::vector<CString>;
    EXPECT_EQ((std::vector<Entry>{{"Placed", "clip", ""}, {"Knob", "button", "knob"}}), entries);
    // The placed clip shows the listed timeline.
    ShapeByFrame* pReread = doc->GetKeyFrame(0)->GetShape(0);
    ASSERT_TRUE(pReread->IsClipLike());
    EXPECT_TRUE(doc->IsLibraryMovie(ClipOf(pReread)));
}

// Replace offers the other symbols of the same kind that do not place the
// replaced one; afterwards every used instance shows the one chosen, the
// replaced symbol stays listed, the document is to be saved again and
// Edit > Undo takes the replacement back.
TEST_F(SymbolLibrary, ReplaceSwitchesTheInstancesToASymbolOfTheSameKind)
{
    ShapeByFrame* pPlaced = PlaceClip(FALSE, 40, 40);
    CZivMovie* pOld = ClipOf(pPlaced);
    pOld->m_Description = "Apple";
    doc->AddLibMovieClip(pOld);
    CZivMovie* pNew = AddLibraryClip("Banana");
    AddLibraryClip("Button", TRUE);
    AddLibraryClip("comp", FALSE, TRUE);
    // A clip that places the replaced one is not offered.
    CZivMovie* pOuter = AddLibraryClip("Crate");
    auto* pHolding = new CShapeSprite;
    pOuter->AddShapeParent(pHolding);
    pHolding->InitMovie(pOld, nullptr);
    OpenWindow();
    ASSERT_EQ(pOld, Page()->GetSelectedClip());
    doc->SetModifiedFlag(FALSE);

    std::vector<CString> offered;
    CString caption;
    CDialog::SetModalDriver([&](CDialog& d) {
        ASSERT_NE(nullptr, dynamic_cast<CReplaceLibMovieClip*>(&d));
        d.GetWindowText(caption);
        offered = Entries(d, CReplaceLibMovieClip::IDC_WITH);
        qxtest::Choose(d, CReplaceLibMovieClip::IDC_WITH, "Banana");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ClickButton(CSymbolLibrary::IDC_REPLACE);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(CString("Replace Occurrences of Apple"), caption);
    EXPECT_EQ(std::vector<CString>{"Banana"}, offered);
    EXPECT_EQ(pNew, ClipOf(pPlaced));
    EXPECT_TRUE(doc->IsLibraryMovie(pOld));
    EXPECT_TRUE(doc->IsModified());
    using Row = std::vector<CString>;
    EXPECT_EQ((std::vector<Row>{{"Apple", "0", ""}, {"Banana", "1", ""}, {"Crate", "0", ""}}), Rows());

    // Edit > Undo shows the replaced symbol again; Edit > Redo the chosen.
    constexpr UINT kUndo = 57643, kRedo = 57644;
    Choose(kUndo);
    EXPECT_EQ(pOld, ClipOf(pPlaced));
    Choose(kRedo);
    EXPECT_EQ(pNew, ClipOf(pPlaced));
}

// Play previews the clicked symbol alone and hands its page to the
// browser; a button of an ActionScript 3 movie plays on the ActionScript
// 1/2 road and the movie keeps its version.
TEST_F(SymbolLibrary, PlayShowsTheSymbolAloneAndKeepsTheMoviesVersion)
{
    struct Case
    {
        int version;
        int tab;
        BOOL bButton;
    };
    std::vector<CString> opened;
    QxSetShellOpenResponder([&](const CString& path) {
        opened.push_back(path);
        return 42;
    });
    const qxtest::DesktopBrowserChosen desktop;
    for (const Case& c : {Case{6, 0, FALSE}, Case{6, 1, TRUE}, Case{9, 1, TRUE}}) {
        SCOPED_TRACE(c.version * 10 + c.tab);
        doc->m_nSwfVersion = c.version;
        f->PostMessage(WM_COMMAND, 947, 0);
        PumpEvents();
        CZivMovie* pMovie = nullptr;
        if (c.bButton) {
            pMovie = AddLibraryClip("Play button", TRUE);
        } else {
            pMovie = ClipOf(PlaceClip(FALSE, 20, 20));
            pMovie->m_Description = "Play clip";
            doc->AddLibMovieClip(pMovie);
        }
        OpenWindow();
        ShowTab(c.tab);
        ASSERT_EQ(pMovie, Page()->GetSelectedClip());
        opened.clear();
        doc->m_strPreviewPage.Empty();
        Messages().Clear();
        ClickButton(CSymbolLibrary::IDC_PLAY);
        EXPECT_EQ(1u, opened.size()) << std::string(Messages().Last());
        EXPECT_FALSE(doc->m_strPreviewPage.IsEmpty());
        EXPECT_EQ(c.version, doc->m_nSwfVersion);
        doc->RemoveLibMovieClip(pMovie);
        if (pMovie->GetRefCount() < 1) {
            pMovie->DeleteContents();
            delete pMovie;
        }
    }
    QxSetShellOpenResponder(nullptr);
}

// The Bitmaps and Binaries pages of an ActionScript 3 window: New lists a
// chosen file and asks for its class at once; a class name of the same list
// is refused, one of another list is not; Delete takes the entry out.
TEST_F(SymbolLibrary, TheBitmapAndBinaryPagesListNameAndDeleteTheirFiles)
{
    QTemporaryDir dir;
    const CString picture = (dir.path() + "/sky.png").toUtf8().constData();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromUtf8(static_cast<LPCTSTR>(picture)), "PNG"));
    const CString data = (dir.path() + "/level.bin").toUtf8().constData();
    { QFile file(dir.path() + "/level.bin"); ASSERT_TRUE(file.open(QIODevice::WriteOnly)); file.write("12345"); }
    const CString notes = (dir.path() + "/notes.txt").toUtf8().constData();

    doc->m_nSwfVersion = 9;
    doc->AddLibBitmap(new CShapeBitmap("taken.png"));
    doc->GetLibBitmap(0)->m_ClassName = "Taken";
    OpenWindow();
    ASSERT_EQ(7, Window()->GetSheet()->GetTabCtrl().GetItemCount());
    CString chosen;
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        dialog.SetPathName(chosen);
        return IDOK;
    });
    struct Case
    {
        int tab;
        CString file;
        const char* className;
        const char* message;   // none: listed with the class
    };
    const Case cases[] = {
        {4, notes, nullptr, "Not a supported image format"},
        {4, picture, "Taken", "Class name is already used."},
        {4, picture, "Sky", nullptr},
        {5, data, "Taken", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.tab));
        ShowTab(c.tab);
        chosen = c.file;
        Messages().Clear();
        AnswerDialogs(nullptr, FALSE, c.className);
        ClickButton(CSymbolLibrary::IDC_NEW);
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
        CListCtrl* pList = Window()->GetSheet()->GetActiveAssetPage()->GetList();
        if (!c.className) {
            EXPECT_EQ(CString(c.message), Messages().Last());
            EXPECT_EQ(1, doc->GetLibBitmapCount());
            continue;
        }
        int nRow = -1;
        for (int i = 0; i < pList->GetItemCount(); ++i)
            if (pList->GetItemText(i, 0) == c.file)
                nRow = i;
        ASSERT_GE(nRow, 0);
        if (c.message) {
            EXPECT_EQ(CString(c.message), Messages().Last());
            EXPECT_EQ(CString(""), pList->GetItemText(nRow, 1));
        } else {
            EXPECT_EQ(0u, Messages().Count()) << std::string(Messages().Last());
            EXPECT_EQ(CString(c.className), pList->GetItemText(nRow, 1));
        }
    }
    CFileDialog::SetResponder(nullptr);
    ASSERT_EQ(2, doc->GetLibBitmapCount());
    EXPECT_EQ(CString("Sky"), doc->GetLibBitmap(1)->m_ClassName);
    ASSERT_EQ(1, doc->GetLibBinaryCount());
    EXPECT_EQ(CString("Taken"), dynamic_cast<CSwfBinary*>(doc->GetLibBinary(0))->m_ClassName);

    // Delete acts on the selected row.
    ShowTab(4);
    CListCtrl* pList = Window()->GetSheet()->GetActiveAssetPage()->GetList();
    for (int i = 0; i < pList->GetItemCount(); ++i)
        pList->SetItemState(i, pList->GetItemText(i, 0) == "taken.png" ? LVIS_SELECTED : 0, LVIS_SELECTED);
    ClickButton(CSymbolLibrary::IDC_DELETE);
    ASSERT_EQ(1, doc->GetLibBitmapCount());
    EXPECT_EQ(CString("Sky"), doc->GetLibBitmap(0)->m_ClassName);
    EXPECT_EQ(1, pList->GetItemCount());
}

// The Sounds page of an ActionScript 3 window offers WAV files beside MP3
// ones and lists a chosen WAV sound; another file is passed over.
TEST_F(SymbolLibrary, TheSoundsPageTakesWaveFiles)
{
    QTemporaryDir dir;
    const CString wave = (dir.path() + "/beep.wav").toUtf8().constData();
    {
        // 8-bit mono PCM at 8000 Hz, 16 samples.
        QByteArray bytes("RIFF");
        const auto put32 = [&bytes](quint32 v) { for (int i = 0; i < 4; ++i) bytes.append(char((v >> (8 * i)) & 0xff)); };
        const auto put16 = [&bytes](quint16 v) { bytes.append(char(v & 0xff)); bytes.append(char(v >> 8)); };
        put32(36 + 16);
        bytes.append("WAVEfmt ");
        put32(16); put16(1); put16(1); put32(8000); put32(8000); put16(1); put16(8);
        bytes.append("data");
        put32(16);
        bytes.append(QByteArray(16, char(0x80)));
        QFile file(dir.path() + "/beep.wav");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const CString notes = (dir.path() + "/notes.txt").toUtf8().constData();
    { QFile file(dir.path() + "/notes.txt"); ASSERT_TRUE(file.open(QIODevice::WriteOnly)); file.write("notes"); }

    doc->m_nSwfVersion = 9;
    OpenWindow();
    CString chosen, filter;
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        filter = dialog.GetFilter();
        dialog.SetPathName(chosen);
        return IDOK;
    });
    ShowTab(3);
    for (const CString& file : {notes, wave}) {
        chosen = file;
        AnswerDialogs(nullptr, FALSE, "Beep");
        ClickButton(CSymbolLibrary::IDC_NEW);
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
    }
    CFileDialog::SetResponder(nullptr);
    EXPECT_EQ(CString("All Formats|*.mp3;*.wav|*.mp3|*.mp3|*.wav|*.wav||"), filter);
    ASSERT_EQ(1, doc->GetLibSoundCount());
    EXPECT_EQ(CString("Beep"), doc->GetLibSound(0)->m_ClassName);
    CListCtrl* pList = Window()->GetSheet()->GetActiveAssetPage()->GetList();
    ASSERT_EQ(1, pList->GetItemCount());
    EXPECT_EQ(CString("Beep"), pList->GetItemText(0, 1));
}

} // namespace
