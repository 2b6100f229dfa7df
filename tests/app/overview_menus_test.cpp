// The Movie Overview's entry menus (a right click on an entry), the renames
// and edits they lead to, and the window's edit, help and collapse buttons.
#include "actions/dialogs/ButtonEventsDlg.h"
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "actions/dialogs/GetUrlDlgs.h"
#include "actions/ScriptActions.h"
#include "app/AllObjectsDlg.h"
#include "app/MainFrame.h"
#include "app/MovieItems.h"
#include "app/ScriptEditorDlg.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "components/ComponentByFrame.h"
#include "components/SimpleComponents.h"
#include "effects/Preloader.h"
#include "effects/dialogs/PreloaderDlg.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "platform/Dib.h"
#include "platform/ImageList.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ShapeButton.h"
#include "support/DialogControls.h"
#include "support/ListWindowClicks.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "tools/ToolWindow.h"

#include "panels/ImagePosition.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

using qxtest::ToolWindow;
using namespace MainFrameIds;

class OverviewMenusTest : public ::testing::Test
{
protected:
    ToolWindow w;
    CMainFrame* f = w.Frame();
    CZivDoc* doc = w.Doc();

    void SetUp() override
    {
        w.MakeFrames(2);
        auto* pDef = new NSidedShape("Ball", 1);
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [x, y] : {std::pair{0.f, 0.f}, {30.f, 0.f}, {30.f, 30.f}, {0.f, 30.f}})
            pShape->AddLineVertex(x, y, 0);
        doc->GetKeyFrame(0)->AddShape(pShape);
        doc->GetKeyFrame(0)->SetOverviewFlag(1);
        ASSERT_TRUE(w.ChooseMenu(kMovieOverview));
        qxtest::PumpPostedAndDeleted();
        ASSERT_NE(nullptr, Overview());
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    CAllObjectsDlg* Overview() const { return dynamic_cast<CAllObjectsDlg*>(f->m_pAllObjectsDlg); }
    CTreeCtrlAllObjects* Tree() const { return &Overview()->GetOverviewTree(); }
    CString SceneLabel() const { return Tree()->GetItemText(Tree()->GetChildItem(Tree()->GetChildItem(Tree()->GetRootItem()))); }

    // The entry reached from the root by the labels (the root itself for none).
    HTREEITEM Entry(std::vector<CString> labels) const
    {
        HTREEITEM h = Tree()->GetRootItem();
        for (const CString& label : labels) {
            HTREEITEM hChild = Tree()->GetChildItem(h);
            while (hChild && Tree()->GetItemText(hChild) != label)
                hChild = Tree()->GetNextSiblingItem(hChild);
            h = hChild;
            if (!h)
                return nullptr;
        }
        return h;
    }
    // A right click on the entry's label, as the user gives it; the menu's
    // entry nChoose is chosen (0: none).
    qxtest::OfferedPopup RightClick(HTREEITEM hItem, UINT nChoose)
    {
        CTreeCtrl* pTree = Tree();
        pTree->EnsureVisible(hItem);
        CRect rc;
        pTree->GetItemRect(hItem, &rc, TRUE);
        auto* pView = qobject_cast<QTreeWidget*>(pTree->GetWidget());
        const QPoint at(rc.left + 3, (rc.top + rc.bottom) / 2);
        return qxtest::ChooseInPopup(
            [&] {
                QContextMenuEvent e(QContextMenuEvent::Mouse, at, pView->viewport()->mapToGlobal(at));
                QApplication::sendEvent(pView->viewport(), &e);
                qxtest::PumpPostedAndDeleted();
            },
            nChoose);
    }
    // The window's button with the id, pressed as the user does.
    void PressButton(UINT nID)
    {
        auto* pButton = qobject_cast<QAbstractButton*>(Overview()->GetDlgItem(nID)->GetWidget());
        ASSERT_NE(nullptr, pButton);
        pButton->click();
        qxtest::PumpPostedAndDeleted();
    }
    // The next modal dialog gets the text in its edit box nEdit and OK.
    void AnswerRename(UINT nEdit, const char* text)
    {
        CDialog::SetModalDriver([nEdit, text](CDialog& dialog) {
            dialog.GetDlgItem(nEdit)->SetWindowText(text);
            qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDOK)->GetWidget())->click();
        });
    }
};

