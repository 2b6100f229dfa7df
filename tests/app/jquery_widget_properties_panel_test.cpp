// The properties panel of the jQuery Mobile widgets: the rows of each kind
// of widget placed on the page, the parameters a member of a group leaves
// out, the parameter rows setting the selected widgets' attributes, the
// text row editing the widget's text, and the dialog following the
// selection from widget to widget without reaching a deleted one.
#include "actions/dialogs/ButtonActionsDlg.h"
#include "actions/dialogs/ButtonEventsDlg.h"
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "panels/JQueryWidgetPropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "panels/PropertyList.h"
#include "html5/dialogs/JQueryGoToPageDlg.h"
#include "support/DialogControls.h"
#include "support/HelpPage.h"
#include "support/PopupChoice.h"
#include "support/NewDocument.h"
#include "support/PanelRows.h"
#include "support/ProgramWindow.h"
#include "text/fonts/ShapeFont.h"
#include "tools/JQueryWidgetTools.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMouseEvent>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace jquery_widget_properties_panel_test {

using qxtest::PumpEvents;

class WidgetPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        QxGetZivApp()->nSkillLevel = QX_SKILL_JQUERY_MOBILE;
        savedFolder = QxGetZivApp()->m_strProgramFolder;
        QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
        font = new CShapeFont("Arial", 600, FALSE, 0);
        doc->AddFont(font);
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (window.Frame()->m_pPropertiesDlg)
            window.Frame()->CloseFloatingWindow();
        PumpEvents();
        QxGetZivApp()->m_strProgramFolder = savedFolder;
    }
    CKeyFrame* Frame() const { return doc->GetKeyFrame(0); }
    template <class T> T* Define(T* p)
    {
        p->AssignNextLevelIn(doc->GetMainMovie());
        doc->AddShapeParent(p);
        return p;
    }
    // A single widget's state: in the key frame, or for a group.
    template <class Def, class State> ShapeByFrame* Single(const char* name, BOOL bInFrame = TRUE)
    {
        auto* pState = new State(Define(new Def(name, name, font, 18)));
        pState->SetXTranslate(100);
        pState->SetYTranslate(100);
        if (bInFrame)
            Frame()->AddShape(pState);
        return pState;
    }
    template <class Def, class State> ShapeByFrame* Group(const char* name, BOOL bInFrame = TRUE)
    {
        auto* pState = new State(Define(new Def(name)));
        pState->SetXTranslate(100);
        pState->SetYTranslate(100);
        pState->SetBoxWidth(200);
        pState->SetBoxHeight(45);
        if (bInFrame)
            Frame()->AddShape(pState);
        return pState;
    }
    void Select(std::initializer_list<ShapeByFrame*> shapes)
    {
        Frame()->SelectOnly(*shapes.begin());
        for (ShapeByFrame* p : shapes)
            p->Select();
        window.Frame()->UpdateSelectionState();
        // As a click on the canvas refreshes the open panel.
        window.Frame()->RefreshPropertiesPanel();
        PumpEvents();
    }
    CPropertiesDlg* Panel() const { return dynamic_cast<CPropertiesDlg*>(window.Frame()->m_pPropertiesDlg); }
    CPropertiesDlg* PressP()
    {
        window.PressKey(Qt::Key_P, Qt::NoModifier, "p");
        PumpEvents();
        return Panel();
    }
    static std::vector<int> Ids(CPropertyList* pList)
    {
        std::vector<int> ids;
        for (int i = 0; pList && i < pList->GetPropertyCount(); ++i)
            ids.push_back(pList->GetPropertyItem(i)->m_nID);
        return ids;
    }
    // The labels of the parameter rows, without their two blanks.
    static std::vector<std::string> ParameterTitles(CPropertyList* pList)
    {
        std::vector<std::string> titles;
        for (int i = 0; pList && i < pList->GetPropertyCount(); ++i)
            if (const CPropertyItem* pItem = pList->GetPropertyItem(i); pItem->m_nID >= 200)
                titles.emplace_back(pItem->m_Label.Mid(2).GetString());
        return titles;
    }
    static CPropertyItem* RowTitled(CPropertyList* pList, const char* pszTitle)
    {
        for (int i = 0; pList && i < pList->GetPropertyCount(); ++i)
            if (pList->GetPropertyItem(i)->m_Label == CString("  ") + pszTitle)
                return pList->GetPropertyItem(i);
        return nullptr;
    }
    // Picks a choice of the All page's row as the author does.
    void Choose(const char* pszTitle, const char* pszChoice)
    {
        CPropertyList* pList = Panel()->GetAllPageList();
        int nIndex = -1;
        for (int i = 0; i < pList->GetPropertyCount(); ++i)
            if (pList->GetPropertyItem(i)->m_Label == CString("  ") + pszTitle)
                nIndex = i;
        ASSERT_NO_FATAL_FAILURE(qxtest::PickRowChoice(pList, nIndex, pszChoice)) << pszTitle;
    }
    void PressRowButton(int nRowId)
    {
        CPropertyList* pList = Panel()->GetAllPageList();
        ASSERT_NO_FATAL_FAILURE(qxtest::PressRowEllipsis(pList, qxtest::RowIndexOf(pList, nRowId))) << nRowId;
    }
    static CJQueryWidgetCore* Core(ShapeByFrame* p) { return QxWidgetCoreOf(p->GetParentShape()); }

    qxtest::ProgramWindow window{QX_SKILL_JQUERY_MOBILE};
    CZivDoc* doc = nullptr;
    CShapeFont* font = nullptr;
    CString savedFolder;
};

