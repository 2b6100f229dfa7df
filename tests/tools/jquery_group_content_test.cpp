// The Content dialog of the jQuery Mobile widget groups and the text of a
// widget, as the author reaches them at the jQuery Mobile level: the group
// placed with its tool or command, the dialog opened by the content row of
// the properties panel, its buttons and add menu worked, the text prompts
// answered.
#include "JQueryToolWindow.h"

#include "app/JQueryGroupWidgets.h"
#include "app/MovieClipCopyDlg.h"
#include "app/TitleBarDlg.h"
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "platform/IdleUpdate.h"
#include "support/DialogControls.h"
#include "support/PanelRows.h"
#include "support/PopupChoice.h"
#include "text/fonts/ShapeFont.h"
#include "tools/JQueryWidgetTools.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jquery_group_content_test {

using namespace qxtest;
using Content = CJQueryGroupWidgets;

constexpr UINT kListView = 33321, kControlGroup = 33325, kToolbar = 33320, kNavbar = 33328;
// The widget rows of the properties panel: the text and the content.
constexpr int kTextRow = 144, kContentRow = 146;

class JQueryGroupContent : public JQueryToolWindowTest
{
protected:
    // The Content dialog runs the script; the copy question of a paste
    // shares the frames; the text prompts take the queued answers.
    void Answer(CDialog& d) override
    {
        if (auto* pContent = dynamic_cast<Content*>(&d)) {
            CString caption;
            d.GetWindowText(caption);
            // A Content dialog opened from inside another runs the nested
            // script.
            (m_nDepth == 0 ? m_contentCaptions : m_nestedCaptions).push_back(std::string(caption));
            const std::function<void(Content&)> script = m_nDepth == 0 ? m_script : m_nestedScript;
            ++m_nDepth;
            if (script)
                script(*pContent);
            --m_nDepth;
            // Escape closes it: it has no buttons to end it.
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
            return;
        }
        if (d.GetTemplateID() == CMovieClipCopyDlg::IDD) {
            Click(d, IDOK);
            return;
        }
        AnswerPrompt(d);
    }
    // A group placed as the author places it, then selected alone.
    CJQueryShapeGroup* Place(UINT nCommand)
    {
        EXPECT_TRUE(m_w->ChooseMenu(nCommand));
        if (nCommand != kToolbar && nCommand != kNavbar) {
            const CPoint o = F()->m_ptMovieOrigin;
            m_w->Drag(QPoint(o.x + 40, o.y + 120), QPoint(o.x + 240, o.y + 220));
        }
        Pump();
        auto* pGroup = dynamic_cast<CJQueryShapeGroup*>(Newest());
        if (pGroup) {
            K()->SelectOnly(pGroup);
            F()->UpdateSelectionState();
        }
        return pGroup;
    }
    CPropertiesDlg* Panel() const { return dynamic_cast<CPropertiesDlg*>(F()->m_pPropertiesDlg); }
    // The selection's properties panel (P opens it), its row's button
    // pressed.
    void PressPanelRow(int nRowId)
    {
        if (!Panel())
            m_w->PressKey(Qt::Key_P, Qt::NoModifier, "p");
        else
            F()->RefreshPropertiesPanel();
        Pump();
        ASSERT_NE(Panel(), nullptr);
        CPropertyList* pList = Panel()->GetAllPageList();
        ASSERT_NO_FATAL_FAILURE(PressRowEllipsis(pList, RowIndexOf(pList, nRowId))) << nRowId;
    }
    // Opens the Content dialog of the selected group with the script,
    // through its content row.
    void OpenContent(const std::function<void(Content&)>& script)
    {
        m_script = script;
        const size_t nOpened = m_contentCaptions.size();
        PressPanelRow(kContentRow);
        m_script = nullptr;
        ASSERT_EQ(m_contentCaptions.size(), nOpened + 1) << "the Content dialog did not open";
    }
    // The add menu's entries, and the entry nChoose chosen (0: none).
    static OfferedPopup AddMenu(Content& d, UINT nChoose)
    {
        return ChooseInPopup([&d] { Click(d, Content::IDC_ADD); }, nChoose);
    }
    static std::vector<std::string> Rows(Content& d)
    {
        std::vector<std::string> rows;
        for (const CString& row : ListEntries(d, Content::IDC_MEMBERS))
            rows.emplace_back(row);
        return rows;
    }
    static void ChooseRow(Content& d, int nRow)
    {
        auto* pList = dynamic_cast<CListBox*>(d.GetDlgItem(Content::IDC_MEMBERS));
        pList->SetCurSel(nRow);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(Content::IDC_MEMBERS, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(pList->GetSafeHwnd()));
    }
    static bool Enabled(Content& d, UINT nID)
    {
        d.SendMessage(WM_KICKIDLE, 0, 0);
        return d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() != 0;
    }
    static CShapeJQuery* WidgetOf(ShapeByFrame* p)
    {
        return p ? dynamic_cast<CShapeJQuery*>(p->GetParentShape()) : nullptr;
    }