TEST_F(OverviewMenusTest, EachKindOfEntryOpensItsMenu)
{
    const CString scene = SceneLabel();
    struct Case
    {
        std::vector<CString> path;
        std::vector<UINT> ids;
    };
    const Case cases[] = {
        {{}, {268, 269, 1055, 32896, 32933, 32977, 33070}},
        {{"Main movie"}, {33169}},
        {{"Main movie", scene}, {33176}},
        {{"Main movie", scene, "Key frame 1"}, {33169, 33176}},
        {{"Main movie", scene, "Key frame 1", "Objects"}, {33169}},
        {{"Main movie", scene, "Key frame 1", "Objects", "Ball"}, {33169, 33176}},
    };
    for (const Case& c : cases) {
        HTREEITEM hItem = Entry(c.path);
        ASSERT_NE(nullptr, hItem) << c.path.size();
        const qxtest::OfferedPopup offered = RightClick(hItem, 0);
        ASSERT_TRUE(offered.bShown) << c.path.size();
        EXPECT_EQ(c.ids, offered.Ids()) << c.path.size();
        // The right click selected the entry, as a left click does.
        EXPECT_EQ(hItem, Tree()->GetSelectedItem()) << c.path.size();
    }

    // The movie menu's size entry goes to the main window for the main movie,
    // not while a movie plays.
    auto sizeEnabled = [&] {
        const qxtest::OfferedPopup offered = RightClick(Tree()->GetRootItem(), 0);
        return offered.enabled.size() > 1 && offered.enabled[1];
    };
    EXPECT_TRUE(sizeEnabled());
    f->m_bPlaying = 1;
    EXPECT_FALSE(sizeEnabled());
    f->m_bPlaying = 0;
}

// The movie menu's "Background Image..." opens the main window's background
// image dialog.
TEST_F(OverviewMenusTest, BackgroundImageOpensItsDialog)
{
    UINT opened = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        opened = d.GetTemplateID();
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_TRUE(RightClick(Tree()->GetRootItem(), 32896).bChosen);
    qxtest::PumpPostedAndDeleted();
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(CImagePosition::IDD, opened);
}

// The movie menu's "Loading Message..." opens the main window's preloader
// dialog; the style chosen there with OK becomes the movie's preloader.
TEST_F(OverviewMenusTest, LoadingMessageChoosesThePreloader)
{
    UINT opened = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        opened = d.GetTemplateID();
        qxtest::ChooseListEntry(d, CPreloaderDlg::IDC_STYLES, "Text Message");
        qxtest::PumpPostedAndDeleted();
        qxtest::Click(d, IDOK);
    });
    EXPECT_TRUE(RightClick(Tree()->GetRootItem(), 32933).bChosen);
    qxtest::PumpPostedAndDeleted();
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(CPreloaderDlg::IDD, opened);
    EXPECT_TRUE(doc->m_bHasPreloader);
    EXPECT_NE(nullptr, dynamic_cast<const CTextPreloader*>(doc->GetPreloader()));
}

TEST_F(OverviewMenusTest, RenameFromTheMenuNamesKeyFramesObjectsAndScenes)
{
    const CString scene = SceneLabel();
    doc->SetModifiedFlag(FALSE);
    AnswerRename(1523, "Intro");
    EXPECT_TRUE(RightClick(Entry({"Main movie", scene, "Key frame 1"}), 33176).bChosen);
    EXPECT_EQ(CString("Intro"), doc->GetKeyFrame(0)->GetUserName());
    EXPECT_TRUE(doc->IsModified());
    // The overview was rebuilt with the new name.
    EXPECT_NE(nullptr, Entry({"Main movie", scene, "Intro"}));

    AnswerRename(1523, "Ball2");
    EXPECT_TRUE(RightClick(Entry({"Main movie", scene, "Intro", "Objects", "Ball"}), 33176).bChosen);
    CString name;
    doc->GetKeyFrame(0)->GetShape(0)->GetParentShape()->GetName(name);
    EXPECT_EQ(CString("Ball2"), name);
    EXPECT_NE(nullptr, Entry({"Main movie", scene, "Intro", "Objects", "Ball2"}));

    AnswerRename(1821, "Opening");
    EXPECT_TRUE(RightClick(Entry({"Main movie", scene}), 33176).bChosen);
    EXPECT_EQ(CString("Opening"), doc->GetScene(0)->GetSceneName());

    // A rename to the same name changes nothing.
    doc->SetModifiedFlag(FALSE);
    AnswerRename(1523, "Intro");
    RightClick(Entry({"Main movie", "Opening", "Intro"}), 33176);
    EXPECT_FALSE(doc->IsModified());
}