// Each kind placed on the page, selected, opens its dialog: the caption,
// the fixed rows (no position for the bars, the text or label of a single
// widget, the contents of a group, a button's action), one row per
// parameter of its template (a free button has no toolbar side), the
// Effects page empty.
TEST_F(WidgetPanelTest, EachKindListsItsFixedRowsAndItsParameters)
{
    struct Case
    {
        std::function<ShapeByFrame*()> place;
        const char* caption;
        std::vector<int> fixed;  // the All page's rows before the parameters
        int nParameters;
        const char* textLabel;   // the text row's, or null
        bool bAction = false;    // the button's action row
    };
    const Case cases[] = {
        {[this] { return Single<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn1"); }, "JQuery Button jbtn1",
         {1, 103, 144}, 8, "  Label", true},
        {[this] { return Single<CShapeJQueryTextInput, CJQueryTextInputByFrame>("input1"); },
         "JQuery TextInput input1", {1, 103, 144}, 5, "  Text"},
        {[this] { return Single<CShapeJQueryCheckBox, CJQueryCheckBoxByFrame>("check1"); }, "JQuery CheckBox check1",
         {1, 103, 144}, 5, "  Label"},
        {[this] { return Single<CShapeJQueryRadioBox, CJQueryRadioBoxByFrame>("radio1"); }, "JQuery RadioBox radio1",
         {1, 103, 144}, 5, "  Label"},
        {[this] { return Group<CShapeJQueryToolbar, CJQueryToolbarShapeGroup>("tbar1"); }, "JQuery Toolbar tbar1",
         {1, 146}, 6, nullptr},
        {[this] { return Group<CShapeJQueryNavbar, CJQueryNavbarShapeGroup>("nbar1"); }, "JQuery Navbar nbar1",
         {1, 146}, 5, nullptr},
        {[this] { return Group<CShapeJQueryListView, CJQueryListViewShapeGroup>("list1"); }, "JQuery ListView list1",
         {1, 103, 146}, 6, nullptr},
        {[this] { return Group<CShapeJQueryContainer, CJQueryContainerShapeGroup>("contain1"); },
         "JQuery Container contain1", {1, 103, 146}, 7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // A new document lets go of the fonts: the widgets take a new one.
        ASSERT_TRUE(doc->OnNewDocument());
        font = new CShapeFont("Arial", 600, FALSE, 0);
        doc->AddFont(font);
        ShapeByFrame* pShape = c.place();
        Select({pShape});
        CPropertiesDlg* pDlg = PressP();
        ASSERT_NE(nullptr, pDlg);
        EXPECT_TRUE(pDlg->IsJQueryWidgetPropertiesDlg());
        CString caption;
        pDlg->GetWindowText(caption);
        EXPECT_EQ(CString(c.caption), caption);
        std::vector<int> all = c.fixed;
        for (int i = 0; i < c.nParameters; ++i)
            all.push_back(200 + i);
        const bool bButton = c.bAction;
        if (bButton) {
            all.push_back(10);
            all.push_back(145);
        }
        EXPECT_EQ(all, Ids(pDlg->GetAllPageList()));
        std::vector<int> look(all.begin() + 1, all.begin() + static_cast<long>(c.fixed.size() + c.nParameters));
        EXPECT_EQ(look, Ids(pDlg->GetLookPageList()));
        EXPECT_EQ(std::vector<int>{}, Ids(pDlg->GetEffectsPageList()));
        EXPECT_EQ(bButton ? std::vector<int>{145} : std::vector<int>{}, Ids(pDlg->GetBehaviorPageList()));
        if (c.textLabel) {
            CPropertyItem* pText = pDlg->GetAllPageList()->FindPropertyItem(144);
            ASSERT_NE(nullptr, pText);
            EXPECT_EQ(CString(c.textLabel), pText->m_Label);
            CString text;
            pShape->GetParentShape()->GetText(text);
            EXPECT_EQ(text, pText->m_Value);
        }
        // Each parameter row shows the widget's value of the parameter.
        CPropertyList* pAll = pDlg->GetAllPageList();
        for (int i = 0; i < c.nParameters; ++i) {
            CPropertyItem* pRow = pAll->FindPropertyItem(200 + i);
            ASSERT_NE(nullptr, pRow);
            EXPECT_TRUE(pRow->IsChoice());
        }
        window.Frame()->CloseFloatingWindow();
        PumpEvents();
    }
}

// The Action row of a widget button opens the button's page action
// dialog: Go to Page... asks for its page and the button keeps the action.
TEST_F(WidgetPanelTest, TheButtonsActionRowOpensItsPageActionDialog)
{
    ShapeByFrame* pShape = Single<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn1");
    CShapeParent* pButton = pShape->GetParentShape();
    Select({pShape});
    ASSERT_NE(nullptr, PressP());
    std::vector<UINT> opened;
    CDialog::SetModalDriver([&](CDialog& d) {
        opened.push_back(d.GetTemplateID());
        if (d.GetTemplateID() == CJQueryGoToPageDlg::IDD) {
            qxtest::Click(d, IDOK);
            return;
        }
        auto* pEvents = dynamic_cast<CJQueryButtonEvents*>(&d);
        ASSERT_NE(nullptr, pEvents);
        CButtonActionsPage& page = pEvents->m_Sheet.m_ActionsPage;
        EXPECT_TRUE(qxtest::ChooseInPopup([&] { qxtest::Click(page, CButtonActionsPage::IDC_ADD); }, 33313).bChosen);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    PressRowButton(145);
    CDialog::SetModalDriver(nullptr);
    ASSERT_EQ(2u, opened.size());
    EXPECT_EQ(CJQueryGoToPageDlg::IDD, opened[1]);
    EXPECT_EQ(1, pButton->GetActionCount());
}

// A member of a group, shown as the group's window shows it: no position
// row, the caption without a name, and the parameters that the group
// decides left out.
TEST_F(WidgetPanelTest, MembersOfGroupsLeaveOutWhatTheirGroupDecides)
{
    enum Where { Free, Toolbar, SoleInToolbar, Navbar, ListView, Container };
    struct Case
    {
        const char* what;
        int nKind;
        Where where;
        std::vector<std::string> titles;
        const char* caption;
    };
    const Case cases[] = {
        {"button in a toolbar", 74, Toolbar, {"Icon", "Rounded corners", "Shadow", "Theme", "Mini size"},
         "JQuery Button  "},
        {"toolbar's sole button", 74, SoleInToolbar,
         {"Icon", "Rounded corners", "Shadow", "Theme", "Mini size", "Toolbar position"}, "JQuery Button  "},
        {"button in a navbar", 74, Navbar, {"Icon"}, "JQuery Button  "},
        {"button in a control group", 74, Container, {"Icon", "Rounded corners", "Shadow", "Theme"},
         "JQuery Button  "},
        {"text in a list view", 75, ListView, {"Mini size", "Theme", "Rounded corners", "Shadow"}, "JQuery Text  "},
        {"text in a control group", 75, Container, {"Heading level", "Theme", "Rounded corners", "Shadow"},
         "JQuery Text  "},
        {"text on its own", 75, Free, {"Heading level", "Mini size", "Theme", "Rounded corners", "Shadow"},
         "JQuery Text text1"},
        {"check box in a control group", 80, Container, {"Theme", "Enhanced"}, "JQuery CheckBox  "},
        {"navbar in a toolbar", 78, Toolbar, {"Disabled", "Icon position", "Mini size", "Enhanced"},
         "JQuery Navbar  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShapeByFrame* pShape = nullptr;
        if (c.nKind == 74)
            pShape = Single<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn1", FALSE);
        else if (c.nKind == 75)
            pShape = Single<CShapeJQueryText, CJQueryTextByFrame>("text1", FALSE);
        else if (c.nKind == 80)
            pShape = Single<CShapeJQueryCheckBox, CJQueryCheckBoxByFrame>("check1", FALSE);
        else
            pShape = Group<CShapeJQueryNavbar, CJQueryNavbarShapeGroup>("nbar1", FALSE);
        CShapeParent* pWidget = pShape->GetParentShape();
        auto* pSingle = dynamic_cast<CShapeJQuery*>(pWidget);
        switch (c.where) {
        case Free: break;
        case SoleInToolbar: pSingle->m_bSoleToolbarButton = 1; [[fallthrough]];
        case Toolbar:
            if (pSingle)
                pSingle->SetInToolbar();
            else
                dynamic_cast<CShapeGroupParentJQuery*>(pWidget)->SetInToolbar();
            break;
        case Navbar: pSingle->SetInNavbar(); break;
        case ListView: pSingle->SetInListView(); break;
        case Container: pSingle->SetInContainer(); break;
        }
        CString name;
        pWidget->GetName(name);
        CPropertyValues values;
        values.m_strText[33] = name;
        values.m_strText[55] = "(100.0, 100.0)";
        auto* pDlg = new CJQueryWidgetPropertiesDlg(name, values, FALSE, window.Frame(), c.nKind, pWidget);
        ASSERT_TRUE(pDlg->Create(CPropertiesDlg::IDD, window.Frame()));
        CString caption;
        pDlg->GetWindowText(caption);
        EXPECT_EQ(CString(c.caption), caption);
        const std::vector<int> all = Ids(pDlg->GetAllPageList());
        EXPECT_EQ(c.where == Free, std::count(all.begin(), all.end(), 103) == 1);
        EXPECT_EQ(c.titles, ParameterTitles(pDlg->GetAllPageList()));
        EXPECT_EQ(c.titles, ParameterTitles(pDlg->GetLookPageList()));
        pDlg->DestroyWindow();
        PumpEvents();
        delete pShape;
    }
}

// A picked choice goes to every selected widget and stays shown after the
// reload; the empty choice posts nothing; another selected widget of the
// kind shows its own values in the same dialog.
TEST_F(WidgetPanelTest, ParameterRowsSetTheSelectedWidgetsAndFollowTheSelection)
{
    ShapeByFrame* pFirst = Single<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn1");
    ShapeByFrame* pSecond = Single<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn2");
    ShapeByFrame* pOther = Single<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn3");
    Select({pFirst, pSecond});
    CPropertiesDlg* pDlg = PressP();
    ASSERT_NE(nullptr, pDlg);
    doc->SetModifiedFlag(FALSE);

    ASSERT_NO_FATAL_FAILURE(Choose("Theme", "b"));
    for (ShapeByFrame* p : {pFirst, pSecond})
        EXPECT_EQ(CString("b"), Core(p)->GetParameterDisplayValue("data-theme"));
    EXPECT_EQ(CString("inherit"), Core(pOther)->GetParameterDisplayValue("data-theme"));
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(pDlg, Panel());
    EXPECT_EQ(CString("b"), RowTitled(pDlg->GetAllPageList(), "Theme")->GetValueText());

    ASSERT_NO_FATAL_FAILURE(Choose("Mini size", "true"));
    EXPECT_EQ(CString("true"), Core(pFirst)->GetParameterDisplayValue("data-mini"));
    EXPECT_EQ(CString("true"), RowTitled(pDlg->GetAllPageList(), "Mini size")->GetValueText());

    doc->SetModifiedFlag(FALSE);
    ASSERT_NO_FATAL_FAILURE(Choose("Theme", ""));
    EXPECT_EQ(CString("b"), Core(pFirst)->GetParameterDisplayValue("data-theme"));
    EXPECT_FALSE(doc->IsModified());

    // The third button keeps the dialog, which shows its values.
    Select({pOther});
    ASSERT_EQ(pDlg, Panel());
    EXPECT_EQ(CString("inherit"), RowTitled(pDlg->GetAllPageList(), "Theme")->GetValueText());
    EXPECT_EQ(CString("false"), RowTitled(pDlg->GetAllPageList(), "Mini size")->GetValueText());
    CString caption;
    pDlg->GetWindowText(caption);
    EXPECT_EQ(CString("JQuery Button jbtn3"), caption);
}

// The dialog opened on a widget that is then deleted shows the next
// selected widget's values and never asks the deleted one.
TEST_F(WidgetPanelTest, ADeletedWidgetIsNeverReached)
{
    ShapeByFrame* pFirst = Single<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn1");
    ShapeByFrame* pSecond = Single<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn2");
    Core(pSecond)->SetParameterValue("data-theme", 2);
    Select({pFirst});
    ASSERT_NE(nullptr, PressP());
    window.PressKey(Qt::Key_Delete);
    PumpEvents();
    // The edit leaves the key frame with a copy of the other button.
    ASSERT_EQ(1, Frame()->GetShapeCount());
    pSecond = Frame()->GetShape(0);
    CString name;
    pSecond->GetParentShape()->GetName(name);
    ASSERT_EQ(CString("jbtn2"), name);
    Select({pSecond});
    CPropertiesDlg* pDlg = Panel();
    ASSERT_NE(nullptr, pDlg);
    ASSERT_TRUE(pDlg->IsJQueryWidgetPropertiesDlg());
    EXPECT_EQ(CString("b"), RowTitled(pDlg->GetAllPageList(), "Theme")->GetValueText());
    ASSERT_NO_FATAL_FAILURE(Choose("Shadow", "false"));
    EXPECT_EQ(CString("false"), Core(pSecond)->GetParameterDisplayValue("data-shadow"));
}

// The label row opens the widget's text dialog: Cancel changes nothing,
// OK gives the widget the text and the row shows it. The help button opens
// the widgets' page.
TEST_F(WidgetPanelTest, TheLabelRowEditsTheWidgetsTextAndHelpShowsTheWidgetsPage)
{
    ShapeByFrame* pButton = Single<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn1");
    Select({pButton});
    ASSERT_NE(nullptr, PressP());
    doc->SetModifiedFlag(FALSE);
    for (bool bOK : {false, true}) {
        SCOPED_TRACE(bOK ? "OK" : "Cancel");
        int nDialogs = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            ++nDialogs;
            ASSERT_NE(nullptr, dynamic_cast<CJQueryWidgetText*>(&d));
            d.GetDlgItem(CJQueryWidgetText::IDC_TEXT)->SetWindowText("Buy now");
            d.GetDlgItem(bOK ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
        ASSERT_NO_FATAL_FAILURE(PressRowButton(144));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(1, nDialogs);
        CString text;
        pButton->GetParentShape()->GetText(text);
        EXPECT_EQ(CString(bOK ? "Buy now" : "jbtn1"), text);
        EXPECT_EQ(bOK, static_cast<bool>(doc->IsModified()));
        EXPECT_EQ(text, Panel()->GetAllPageList()->FindPropertyItem(144)->m_Value);
    }
    const CString page = qxtest::HelpPageOpenedBy([this] {
        Panel()->GetDlgItem(CPropertiesDlg::IDC_HELPBUTTON)->SendMessage(BM_CLICK, 0, 0);
        PumpEvents();
    });
    EXPECT_EQ(CString("Context Help/jquerywidgetprops.htm"), page);
}

// A parameter that is neither a choice nor true/false gets no row; the rows
// after it keep their template index.
TEST_F(WidgetPanelTest, OnlyChoiceAndTrueFalseParametersGetRows)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / "qx_widget_panel_templates";
    const fs::path widgets = folder / "Bin" / "Html5" / "JQuery Mobile Widgets";
    fs::create_directories(widgets);
    std::ofstream(widgets / "button.xml")
        << "<jquery_widget id=\"button\">\n <parameters>\n"
           "  <parameter title=\"Theme\" type=\"EnumeratedCombo\" labels=\"a,b\" default=\"0\">data-theme</parameter>\n"
           "  <parameter title=\"Width\" type=\"int\" default=\"3\">data-width</parameter>\n"
           "  <parameter title=\"Mini size\" type=\"Boolean\" default=\"true\">data-mini</parameter>\n"
           " </parameters>\n</jquery_widget>\n";
    QxGetZivApp()->m_strProgramFolder = folder.string().c_str();
    Select({Single<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn1")});
    CPropertiesDlg* pDlg = PressP();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ((std::vector<int>{1, 103, 144, 200, 202, 10, 145}), Ids(pDlg->GetAllPageList()));
    EXPECT_EQ((std::vector<std::string>{"Theme", "Mini size"}), ParameterTitles(pDlg->GetAllPageList()));
    EXPECT_EQ(CString("true"), RowTitled(pDlg->GetAllPageList(), "Mini size")->GetValueText());
}

// A toolbar placed by its menu entry, still empty, is picked by a click on
// its bar and shows its dialog; P on it opens the dialog at once.
TEST_F(WidgetPanelTest, AToolbarIsPickedByAClickOnItsBar)
{
    constexpr UINT kAddToolbar = 33320;
    ASSERT_TRUE(window.ChooseMenu(kAddToolbar));
    ASSERT_EQ(1, Frame()->GetShapeCount());
    ShapeByFrame* pBar = Frame()->GetShape(0);
    Frame()->SelectOnly(nullptr);
    window.Frame()->UpdateSelectionState();
    CPropertiesDlg* pDlg = PressP();
    ASSERT_NE(nullptr, pDlg);
    ASSERT_TRUE(pDlg->IsEmptyPropertiesDlg());

    CRect bounds;
    pBar->GetBounds(bounds, window.Frame()->m_ptMovieOrigin, window.Frame()->m_fZoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f,
                    0.0f, 0.0f, 0);
    const QPointF at(bounds.CenterPoint().x, bounds.CenterPoint().y);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, window.Canvas()->mapToGlobal(at),
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.Canvas(), &event);
        PumpEvents();
    }
    EXPECT_TRUE(pBar->IsSelected());
    ASSERT_NE(nullptr, Panel());
    CString caption;
    Panel()->GetWindowText(caption);
    EXPECT_EQ(CString("JQuery Toolbar tbar1"), caption);

    // P closes the panel and opens it again on the toolbar.
    PressP();
    int nChoosers = 0;
    CDialog::SetModalDriver([&nChoosers](CDialog& d) {
        ++nChoosers;
        d.EndDialog(IDCANCEL);
    });
    ASSERT_NE(nullptr, PressP());
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(0, nChoosers);
    EXPECT_TRUE(Panel()->IsJQueryWidgetPropertiesDlg());
}

} // namespace jquery_widget_properties_panel_test