    // The member dialog's row with the label ("  " and the title), or -1.
    static int MemberRow(Content& d, const char* pszLabel)
    {
        CPropertyList* pList = d.GetMemberDialog() ? d.GetMemberDialog()->GetAllPageList() : nullptr;
        for (int i = 0; pList && i < pList->GetPropertyCount(); ++i)
            if (pList->GetPropertyItem(i)->m_Label == CString("  ") + pszLabel)
                return i;
        return -1;
    }
    static void ChooseInMember(Content& d, const char* pszTitle, const char* pszChoice)
    {
        ASSERT_NE(d.GetMemberDialog(), nullptr);
        ASSERT_NO_FATAL_FAILURE(
            PickRowChoice(d.GetMemberDialog()->GetAllPageList(), MemberRow(d, pszTitle), pszChoice))
            << pszTitle;
    }
    static void PressMemberRow(Content& d, int nRowId)
    {
        ASSERT_NE(d.GetMemberDialog(), nullptr);
        CPropertyList* pList = d.GetMemberDialog()->GetAllPageList();
        ASSERT_NO_FATAL_FAILURE(PressRowEllipsis(pList, RowIndexOf(pList, nRowId))) << nRowId;
    }
    static CString ParameterOf(ShapeByFrame* p, const char* pszName)
    {
        CJQueryWidgetCore* pCore = p ? QxWidgetCoreOf(p->GetParentShape()) : nullptr;
        return pCore ? pCore->GetParameterDisplayValue(pszName) : CString("<none>");
    }

    std::function<void(Content&)> m_script, m_nestedScript;
    int m_nDepth = 0;
    std::vector<std::string> m_contentCaptions, m_nestedCaptions;
};