// A clip renamed from its entry: a name that is no identifier is refused
// and changes nothing; an accepted one moves the actions that addressed the
// clip to it, and the overview shows it.
TEST_F(OverviewMenusTest, RenamingAClipRefusesABadNameAndRetargetsItsActions)
{
    auto* pClip = new CShapeSprite("mc1");
    pClip->InitMovie(doc);
    doc->AddShapeParent(pClip);
    pClip->GetClipMovie()->AddKeyFrame(new CKeyFrame);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));
    auto* pToClip = new CPlayMovie;
    pToClip->SetTarget("mc1");
    auto* pToOther = new CPlayMovie;
    pToOther->SetTarget("other");
    doc->GetKeyFrame(1)->AddAction(pToClip);
    doc->GetKeyFrame(1)->AddAction(pToOther);
    f->RefreshMovieOverview(1);
    qxtest::PumpPostedAndDeleted();
    const CString scene = SceneLabel();
    const auto nameOfClip = [&] {
        CString name;
        pClip->GetName(name);
        return name;
    };
    const auto targetOf = [](CPlayMovie* pAction) {
        CString target;
        pAction->GetTarget(target);
        return target;
    };

    qxtest::Messages().Clear();
    AnswerRename(1523, "1abc");
    ASSERT_TRUE(RightClick(Entry({"Main movie", scene, "Key frame 1", "Objects", "mc1"}), 33176).bChosen);
    EXPECT_EQ(CString("mc1"), nameOfClip());
    EXPECT_EQ(CString("Name must contain no spaces and begin with a character (a-z or A-Z)."),
              qxtest::Messages().Last());
    EXPECT_EQ(CString("mc1"), targetOf(pToClip));

    AnswerRename(1523, "hero");
    ASSERT_TRUE(RightClick(Entry({"Main movie", scene, "Key frame 1", "Objects", "mc1"}), 33176).bChosen);
    EXPECT_EQ(CString("hero"), nameOfClip());
    EXPECT_EQ(CString("hero"), targetOf(pToClip));
    EXPECT_EQ(CString("other"), targetOf(pToOther));
    EXPECT_NE(nullptr, Entry({"Main movie", scene, "Key frame 1", "Objects", "hero"}));
}

// The main movie, a scene, a key frame and its actions each show a picture
// of their own.
TEST_F(OverviewMenusTest, EntriesOfEachKindShowTheirOwnPicture)
{
    auto* pAction = new CPlayMovie;
    doc->GetKeyFrame(0)->AddAction(pAction);
    f->RefreshMovieOverview(1);
    qxtest::PumpPostedAndDeleted();
    const CString scene = SceneLabel();
    CDibSection strip;
    int nDepth = 0;
    ASSERT_TRUE(QxLoadBitmapResource(4410, strip, nDepth));
    std::vector<std::vector<DWORD>> pictures;
    for (const std::vector<CString>& path : std::vector<std::vector<CString>>{
             {"Main movie"}, {"Main movie", scene}, {"Main movie", scene, "Key frame 1"},
             {"Main movie", scene, "Key frame 1", "Actions"}}) {
        HTREEITEM hItem = Entry(path);
        ASSERT_NE(nullptr, hItem) << path.back().GetString();
        int nImage = -1, nSelected = -1;
        ASSERT_TRUE(Tree()->GetItemImage(hItem, nImage, nSelected));
        ASSERT_TRUE(nImage >= 0 && (nImage + 1) * 16 <= strip.GetWidth()) << nImage;
        std::vector<DWORD> picture;
        for (int y = 0; y < strip.GetHeight(); ++y)
            for (int x = nImage * 16; x < (nImage + 1) * 16; ++x)
                picture.push_back(strip.GetBits()[y * strip.GetWidth() + x]);
        for (size_t i = 0; i < pictures.size(); ++i)
            EXPECT_NE(pictures[i], picture) << path.back().GetString() << " looks like entry " << i;
        pictures.push_back(picture);
    }
}

TEST_F(OverviewMenusTest, EditOpensTheWindowOfTheEntry)
{
    const CString scene = SceneLabel();
    ASSERT_FALSE(f->m_bShapesDlgOpen);
    EXPECT_TRUE(RightClick(Entry({"Main movie", scene, "Key frame 1", "Objects"}), 33169).bChosen);
    qxtest::PumpPostedAndDeleted();
    EXPECT_TRUE(f->m_bShapesDlgOpen);

    // The edit button acts on the selected entry: the main movie's frames.
    ASSERT_FALSE(f->m_bFramesDlgOpen);
    RightClick(Entry({"Main movie"}), 0);
    PressButton(CAllObjectsDlg::IDC_EDIT);
    EXPECT_TRUE(f->m_bFramesDlgOpen);
}

TEST_F(OverviewMenusTest, HelpAndCollapseButtons)
{
    UINT nHelpShown = 0;
    CDialog::SetModalDriver([&](CDialog& dialog) {
        if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&dialog))
            nHelpShown = pHelp->GetHelpId();
        dialog.EndDialog(IDCANCEL);
    });
    PressButton(CAllObjectsDlg::IDC_HELP);
    EXPECT_EQ(CAllObjectsDlg::kHelpPage, nHelpShown);

    ASSERT_NE(nullptr, f->m_pExplorerTitle);
    EXPECT_FALSE(f->m_pExplorerTitle->IsWindowVisible());
    PressButton(CAllObjectsDlg::IDC_COLLAPSE);
    EXPECT_FALSE(Overview()->IsWindowVisible());
    EXPECT_TRUE(f->m_pExplorerTitle->IsWindowVisible());
    // Closing the overview takes its title bar with it.
    ASSERT_TRUE(w.ChooseMenu(kMovieOverview));
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(nullptr, f->m_pAllObjectsDlg);
    EXPECT_EQ(nullptr, f->m_pExplorerTitle);
}

// A button's entry opens the button's actions and sounds dialog; an action
// added there shows in the rebuilt overview.
TEST_F(OverviewMenusTest, AButtonEntryOpensItsActionsAndSounds)
{
    auto* pButton = new CShapeButton("btn1");
    pButton->InitMovie(doc);
    pButton->AssignNextLevelIn(doc->GetCurrentMovie());
    doc->AddShapeParent(pButton);
    doc->GetKeyFrame(0)->AddShape(new CButtonByFrame(pButton));
    f->RefreshMovieOverview(1);
    qxtest::PumpPostedAndDeleted();
    HTREEITEM hButton = Entry({"Main movie", "Buttons", "btn1"});
    ASSERT_NE(nullptr, hButton);

    CShapeParent* pEdited = nullptr;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pEvents = dynamic_cast<CButtonEvents*>(&d);
        if (!pEvents) {
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            return;
        }
        CButtonActionsPage& page = pEvents->m_Sheet.m_ActionsPage;
        pEdited = page.m_pButton;
        qxtest::ChooseInPopup([&] { page.GetDlgItem(CButtonActionsPage::IDC_ADD)->SendMessage(BM_CLICK); }, 32956);
        d.SendMessage(WM_CLOSE);
    });
    EXPECT_TRUE(RightClick(hButton, 33169).bChosen);
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(pButton, pEdited);
    EXPECT_EQ(1, pButton->GetActionCount());
    EXPECT_NE(nullptr, Entry({"Main movie", "Buttons", "btn1", "Actions"}));
}