TEST_F(JQueryGroupContent, EachGroupKindOffersTheMembersItTakes)
{
    struct Case
    {
        UINT nPlace;
        const char* caption;
        std::vector<UINT> offered;
    };
    const std::vector<Case> cases = {
        {kToolbar, "Content of Toolbar tbar1", {Content::ID_ADD_BUTTON, Content::ID_ADD_TEXT, Content::ID_ADD_NAVBAR}},
        {kNavbar, "Content of Navbar nbar1", {Content::ID_ADD_BUTTON}},
        {kListView, "Content of ListView listv1", {Content::ID_ADD_BUTTON}},
        {kControlGroup, "Content of ControlGroup contain1",
         {Content::ID_ADD_BUTTON, Content::ID_ADD_CHECKBOX, Content::ID_ADD_RADIOBOX, Content::ID_ADD_TEXT,
          Content::ID_ADD_TEXTINPUT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_NE(Place(c.nPlace), nullptr);
        OfferedPopup offered;
        m_contentCaptions.clear();
        OpenContent([&](Content& d) {
            // An empty group: nothing to edit, delete or move.
            EXPECT_EQ(d.GetSelection(), -1);
            for (UINT nID : {Content::IDC_EDIT, Content::IDC_DELETE, Content::IDC_UP, Content::IDC_DOWN})
                EXPECT_FALSE(Enabled(d, nID)) << nID;
            offered = AddMenu(d, 0);
        });
        ASSERT_EQ(m_contentCaptions.size(), 1u);
        EXPECT_EQ(m_contentCaptions[0].rfind(c.caption, 0), 0u) << m_contentCaptions[0];
        EXPECT_EQ(offered.Ids(), c.offered);
        EXPECT_EQ(offered.enabled, std::vector<bool>(c.offered.size(), true));
    }
}

TEST_F(JQueryGroupContent, AToolbarTakesButtonsTextsAndOneNavbarInTheListsOrder)
{
    CJQueryShapeGroup* pBar = Place(kToolbar);
    ASSERT_NE(pBar, nullptr);
    m_answers = {"<cancel>", "Buy", "Hello"};
    std::vector<std::string> rows;
    std::vector<int> selections;
    OpenContent([&](Content& d) {
        // A cancelled label adds nothing.
        AddMenu(d, Content::ID_ADD_BUTTON);
        EXPECT_EQ(pBar->GetMemberCount(), 0);
        AddMenu(d, Content::ID_ADD_BUTTON);
        selections.push_back(d.GetSelection());
        // The new member's properties open beside the dialog at once; the
        // toolbar's only button is marked so.
        ASSERT_NE(d.GetMemberDialog(), nullptr);
        EXPECT_TRUE(d.GetMemberDialog()->IsJQueryWidgetPropertiesDlg());
        EXPECT_EQ(WidgetOf(d.GetEditedMember())->m_bSoleToolbarButton, 1);
        AddMenu(d, Content::ID_ADD_TEXT);
        selections.push_back(d.GetSelection());
        AddMenu(d, Content::ID_ADD_NAVBAR);
        selections.push_back(d.GetSelection());
        // A second navbar is refused.
        AddMenu(d, Content::ID_ADD_NAVBAR);
        rows = Rows(d);
    });
    EXPECT_EQ(m_prompts, (std::vector<std::string>{"Button Label", "Button Label", "Text"}));
    EXPECT_EQ(std::string(Messages().Last()), "Toolbar already has a Navbar");
    EXPECT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(selections, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(pBar->GetMemberCount(), 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], "Navbar nbar1");
    // Each member carries the toolbar's mark, so it writes itself as a
    // toolbar's member.
    auto* pButton = WidgetOf(pBar->GetMember(0));
    auto* pText = WidgetOf(pBar->GetMember(1));
    auto* pNavbar = dynamic_cast<CShapeGroupParentJQuery*>(pBar->GetMember(2)->GetParentShape());
    ASSERT_TRUE(pButton && pText && pNavbar);
    EXPECT_TRUE(pButton->IsJQueryButton() && pText->IsJQueryText());
    EXPECT_EQ(std::string(pButton->m_strText), "Buy");
    EXPECT_EQ(std::string(pText->m_strText), "Hello");
    EXPECT_TRUE(pButton->IsInToolbar() && pText->IsInToolbar() && pNavbar->IsInToolbar());
    EXPECT_FALSE(pButton->IsInContainer() || pButton->IsInListView() || pButton->IsInNavbar());
    // Both texts share the movie's Arial 600 font at size 18.
    ASSERT_NE(pButton->GetFont(), nullptr);
    EXPECT_EQ(pButton->GetFont(), pText->GetFont());
    EXPECT_EQ(pButton->GetFont()->GetWeight(), 600);
    EXPECT_EQ(pButton->GetStoredFontSize(), 18);
    EXPECT_TRUE(m_w->Doc()->IsModified());

    // The markup lists the members in the dialog's order.
    CString markup;
    dynamic_cast<CShapeGroupParentJQuery*>(pBar->GetParentShape())->WriteWidgetMarkup(markup, K());
    const std::string page(markup);
    EXPECT_LT(page.find("Buy"), page.find("Hello")) << page;
}

TEST_F(JQueryGroupContent, MovesAndDeletesKeepTheSelectionOnTheMovedMember)
{
    CJQueryShapeGroup* pBar = Place(kNavbar);
    ASSERT_NE(pBar, nullptr);
    m_answers = {"A", "B", "C"};
    struct Step
    {
        UINT nButton;      // clicked after choosing the row (-1: none)
        int nRow;
        std::string order; // the members' texts afterwards
        int nSelection;
    };
    const Step steps[] = {
        {Content::IDC_UP, 0, "ABC", 0},     // up on the first: nothing
        {Content::IDC_DOWN, 2, "ABC", 2},   // down on the last: nothing
        {Content::IDC_DOWN, 0, "BAC", 1},
        {Content::IDC_UP, 2, "BCA", 1},
        {Content::IDC_DELETE, 0, "CA", -1}, // deleting the first leaves none
        {Content::IDC_DELETE, 1, "C", 0},
        {Content::IDC_DELETE, 0, "", -1},
    };
    auto order = [&] {
        std::string texts;
        for (int i = 0; i < pBar->GetMemberCount(); ++i)
            texts += std::string(WidgetOf(pBar->GetMember(i))->m_strText);
        return texts;
    };
    OpenContent([&](Content& d) {
        for (int i = 0; i < 3; ++i)
            AddMenu(d, Content::ID_ADD_BUTTON);
        ASSERT_EQ(order(), "ABC");
        for (const Step& s : steps) {
            SCOPED_TRACE(s.order);
            ChooseRow(d, s.nRow);
            Click(d, s.nButton);
            EXPECT_EQ(order(), s.order);
            EXPECT_EQ(d.GetSelection(), s.nSelection);
            EXPECT_EQ(ListSelected(d, Content::IDC_MEMBERS).IsEmpty(), s.nSelection < 0);
            EXPECT_EQ(Rows(d).size(), s.order.size());
        }
        for (UINT nID : {Content::IDC_EDIT, Content::IDC_DELETE, Content::IDC_UP, Content::IDC_DOWN})
            EXPECT_FALSE(Enabled(d, nID)) << nID;
        EXPECT_TRUE(Enabled(d, Content::IDC_ADD));
    });
    EXPECT_EQ(pBar->GetMemberCount(), 0);
    // The deleted members' states are gone; the frame still saves.
    EXPECT_FALSE(m_w->SavedBytes().empty());
}

// A use of the Content dialog that changes the group is one step of the key
// frame: Edit > Undo takes the added members back, Edit > Redo brings them
// again; a use that changes nothing makes no step.
TEST_F(JQueryGroupContent, AChangeOfTheGroupsMembersIsOneUndoStep)
{
    constexpr UINT kUndo = 57643, kRedo = 57644;
    CJQueryShapeGroup* pBar = Place(kNavbar);
    ASSERT_NE(pBar, nullptr);
    CShapeParent* pDef = pBar->GetParentShape();
    auto members = [&] {
        auto* pNow = dynamic_cast<CJQueryShapeGroup*>(K()->FindShapeByParent(pDef));
        return pNow ? pNow->GetMemberCount() : -1;
    };
    const int steps = K()->GetUndoCount();
    OpenContent([](Content&) {});
    EXPECT_EQ(K()->GetUndoCount(), steps);
    m_answers = {"A", "B"};
    OpenContent([&](Content& d) {
        AddMenu(d, Content::ID_ADD_BUTTON);
        AddMenu(d, Content::ID_ADD_BUTTON);
    });
    ASSERT_EQ(members(), 2);
    EXPECT_EQ(K()->GetUndoCount(), steps + 1);
    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    EXPECT_EQ(members(), 0);
    ASSERT_TRUE(m_w->ChooseMenu(kRedo));
    EXPECT_EQ(members(), 2);
    EXPECT_FALSE(m_w->SavedBytes().empty());
}

TEST_F(JQueryGroupContent, AControlGroupTakesATextInputEvenWhenItsTextIsCancelled)
{
    CJQueryShapeGroup* pGroup = Place(kControlGroup);
    ASSERT_NE(pGroup, nullptr);
    m_answers = {"<cancel>", "", "Yes", "<cancel>"};
    OpenContent([&](Content& d) {
        AddMenu(d, Content::ID_ADD_TEXTINPUT);   // cancelled: made, empty
        AddMenu(d, Content::ID_ADD_TEXTINPUT);   // empty text accepted
        AddMenu(d, Content::ID_ADD_RADIOBOX);
        AddMenu(d, Content::ID_ADD_CHECKBOX);    // cancelled: nothing
    });
    EXPECT_EQ(m_prompts, (std::vector<std::string>{"TextInput Text", "TextInput Text", "Radiobox Label",
                                                   "Checkbox Label"}));
    ASSERT_EQ(pGroup->GetMemberCount(), 3);
    auto* pInput = WidgetOf(pGroup->GetMember(0));
    auto* pRadio = WidgetOf(pGroup->GetMember(2));
    ASSERT_TRUE(pInput && pRadio);
    EXPECT_TRUE(pInput->IsJQueryTextInput() && pRadio->IsJQueryRadioBox());
    EXPECT_TRUE(pInput->m_strText.IsEmpty());
    EXPECT_EQ(pInput->GetFont(), pRadio->GetFont());
    EXPECT_TRUE(pInput->IsInContainer() && pRadio->IsInContainer());
    EXPECT_FLOAT_EQ(pGroup->GetMember(0)->GetBoxWidth(), 184.0f);
    EXPECT_FLOAT_EQ(pGroup->GetMember(0)->GetBoxHeight(), 37.0f);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
}

// The properties dialog of a picked member changes that member, not what
// the canvas has selected (the group): its choices, its text (Cancel keeps
// it), a member navbar's own content. Closing it leaves the properties
// panel open.
TEST_F(JQueryGroupContent, AMembersPropertiesDialogChangesTheMember)
{
    CJQueryShapeGroup* pBar = Place(kToolbar);
    ASSERT_NE(pBar, nullptr);
    // The panel opened (its Content dialog closed at once).
    ASSERT_NO_FATAL_FAILURE(PressPanelRow(kContentRow));
    CPropertiesDlg* pPanel = Panel();
    ASSERT_NE(pPanel, nullptr);
    m_nestedScript = [&](Content& nested) { AddMenu(nested, Content::ID_ADD_BUTTON); };

    struct Choice
    {
        int nMember;          // 0 the button, 1 the navbar
        const char* title;
        const char* choice;
        const char* name;     // the parameter
        const char* stored;   // its value afterwards
    };
    const Choice choices[] = {
        {0, "Theme", "b", "data-theme", "b"},
        {0, "Icon", "home", "data-icon", "home"},
        {0, "Mini size", "true", "data-mini", "true"},
        {1, "Icon position", "left", "data-iconpos", "left"},
    };
    struct TextEdit
    {
        const char* answer;
        const char* text;     // the button's text afterwards
    };
    const TextEdit texts[] = {{"Sell", "Sell"}, {"<cancel>", "Sell"}};
    std::vector<std::string> rows;
    m_answers = {"Buy"};
    OpenContent([&](Content& d) {
        AddMenu(d, Content::ID_ADD_BUTTON);
        AddMenu(d, Content::ID_ADD_NAVBAR);
        ASSERT_EQ(pBar->GetMemberCount(), 2);
        ShapeByFrame* members[] = {pBar->GetMember(0), pBar->GetMember(1)};
        for (const Choice& c : choices) {
            SCOPED_TRACE(c.title);
            ChooseRow(d, c.nMember);
            Click(d, Content::IDC_EDIT);
            m_w->Doc()->SetModifiedFlag(FALSE);
            ASSERT_NO_FATAL_FAILURE(ChooseInMember(d, c.title, c.choice));
            EXPECT_EQ(ParameterOf(members[c.nMember], c.name), CString(c.stored));
            EXPECT_TRUE(m_w->Doc()->IsModified());
            // The row keeps the picked choice.
            const int nRow = MemberRow(d, c.title);
            ASSERT_GE(nRow, 0);
            EXPECT_EQ(d.GetMemberDialog()->GetAllPageList()->GetPropertyItem(nRow)->GetValueText(),
                      CString(c.choice));
        }
        // The selected toolbar keeps its own theme.
        EXPECT_EQ(ParameterOf(pBar, "data-theme"), CString("inherit"));

        ChooseRow(d, 0);
        Click(d, Content::IDC_EDIT);
        for (const TextEdit& t : texts) {
            SCOPED_TRACE(t.answer);
            m_prompts.clear();
            m_answers = {t.answer};
            ASSERT_NO_FATAL_FAILURE(PressMemberRow(d, kTextRow));
            EXPECT_EQ(m_prompts, std::vector<std::string>{"Button Label"});
            EXPECT_EQ(std::string(WidgetOf(members[0])->m_strText), t.text);
        }

        // The navbar member's content opens its own Content dialog.
        ChooseRow(d, 1);
        Click(d, Content::IDC_EDIT);
        m_answers = {"Go"};
        ASSERT_NO_FATAL_FAILURE(PressMemberRow(d, kContentRow));
        EXPECT_EQ(dynamic_cast<CJQueryShapeGroup*>(members[1])->GetMemberCount(), 1);

        // Closed by the author, the member dialog is gone; the panel stays.
        ASSERT_NE(d.GetMemberDialog(), nullptr);
        d.GetMemberDialog()->SendMessage(WM_CLOSE, 0, 0);
        PumpEvents();
        EXPECT_EQ(d.GetMemberDialog(), nullptr);
        EXPECT_EQ(Panel(), pPanel);
        rows = Rows(d);
    });
    ASSERT_EQ(m_nestedCaptions.size(), 1u);
    EXPECT_EQ(m_nestedCaptions[0].rfind("Content of Navbar nbar1", 0), 0u) << m_nestedCaptions[0];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("home icon, Sell"), std::string::npos) << rows[0];
    EXPECT_EQ(ParameterOf(pBar, "data-theme"), CString("inherit"));
    EXPECT_EQ(Panel(), pPanel);
}

// A member's properties dialog collapses into a title bar of its own
// beside the Content dialog, which brings it back where it stood; the title
// bar's close box closes the member dialog and the title bar with it. The
// main window's panel is left as it was all along.
TEST_F(JQueryGroupContent, AMembersDialogCollapsesIntoItsOwnTitleBar)
{
    ASSERT_NE(Place(kToolbar), nullptr);
    ASSERT_NO_FATAL_FAILURE(PressPanelRow(kContentRow));
    CPropertiesDlg* pPanel = Panel();
    ASSERT_NE(pPanel, nullptr);
    const BOOL bPanelShown = pPanel->IsWindowVisible();
    m_answers = {"Buy"};
    OpenContent([&](Content& d) {
        AddMenu(d, Content::ID_ADD_BUTTON);
        ChooseRow(d, 0);
        Click(d, Content::IDC_EDIT);
        CPropertiesDlg* pMember = d.GetMemberDialog();
        ASSERT_NE(pMember, nullptr);
        auto* pTitle = dynamic_cast<CTitleBarDlg*>(d.GetMemberTitle());
        ASSERT_NE(pTitle, nullptr);
        EXPECT_FALSE(pTitle->IsWindowVisible());
        CRect before;
        pMember->GetWindowRect(&before);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            Click(*pMember, CPropertiesDlg::IDC_COLLAPSE);
            PumpEvents();
            EXPECT_FALSE(pMember->IsWindowVisible());
            EXPECT_TRUE(pTitle->IsWindowVisible());
            CString caption;
            pTitle->GetWindowText(caption);
            EXPECT_EQ(caption, CString("Properties"));
            Click(*pTitle, CTitleBarDlg::IDC_EXPAND);
            PumpEvents();
            EXPECT_TRUE(pMember->IsWindowVisible());
            EXPECT_FALSE(pTitle->IsWindowVisible());
            CRect after;
            pMember->GetWindowRect(&after);
            EXPECT_EQ(after.right, before.right);
            EXPECT_EQ(after.Size(), before.Size());
            EXPECT_EQ(pPanel->IsWindowVisible(), bPanelShown);
        }
        Click(*pMember, CPropertiesDlg::IDC_COLLAPSE);
        PumpEvents();
        pTitle->SendMessage(WM_CLOSE, 0, 0);
        PumpEvents();
        EXPECT_EQ(d.GetMemberDialog(), nullptr);
        EXPECT_EQ(d.GetMemberTitle(), nullptr);
        EXPECT_EQ(Panel(), pPanel);
    });
}

// The text row of a selected widget: the prompt of its kind on its text;
// the new text and the size it gives are stored; an empty label is
// refused, Cancel keeps the text.
TEST_F(JQueryGroupContent, EditingAWidgetsTextStoresItAndTheSizeItGives)
{
    m_answers = {"Buy"};
    ASSERT_TRUE(m_w->ChooseMenu(33311));
    const CPoint o = F()->m_ptMovieOrigin;
    m_w->Drag(QPoint(o.x + 40, o.y + 60), QPoint(o.x + 240, o.y + 160));
    Pump();
    auto* pState = dynamic_cast<CJQueryByFrame*>(Newest());
    ASSERT_NE(pState, nullptr);
    CShapeJQuery* pButton = pState->GetWidget();
    ASSERT_TRUE(pButton->IsJQueryButton());
    K()->SelectOnly(pState);
    F()->UpdateSelectionState();
    const float shortWidth = pState->GetWidgetWidth();

    struct Case
    {
        const char* answer;
        const char* text;      // the button's text afterwards
        const char* message;   // the message shown, or none
    };
    const Case cases[] = {
        {"Buy all of them now", "Buy all of them now", nullptr},
        {"", "Buy all of them now", "Blank string is not allowed"},
        {"<cancel>", "Buy all of them now", nullptr},
        {"Buy", "Buy", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Messages().Clear();
        m_prompts.clear();
        m_answers = {c.answer};
        ASSERT_NO_FATAL_FAILURE(PressPanelRow(kTextRow));
        EXPECT_EQ(m_prompts, std::vector<std::string>{"Button Label"});
        EXPECT_EQ(std::string(pButton->m_strText), c.text);
        if (c.message)
            EXPECT_EQ(std::string(Messages().Last()), c.message);
        else
            EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
        // The stored size is the size the text gives.
        EXPECT_FLOAT_EQ(pState->GetBoxWidth(), pState->GetWidgetWidth());
        EXPECT_FLOAT_EQ(pState->GetBoxHeight(), pState->GetWidgetHeight());
        if (std::string(c.text) != "Buy")
            EXPECT_GT(pState->GetBoxWidth(), shortWidth);
    }
    EXPECT_FLOAT_EQ(pState->GetBoxWidth(), shortWidth);
}

// A widget group copied and pasted beside itself is a new group whose
// members are new widgets: every instance name of the page stays unique,
// so the page's element ids and radio sets do not collide.
TEST_F(JQueryGroupContent, APastedGroupsWidgetsGetFreshNames)
{
    constexpr UINT kCopy = 57634, kPaste = 57637;
    CJQueryShapeGroup* pGroup = Place(kControlGroup);
    ASSERT_NE(pGroup, nullptr);
    m_answers = {"Yes", "Go", "Hi"};
    OpenContent([&](Content& d) {
        AddMenu(d, Content::ID_ADD_RADIOBOX);
        AddMenu(d, Content::ID_ADD_BUTTON);
        AddMenu(d, Content::ID_ADD_TEXT);
    });
    ASSERT_EQ(pGroup->GetMemberCount(), 3);
    K()->SelectOnly(pGroup);
    F()->UpdateSelectionState();
    ASSERT_TRUE(m_w->ChooseMenu(kCopy));
    ASSERT_TRUE(m_w->ChooseMenu(kPaste));
    Pump();
    CJQueryShapeGroup* pPasted = nullptr;
    for (int i = 0; i < K()->GetShapeCount(); ++i)
        if (auto* p = dynamic_cast<CJQueryShapeGroup*>(K()->GetShape(i)); p && p != pGroup)
            pPasted = p;
    ASSERT_NE(pPasted, nullptr);
    ASSERT_EQ(pPasted->GetMemberCount(), 3);
    auto name = [](ShapeByFrame* p) {
        CString text;
        p->GetParentShape()->GetName(text);
        return std::string(text);
    };
    EXPECT_EQ(name(pGroup), "contain1");
    EXPECT_EQ(name(pPasted), "contain2");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(pPasted->GetMember(i)->GetParentShape(), pGroup->GetMember(i)->GetParentShape());
        EXPECT_NE(name(pPasted->GetMember(i)), name(pGroup->GetMember(i)));
    }
    EXPECT_EQ(name(pPasted->GetMember(0)), "radio2");
    EXPECT_EQ(name(pPasted->GetMember(1)), "jbtn2");
    EXPECT_EQ(name(pPasted->GetMember(2)), "jtxt2");
    // The copies keep the control group's mark and their texts.
    EXPECT_TRUE(WidgetOf(pPasted->GetMember(0))->IsInContainer());
    EXPECT_EQ(std::string(WidgetOf(pPasted->GetMember(1))->m_strText), "Go");
}

} // namespace jquery_group_content_test