// An action's line opens the action's own dialog, from its menu's Edit...
// and from the edit button; what the dialog changed is the document's, and
// the line shows it.
TEST_F(OverviewMenusTest, AnActionLineEditsItsAction)
{
    auto* pAction = new CGetURL;
    pAction->SetURL("http://one.example/");
    doc->GetKeyFrame(0)->AddAction(pAction);
    f->RefreshMovieOverview(1);
    qxtest::PumpPostedAndDeleted();
    const CString scene = SceneLabel();
    const std::vector<CString> actions = {"Main movie", scene, "Key frame 1", "Actions"};
    const auto line = [&] { return Tree()->GetChildItem(Entry(actions)); };
    const auto url = [&] {
        CString text;
        pAction->GetURL(text);
        return text;
    };
    struct Case
    {
        const char* pszURL;
        bool bFromButton;
    };
    for (const Case& c : {Case{"http://two.example/", false}, Case{"http://three.example/", true}}) {
        SCOPED_TRACE(c.pszURL);
        ASSERT_NE(nullptr, line());
        doc->SetModifiedFlag(FALSE);
        std::vector<UINT> seen;
        CDialog::SetModalDriver([&](CDialog& d) {
            seen.push_back(d.GetTemplateID());
            if (d.GetTemplateID() == CGetURLDlg::IDD)
                d.GetDlgItem(CGetURLDlg::IDC_URL)->SetWindowText(c.pszURL);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        if (c.bFromButton) {
            RightClick(line(), 0);
            PressButton(CAllObjectsDlg::IDC_EDIT);
        } else {
            EXPECT_TRUE(RightClick(line(), 33169).bChosen);
        }
        qxtest::PumpPostedAndDeleted();
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(std::vector<UINT>{CGetURLDlg::IDD}, seen);
        EXPECT_EQ(CString(c.pszURL), url());
        EXPECT_TRUE(doc->IsModified());
        ASSERT_NE(nullptr, line());
        EXPECT_GE(Tree()->GetItemText(line()).Find(c.pszURL), 0) << Tree()->GetItemText(line()).GetString();
    }
}

// A placed component is listed under "Components"; its Properties... (and
// that of its script's block) opens its change script in the script editor.
// Cancel and an empty script change nothing; a script given with OK is the
// component's, as one step of Edit > Undo; emptied, the script goes.
TEST_F(OverviewMenusTest, AComponentsEntryEditsItsChangeScript)
{
    auto* pButton = new CShapePushButton;
    pButton->SetName("button1");
    doc->AddShapeParent(pButton);
    auto* pPlaced = new CPushButtonByFrame(pButton);
    pPlaced->SetWidth(100);
    pPlaced->SetHeight(30);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pPlaced));
    f->RefreshMovieOverview(1);
    qxtest::PumpPostedAndDeleted();
    const auto component = [&] { return Entry({"Main movie", "Components", "button1"}); };
    const auto scriptBlock = [&] { return Entry({"Main movie", "Components", "button1", "Actions"}); };
    ASSERT_NE(nullptr, component());
    EXPECT_EQ(nullptr, scriptBlock());
    EXPECT_EQ(std::vector<UINT>{33169}, RightClick(component(), 0).Ids());
    const auto script = [&] {
        CString text;
        if (pButton->GetActionCount() > 0)
            pButton->GetAction(0)->GetScriptText(text);
        return std::string(text);
    };
    // The editor gets the text and the button.
    const auto answer = [](const char* text, UINT nButton) {
        CDialog::SetModalDriver([text, nButton](CDialog& d) {
            auto* pEditor = dynamic_cast<CScriptEditorDlg*>(&d);
            ASSERT_NE(nullptr, pEditor);
            pEditor->GetEditCtrl().GetEdit()->setPlainText(text);
            qobject_cast<QAbstractButton*>(d.GetDlgItem(nButton)->GetWidget())->click();
        });
    };

    doc->SetModifiedFlag(FALSE);
    const int nSteps = doc->GetKeyFrame(0)->GetUndoCount();
    for (auto [text, nButton] : {std::pair<const char*, UINT>{"clicked = 1;", IDCANCEL}, {"", IDOK}}) {
        SCOPED_TRACE(text);
        answer(text, nButton);
        EXPECT_TRUE(RightClick(component(), 33169).bChosen);
        qxtest::PumpPostedAndDeleted();
        EXPECT_EQ(0, pButton->GetActionCount());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(nSteps, doc->GetKeyFrame(0)->GetUndoCount());
    }

    answer("clicked = 1;", IDOK);
    EXPECT_TRUE(RightClick(component(), 33169).bChosen);
    qxtest::PumpPostedAndDeleted();
    ASSERT_EQ(1, pButton->GetActionCount());
    EXPECT_TRUE(pButton->GetAction(0)->IsComponentScript());
    EXPECT_EQ(0u, script().find("clicked = 1;")) << script();
    EXPECT_TRUE(doc->IsModified());
    // The overview shows the script under the component.
    ASSERT_NE(nullptr, scriptBlock());
    EXPECT_NE(nullptr, Tree()->GetChildItem(scriptBlock()));
    EXPECT_EQ(nSteps + 1, doc->GetKeyFrame(0)->GetUndoCount());
    ASSERT_TRUE(w.ChooseMenu(57643));   // Edit > Undo
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(0, pButton->GetActionCount());
    ASSERT_TRUE(w.ChooseMenu(57644));   // Edit > Redo
    qxtest::PumpPostedAndDeleted();
    ASSERT_EQ(1, pButton->GetActionCount());
    EXPECT_EQ(0u, script().find("clicked = 1;")) << script();

    // From the script's block, the script is edited again; emptied, it goes.
    answer("", IDOK);
    ASSERT_NE(nullptr, scriptBlock());
    EXPECT_TRUE(RightClick(scriptBlock(), 33169).bChosen);
    qxtest::PumpPostedAndDeleted();
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(0, pButton->GetActionCount());
    EXPECT_EQ(nullptr, scriptBlock());
}

} // namespace
