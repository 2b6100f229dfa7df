// The properties panel of the ready-made components as the author reaches
// it: a selected component opens its kind's rows (which depend on the skill
// level), the rows that do not apply to the component's version show no
// value, and the rows apply themselves through the window's commands: the
// label of a push button, the version of a check box, a typed volume.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/AS3OnlyComponents.h"
#include "components/ComponentByFrame.h"
#include "components/ListComponents.h"
#include "components/MediaPlayer.h"
#include "components/MenuPopup.h"
#include "components/ScrollPane.h"
#include "components/ShapeMenu.h"
#include "components/ShapeTree.h"
#include "components/SimpleComponents.h"
#include "components/SlideShow.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/ShapeButton.h"
#include "model/ShapeSwf.h"
#include "panels/ComponentPropertiesDlg.h"
#include "panels/ImportedPropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "panels/PropertyList.h"
#include "support/ComponentFixtures.h"
#include "support/DialogControls.h"
#include "support/HelpPage.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/PanelRows.h"
#include "support/ProgramWindow.h"
#include "text/dialogs/AddNonRichTextDlg.h"
#include "effects/dialogs/ParameterNameDlg.h"
#include "support/GroupFixtures.h"
#include "tools/GlobalSelect.h"
#include "tools/SelectionDialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

namespace component_properties_panel_test {

using qxtest::PumpEvents;

enum class Kind
{
    ScrollBar,
    PushButton,
    CheckBox,
    ListBox,
    ComboBox,
    Slider,
    ScrollPane,
    SlideShow,
    MediaPlayer,
    ColorPicker,
    DateChooser,
    Knob,
    RichText,
    Spectrum,
    Menu,
    Tree,
    Window
};

// The component placed last, of the stored version.
template <class Component, class ByFrame>
ShapeByFrame* PlaceOf(CZivDoc& doc, int nVersion)
{
    Component* pComponent = qxtest::PlaceComponent<Component, ByFrame>(doc, "c1", 100, 80, 120, 60);
    pComponent->SetComponentVersion(nVersion);
    CKeyFrame* pFrame = doc.GetKeyFrame(0);
    return pFrame->GetShape(pFrame->GetShapeCount() - 1);
}

// A component of the kind in the first key frame, of the stored version
// (kComponentVersion6, 8 or 9).
ShapeByFrame* Place(CZivDoc& doc, Kind kind, int nVersion)
{
    switch (kind) {
    case Kind::ScrollBar: return PlaceOf<CShapeScrollBar, CScrollBarByFrame>(doc, nVersion);
    case Kind::PushButton: return PlaceOf<CShapePushButton, CPushButtonByFrame>(doc, nVersion);
    case Kind::CheckBox: return PlaceOf<CShapeCheckBox, CCheckBoxByFrame>(doc, nVersion);
    case Kind::ListBox: return PlaceOf<CShapeListBox, CListBoxByFrame>(doc, nVersion);
    case Kind::ComboBox: return PlaceOf<CShapeComboBox, CComboBoxByFrame>(doc, nVersion);
    case Kind::Slider: return PlaceOf<CShapeSlider, CSliderByFrame>(doc, nVersion);
    case Kind::ScrollPane: return PlaceOf<CShapeScrollPane, CScrollPaneByFrame>(doc, nVersion);
    case Kind::SlideShow: return PlaceOf<CShapeSlideShow, CSlideShowByFrame>(doc, nVersion);
    case Kind::MediaPlayer: return PlaceOf<CShapeMediaPlayer, CMediaPlayerByFrame>(doc, nVersion);
    case Kind::ColorPicker: return PlaceOf<CShapeColorPicker, CColorPickerByFrame>(doc, nVersion);
    case Kind::DateChooser: return PlaceOf<CShapeDateChooser, CDateChooserByFrame>(doc, nVersion);
    case Kind::Knob: return PlaceOf<CShapeKnob, CKnobByFrame>(doc, nVersion);
    case Kind::RichText: return PlaceOf<CShapeRichTextEditor, CRichTextEditorByFrame>(doc, nVersion);
    case Kind::Spectrum: return PlaceOf<CShapeSpectrumAnalyzer, CSpectrumAnalyzerByFrame>(doc, nVersion);
    case Kind::Menu: return PlaceOf<CShapeMenu, CMenuByFrame>(doc, nVersion);
    case Kind::Tree: return PlaceOf<CShapeTree, CTreeByFrame>(doc, nVersion);
    case Kind::Window: return PlaceOf<CShapeWindow, CWindowByFrame>(doc, nVersion);
    }
    return nullptr;
}

class ComponentPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        doc->m_nSwfVersion = 8;
        qxtest::Messages().Clear();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (window.Frame()->m_pPropertiesDlg)
            window.Frame()->CloseFloatingWindow();
        PumpEvents();
    }
    void SetLevel(int nLevel) { QxGetZivApp()->nSkillLevel = nLevel; }
    // A new document holding the one component, selected.
    ShapeByFrame* PlaceSelected(Kind kind, int nVersion)
    {
        if (window.Frame()->m_pPropertiesDlg)
            window.Frame()->CloseFloatingWindow();
        EXPECT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = nVersion == kComponentVersion9 ? 9 : 8;
        ShapeByFrame* pShape = Place(*doc, kind, nVersion);
        doc->GetKeyFrame(0)->SelectOnly(pShape);
        window.Frame()->UpdateSelectionState();
        PumpEvents();
        return pShape;
    }
    // The same inside a button's state movie: a new document holding a
    // button, whose "States" in the panel opens its state movie, where the
    // component is placed and selected.
    ShapeByFrame* PlaceSelectedInButtonStates(Kind kind, int nVersion)
    {
        if (window.Frame()->m_pPropertiesDlg)
            window.Frame()->CloseFloatingWindow();
        EXPECT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = nVersion == kComponentVersion9 ? 9 : 8;
        auto* pButton = new CShapeButton("bt1");
        pButton->InitMovie(doc);
        pButton->AssignNextLevelIn(doc->GetMainMovie());
        doc->AddShapeParent(pButton);
        pButton->GetClipMovie()->AppendNewKeyFrame();
        auto* pInstance = new CButtonByFrame(pButton);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pInstance));
        doc->GetKeyFrame(0)->SelectOnly(pInstance);
        window.Frame()->UpdateSelectionState();
        PumpEvents();
        CPropertiesDlg* pDlg = PressP();
        if (!pDlg || !pDlg->GetSecondTopButton()) {
            ADD_FAILURE() << "no button dialog";
            return nullptr;
        }
        pDlg->GetSecondTopButton()->SendMessage(BM_CLICK, 0, 0);
        PumpEvents();
        window.Frame()->CloseFloatingWindow();
        PumpEvents();
        EXPECT_TRUE(doc->IsEditingButtonStates());
        ShapeByFrame* pShape = Place(*doc, kind, nVersion);
        doc->GetKeyFrame(0)->SelectOnly(pShape);
        window.Frame()->UpdateSelectionState();
        PumpEvents();
        return pShape;
    }
    // P on the canvas opens the panel (or closes it).
    CPropertiesDlg* PressP()
    {
        window.PressKey(Qt::Key_P, Qt::NoModifier, "p");
        PumpEvents();
        return Panel();
    }
    CPropertiesDlg* Panel() const { return dynamic_cast<CPropertiesDlg*>(window.Frame()->m_pPropertiesDlg); }
    static std::vector<int> Ids(CPropertyList* pList)
    {
        std::vector<int> ids;
        for (int i = 0; pList && i < pList->GetPropertyCount(); ++i)
            ids.push_back(pList->GetPropertyItem(i)->m_nID);
        return ids;
    }
    static CPropertyItem* Row(CPropertyList* pList, int nID)
    {
        return pList ? pList->FindPropertyItem(nID) : nullptr;
    }
    static int IndexOf(CPropertyList* pList, int nID)
    {
        for (int i = 0; i < pList->GetPropertyCount(); ++i)
            if (pList->GetPropertyItem(i)->m_nID == nID)
                return i;
        return -1;
    }
    // Picks a choice of a row of the list as the author does.
    void Choose(CPropertyList* pList, int nRowId, const char* pszChoice)
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::PickRowChoice(pList, IndexOf(pList, nRowId), pszChoice)) << nRowId;
    }
    // Presses the "..." of a row of the All page.
    void PressRowButton(int nRowId)
    {
        CPropertyList* pList = Panel()->GetAllPageList();
        ASSERT_NO_FATAL_FAILURE(qxtest::PressRowEllipsis(pList, IndexOf(pList, nRowId))) << nRowId;
    }
    // Types the text into a number row of the All page and presses Enter.
    void TypeIntoRow(int nRowId, const char* text)
    {
        CPropertyList* pList = Panel()->GetAllPageList();
        const int nIndex = IndexOf(pList, nRowId);
        ASSERT_GE(nIndex, 0) << nRowId;
        pList->SelectPropertyItem(nIndex);
        ASSERT_NE(nullptr, pList->GetTextEditor());
        auto* pEdit = qobject_cast<QLineEdit*>(pList->GetTextEditor()->GetWidget());
        ASSERT_NE(nullptr, pEdit);
        pEdit->setText(text);
        qxtest::PressKeyOn(pEdit, Qt::Key_Return, Qt::NoModifier, "\r");
        PumpEvents();
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
};

// The rows of each kind's All page at the advanced and bones levels and at
// the basic level, where the effects and behaviour rows stay away but for
// the event script of the kinds that have one; the Behavior page at the
// basic level. Inside a button's state movie the same rows are listed, but
// the filters, the ease in/out and the motion path show no value. The kinds
// of two versions list the same rows in both (the rows that do not apply
// show no value), and so does a slide show without navigation controls.
TEST_F(ComponentPanelTest, EachKindListsItsRowsByLevel)
{
    const std::vector<int> kGated = {19, 125, 10, 102, 113};
    struct Case
    {
        Kind kind;
        const char* caption;
        std::vector<int> look;
        bool bEvent;
    };
    const Case cases[] = {
        {Kind::ScrollBar, "Scroll Bar", {115, 105, 53, 55, 57, 59, 60, 50, 51, 52}, false},
        {Kind::PushButton, "Push Button", {114, 105, 80, 64, 57, 62, 55, 50, 51, 52}, true},
        {Kind::CheckBox, "Check Box", {64, 116, 105, 54, 55, 56, 62, 50, 52}, true},
        {Kind::ListBox,
         "List Box",
         {68, 114, 105, 80, 81, 83, 65, 53, 54, 57, 59, 60, 61, 62, 63, 82, 55, 50, 51, 52},
         true},
        {Kind::ComboBox, "Combo Box", {68, 115, 105, 81, 65, 53, 54, 57, 59, 60, 61, 62, 63, 82, 80}, true},
        {Kind::Slider, "Slider", {115, 105, 84, 80, 85, 53, 57, 59, 60}, true},
        {Kind::ScrollPane, "Content Pane", {114, 105, 78, 67, 79, 80, 53, 54, 57, 59, 60, 55, 81, 50, 51, 52}, false},
        {Kind::SlideShow,
         "Slide Show",
         {95, 115, 105, 97, 135, 99, 93, 92, 54, 53, 57, 59, 60, 110, 96, 80, 98, 62, 22},
         false},
        {Kind::MediaPlayer, "Media Player", {115, 105, 104, 106, 112, 135, 107, 108, 109, 111, 110, 96, 80}, false},
        {Kind::ColorPicker, "Color Picker", {117, 105}, false},
        {Kind::DateChooser, "Date Chooser", {117, 118, 119}, false},
        {Kind::Knob, "Knob", {117, 105}, false},
        {Kind::RichText, "Rich Text Editor", {117, 118, 119, 62, 120}, false},
        {Kind::Spectrum, "Spectrum Analyzer", {117, 121, 122, 123, 124}, false},
        {Kind::Menu, "Menu", {139, 117, 105, 65, 140}, false},
        {Kind::Tree, "Tree", {141, 117, 105, 65}, false},
        {Kind::Window, "Window", {117, 105, 65}, false},
    };
    // The forms of each kind: its version 9; the older version of the kinds
    // that have one; a slide show without navigation controls.
    struct Form
    {
        int nVersion;
        bool bNavigationOff;
    };
    const auto formsOf = [](Kind kind) {
        std::vector<Form> forms = {{kComponentVersion9, false}};
        if (kind == Kind::ScrollBar || kind == Kind::Slider || kind == Kind::ComboBox || kind == Kind::ScrollPane ||
            kind == Kind::SlideShow)
            forms.push_back({kComponentVersion8, false});
        if (kind == Kind::SlideShow)
            for (int nVersion : {kComponentVersion9, kComponentVersion8})
                forms.push_back({nVersion, true});
        return forms;
    };
    for (const Case& c : cases) {
        for (const Form& form : formsOf(c.kind))
        for (int nLevel : {QX_SKILL_ADVANCED, QX_SKILL_BONES, QX_SKILL_BASIC})
        for (bool bStates : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.caption << " of version " << form.nVersion
                                            << (form.bNavigationOff ? " without navigation" : "") << " at " << nLevel
                                            << (bStates ? " in button states" : ""));
            SetLevel(nLevel);
            ShapeByFrame* pShape = bStates ? PlaceSelectedInButtonStates(c.kind, form.nVersion)
                                           : PlaceSelected(c.kind, form.nVersion);
            ASSERT_NE(nullptr, pShape);
            if (form.bNavigationOff)
                pShape->GetParentShape()->SetSlideShowNa(0);
            CPropertiesDlg* pDlg = PressP();
            ASSERT_NE(nullptr, pDlg);
            CString caption;
            pDlg->GetWindowText(caption);
            EXPECT_EQ(CString(c.caption) + " c1", caption);
            std::vector<int> all = {1, 103};
            all.insert(all.end(), c.look.begin(), c.look.end());
            std::vector<int> look(all.begin() + 1, all.end());
            std::vector<int> behavior;
            const bool bGateOpen = nLevel == QX_SKILL_ADVANCED || nLevel == QX_SKILL_BONES;
            if (bGateOpen) {
                all.insert(all.end(), kGated.begin(), kGated.end());
                behavior = {102, 113};
            } else if (c.bEvent) {
                all.push_back(10);
            }
            if (c.bEvent) {
                all.push_back(66);
                behavior.push_back(66);
            }
            EXPECT_EQ(all, Ids(pDlg->GetAllPageList()));
            EXPECT_EQ(look, Ids(pDlg->GetLookPageList()));
            EXPECT_EQ(bGateOpen ? std::vector<int>{125} : std::vector<int>{},
                      Ids(pDlg->GetEffectsPageList()));
            EXPECT_EQ(behavior, Ids(pDlg->GetBehaviorPageList()));
            for (int nRow : {125, 102, 113})
                if (CPropertyItem* pRow = Row(pDlg->GetAllPageList(), nRow))
                    EXPECT_EQ(!bStates, static_cast<bool>(pRow->GetValueShown())) << nRow;
            window.Frame()->CloseFloatingWindow();
            PumpEvents();
        }
    }
}

// At the HTML5 levels the slide show keeps its content and skin, the media
// player its playlist and a CSS3 animation.
TEST_F(ComponentPanelTest, AtTheHtml5LevelsSlideShowsAndPlayersKeepTheirContents)
{
    SetLevel(QX_SKILL_HTML5_KEYFRAMES);
    PlaceSelected(Kind::SlideShow, kComponentVersion8);
    ASSERT_NE(nullptr, PressP());
    EXPECT_EQ((std::vector<int>{1, 103, 95, 105}), Ids(Panel()->GetAllPageList()));
    // The skin shows whatever the version.
    EXPECT_TRUE(Row(Panel()->GetAllPageList(), 105)->GetValueShown());
    window.Frame()->CloseFloatingWindow();
    PlaceSelected(Kind::MediaPlayer, kComponentVersion8);
    ASSERT_NE(nullptr, PressP());
    EXPECT_EQ((std::vector<int>{1, 103, 104, 19, 143}), Ids(Panel()->GetAllPageList()));
    EXPECT_EQ((std::vector<int>{143}), Ids(Panel()->GetEffectsPageList()));
}

// Which rows show a value follows the version: on both pages, after the
// first build and after a reload alike.
TEST_F(ComponentPanelTest, RowsThatDoNotApplyToTheVersionShowNoValue)
{
    SetLevel(QX_SKILL_ADVANCED);
    struct Case
    {
        Kind kind;
        int nVersion;
        const char* version;
        std::vector<int> shown, hidden;
    };
    const Case cases[] = {
        {Kind::PushButton, kComponentVersion9, "Flash 9", {105, 80, 64, 57, 62}, {55, 50, 51, 52, 66}},
        {Kind::PushButton, kComponentVersion8, "Flash 8", {80, 64, 66}, {105, 55, 50, 51, 52}},
        {Kind::PushButton, kComponentVersion6, "Flash 6", {55, 50, 51, 52, 66, 64}, {105, 80}},
        {Kind::CheckBox, kComponentVersion9, "Flash 9", {105, 54, 55, 56, 62}, {50, 52, 66}},
        {Kind::CheckBox, kComponentVersion6, "Flash 6", {50, 52, 66, 54, 55, 56, 62}, {105}},
        {Kind::ListBox, kComponentVersion6, "Flash 6", {55, 50, 51, 52, 66}, {105, 80, 81, 83, 82}},
        {Kind::MediaPlayer, kComponentVersion9, "Flash 9", {105, 135}, {111}},
        {Kind::MediaPlayer, kComponentVersion8, "Flash 8", {105, 111}, {135}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.version);
        PlaceSelected(c.kind, c.nVersion);
        ASSERT_NE(nullptr, PressP());
        for (int nReload = 0; nReload < 2; ++nReload) {
            for (CPropertyList* pList : {Panel()->GetAllPageList(), Panel()->GetLookPageList()}) {
                const int nVersionRow = c.kind == Kind::CheckBox ? 116 : c.kind == Kind::MediaPlayer ? 115 : 114;
                ASSERT_NE(nullptr, Row(pList, nVersionRow));
                EXPECT_EQ(CString(c.version), Row(pList, nVersionRow)->GetValueText());
                for (int nID : c.shown)
                    if (CPropertyItem* pRow = Row(pList, nID))
                        EXPECT_TRUE(pRow->GetValueShown()) << nID;
                for (int nID : c.hidden)
                    if (CPropertyItem* pRow = Row(pList, nID))
                        EXPECT_FALSE(pRow->GetValueShown()) << nID;
            }
            window.Frame()->RefreshPropertiesPanel();
        }
        window.Frame()->CloseFloatingWindow();
        PumpEvents();
    }
}

// The slide show's sound timing offers three ways for Flash 8 and two for
// Flash 9, and follows a version change while the panel stays open.
// While the movie plays, the slide show's content row opens nothing.
TEST_F(ComponentPanelTest, TheSlideShowContentRowWaitsWhileTheMoviePlays)
{
    SetLevel(QX_SKILL_ADVANCED);
    PlaceSelected(Kind::SlideShow, kComponentVersion8);
    ASSERT_NE(nullptr, PressP());
    int nEditors = 0;
    CDialog::SetModalDriver([&nEditors](CDialog& d) {
        ++nEditors;
        d.EndDialog(IDCANCEL);
    });
    for (const BOOL bPlaying : {TRUE, FALSE}) {
        SCOPED_TRACE(bPlaying);
        nEditors = 0;
        doc->SetModifiedFlag(FALSE);
        window.Frame()->m_bPlaying = bPlaying;
        PressRowButton(95);
        window.Frame()->m_bPlaying = FALSE;
        EXPECT_EQ(bPlaying ? 0 : 1, nEditors);
        if (bPlaying)
            EXPECT_FALSE(doc->IsModified());
    }
    CDialog::SetModalDriver(nullptr);
}

TEST_F(ComponentPanelTest, TheSlideShowsTimingRowFollowsItsVersion)
{
    SetLevel(QX_SKILL_ADVANCED);
    ShapeByFrame* pShape = PlaceSelected(Kind::SlideShow, kComponentVersion8);
    auto* pShow = dynamic_cast<CShapeComponent*>(pShape->GetParentShape());
    ASSERT_NE(nullptr, PressP());
    CPropertiesDlg* pDlg = Panel();
    EXPECT_EQ(4, Row(pDlg->GetAllPageList(), 99)->GetChoiceCount());
    pShow->SetComponentVersion(kComponentVersion9);
    window.Frame()->RefreshPropertiesPanel();
    ASSERT_EQ(pDlg, Panel());
    for (CPropertyList* pList : {Panel()->GetAllPageList(), Panel()->GetLookPageList()}) {
        ASSERT_EQ(3, Row(pList, 99)->GetChoiceCount());
        EXPECT_EQ(CString("slide waits for sound to complete"), Row(pList, 99)->GetChoiceText(1));
    }
    Choose(Panel()->GetLookPageList(), 99, "slide waits for sound to complete");
    EXPECT_EQ(1, pShow->GetSlideShowSs());
    EXPECT_EQ(CString("slide waits for sound to complete"), Row(Panel()->GetAllPageList(), 99)->GetValueText());
}

// The label row of a push button opens the label editor; OK gives the
// component the text and the row shows it; Cancel changes nothing.
TEST_F(ComponentPanelTest, APushButtonsLabelIsSetInThePanel)
{
    SetLevel(QX_SKILL_ADVANCED);
    ShapeByFrame* pShape = PlaceSelected(Kind::PushButton, kComponentVersion8);
    auto* pButton = dynamic_cast<CShapeComponent*>(pShape->GetParentShape());
    ASSERT_NE(nullptr, pButton);
    ASSERT_NE(nullptr, PressP());
    CString before;
    pButton->GetText(before);

    doc->SetModifiedFlag(FALSE);
    int nEditors = 0;
    CDialog::SetModalDriver([&nEditors](CDialog& d) {
        ++nEditors;
        if (CWnd* pText = d.GetDlgItem(CAddNonRichTextDlg::IDC_TEXT))
            pText->SetWindowText("Start here");
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    ASSERT_NO_FATAL_FAILURE(PressRowButton(64));
    EXPECT_EQ(1, nEditors);
    CString after;
    pButton->GetText(after);
    EXPECT_EQ(before, after);
    EXPECT_FALSE(doc->IsModified());

    CDialog::SetModalDriver([](CDialog& d) {
        ASSERT_NE(nullptr, dynamic_cast<CAddNonRichTextDlg*>(&d));
        d.GetDlgItem(CAddNonRichTextDlg::IDC_TEXT)->SetWindowText("Start here");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ASSERT_NO_FATAL_FAILURE(PressRowButton(64));
    CDialog::SetModalDriver(nullptr);
    pButton->GetText(after);
    EXPECT_EQ(CString("Start here"), after);
    EXPECT_TRUE(doc->IsModified());
    for (CPropertyList* pList : {Panel()->GetAllPageList(), Panel()->GetLookPageList()})
        EXPECT_NE(-1, Row(pList, 64)->m_Value.Find("Start here")) << Row(pList, 64)->m_Value.GetString();
}

// Choosing a version posts its own command: the check box's older version
// is Flash 6; the empty choice changes nothing.
TEST_F(ComponentPanelTest, TheVersionRowChangesTheComponentsVersion)
{
    SetLevel(QX_SKILL_ADVANCED);
    ShapeByFrame* pShape = PlaceSelected(Kind::CheckBox, kComponentVersion9);
    doc->m_nSwfVersion = 8;
    auto* pBox = dynamic_cast<CShapeComponent*>(pShape->GetParentShape());
    ASSERT_NE(nullptr, PressP());
    CDialog::SetModalDriver([](CDialog& d) { d.EndDialog(IDYES); });
    Choose(Panel()->GetLookPageList(), 116, "");
    EXPECT_EQ(kComponentVersion9, pBox->GetComponentVersion());
    Choose(Panel()->GetLookPageList(), 116, "Flash 6");
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(kComponentVersion6, pBox->GetComponentVersion());
    // The panel follows: both pages show the version, the styles now apply.
    for (CPropertyList* pList : {Panel()->GetAllPageList(), Panel()->GetLookPageList()}) {
        EXPECT_EQ(CString("Flash 6"), Row(pList, 116)->GetValueText());
        EXPECT_TRUE(Row(pList, 50)->GetValueShown());
        EXPECT_FALSE(Row(pList, 105)->GetValueShown());
    }
}

// The contents editors change a definition in place; left with Cancel (or
// closed without a change) none changes the component or marks the
// document: the playlist, the skin, a pane's content, a show's slides, the
// menu's and the tree's items.
TEST_F(ComponentPanelTest, CancelledContentEditorsChangeNothing)
{
    SetLevel(QX_SKILL_ADVANCED);
    struct Case
    {
        Kind kind;
        int nRow;
        const char* what;
    };
    const Case cases[] = {
        {Kind::MediaPlayer, 104, "playlist"},     {Kind::PushButton, 105, "skin"},
        {Kind::ScrollPane, 67, "pane content"},   {Kind::SlideShow, 95, "slide show content"},
        {Kind::Menu, 139, "menu items"},          {Kind::Tree, 141, "tree items"},
    };
    // What the exported movie gets of the component, with what the
    // editors add or drop.
    const auto contentOf = [](const CShapeComponent& c) {
        CString text;
        c.WriteAS3Setup(text, 120.0f, 60.0f, CString());
        text.AppendFormat("|%d|%d|%s", c.GetPaneItemCount(), c.GetSlideCount(), c.GetAS3SkinName().GetString());
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShapeByFrame* pShape = PlaceSelected(c.kind, kComponentVersion9);
        auto* pComponent = dynamic_cast<CShapeComponent*>(pShape->GetParentShape());
        ASSERT_NE(nullptr, pComponent);
        if (auto* pMenu = dynamic_cast<CShapeMenu*>(pComponent))
            pMenu->SetMainPopup(new CMainmenuPopup);
        if (auto* pTree = dynamic_cast<CShapeTree*>(pComponent))
            pTree->SetRootItem(CShapeTree::NewRoot());
        ASSERT_NE(nullptr, PressP());
        const CString before = contentOf(*pComponent);
        doc->SetModifiedFlag(FALSE);
        int nEditors = 0;
        CDialog::SetModalDriver([&nEditors](CDialog& d) {
            ++nEditors;
            if (CWnd* pCancel = d.GetDlgItem(IDCANCEL))
                pCancel->SendMessage(BM_CLICK);
            else
                d.EndDialog(IDCANCEL);  // the close box of the editors without Cancel
        });
        ASSERT_NO_FATAL_FAILURE(PressRowButton(c.nRow));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(1, nEditors);
        EXPECT_EQ(before, contentOf(*pComponent));
        EXPECT_FALSE(doc->IsModified());
        window.Frame()->CloseFloatingWindow();
        PumpEvents();
    }
}

// A typed number beyond its bound is reported and the bound stored.
TEST_F(ComponentPanelTest, ATypedVolumeAboveOneHundredStoresOneHundred)
{
    SetLevel(QX_SKILL_ADVANCED);
    ShapeByFrame* pShape = PlaceSelected(Kind::MediaPlayer, kComponentVersion8);
    auto* pPlayer = dynamic_cast<CShapeMediaPlayer*>(pShape->GetParentShape());
    ASSERT_NE(nullptr, pPlayer);
    ASSERT_NE(nullptr, PressP());
    qxtest::Messages().Clear();
    TypeIntoRow(109, "150");
    EXPECT_EQ(100, pPlayer->GetMediaAv());
    EXPECT_NE(-1, qxtest::Messages().Last().Find("Value cannot be greater than 100"))
        << qxtest::Messages().Last().GetString();
    EXPECT_EQ(CString("100"), Row(Panel()->GetAllPageList(), 109)->m_Value);
    TypeIntoRow(107, "12");
    EXPECT_EQ(CString("12"), Row(Panel()->GetLookPageList(), 107)->m_Value);
}

// The help button opens the kind's page.
TEST_F(ComponentPanelTest, TheHelpButtonOpensTheKindsPage)
{
    SetLevel(QX_SKILL_ADVANCED);
    const struct
    {
        Kind kind;
        const char* page;
    } cases[] = {{Kind::PushButton, "Context Help/componentprop.htm"},
                 {Kind::SlideShow, "Context Help/slideshowprop.htm"},
                 {Kind::MediaPlayer, "Context Help/mediaplayerprop.htm"},
                 {Kind::Menu, "Context Help/menuprop.htm"}};
    for (const auto& c : cases) {
        PlaceSelected(c.kind, kComponentVersion9);
        ASSERT_NE(nullptr, PressP());
        const CString page = qxtest::HelpPageOpenedBy([this] {
            Panel()->GetDlgItem(CPropertiesDlg::IDC_HELPBUTTON)->SendMessage(BM_CLICK, 0, 0);
            PumpEvents();
        });
        EXPECT_EQ(CString(c.page), page);
        window.Frame()->CloseFloatingWindow();
        PumpEvents();
    }
}

// Imported objects: the SWF object's and the 3D model's rows by level, the
// model's rows by its file's type, and their rows applying themselves.
class ImportedPanelTest : public ComponentPanelTest
{
protected:
    ShapeByFrame* PlaceSelectedObject(CShapeParent* pDef, ShapeByFrame* pShape)
    {
        if (window.Frame()->m_pPropertiesDlg)
            window.Frame()->CloseFloatingWindow();
        doc->AddShapeParent(pDef);
        pShape->SetXTranslate(100);
        pShape->SetYTranslate(80);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        doc->GetKeyFrame(0)->SelectOnly(pShape);
        window.Frame()->UpdateSelectionState();
        PumpEvents();
        return pShape;
    }
    CShapeImported3DSprite* PlaceModel(const char* path)
    {
        EXPECT_TRUE(doc->OnNewDocument());
        auto* pDef = new CShapeImported3DSprite("m1", path, CRect(0, 0, 100, 80));
        PlaceSelectedObject(pDef, new CImported3DSpriteByFrame(pDef));
        return pDef;
    }
};

TEST_F(ImportedPanelTest, SwfObjectsAndModelsListTheirRowsByLevel)
{
    for (int nLevel : {QX_SKILL_ADVANCED, QX_SKILL_BASIC}) {
        SCOPED_TRACE(nLevel);
        SetLevel(nLevel);
        const bool bAdv = nLevel == QX_SKILL_ADVANCED;
        ASSERT_TRUE(doc->OnNewDocument());
        CShapeSwf* pSwf = CShapeSwf::CShapeSwfFor("s1", "clips/intro.swf", CRect(0, 0, 100, 80));
        PlaceSelectedObject(pSwf, new CSwfByFrame(pSwf));
        ASSERT_NE(nullptr, PressP());
        EXPECT_TRUE(Panel()->IsSwfPropertiesDlg());
        CString caption;
        Panel()->GetWindowText(caption);
        EXPECT_EQ(CString("Swf Object s1"), caption);
        const std::vector<int> swfAll = bAdv ? std::vector<int>{1, 103, 19, 39, 27, 38, 10, 101, 138, 102, 113, 100}
                                             : std::vector<int>{1, 103, 19, 39, 27, 38, 10, 101, 138, 100};
        const std::vector<int> swfBehavior =
            bAdv ? std::vector<int>{101, 138, 102, 113, 100} : std::vector<int>{101, 138, 100};
        EXPECT_EQ(swfAll, Ids(Panel()->GetAllPageList()));
        EXPECT_EQ(swfBehavior, Ids(Panel()->GetBehaviorPageList()));

        PlaceModel("models/robot.MD2");
        ASSERT_NE(nullptr, PressP());
        EXPECT_TRUE(Panel()->IsImported3DPropertiesDlg());
        std::vector<int> all = {1, 103, 128, 129, 130, 131, 132, 133, 19, 39, 27, 38, 125, 10, 101, 126, 127, 136, 137};
        std::vector<int> behavior = {101, 126, 127, 137, 136};
        if (bAdv) {
            for (std::vector<int>* pList : {&all, &behavior}) {
                pList->push_back(102);
                pList->push_back(113);
            }
        }
        EXPECT_EQ(all, Ids(Panel()->GetAllPageList()));
        EXPECT_EQ((std::vector<int>{103, 128, 129, 130, 131, 132, 133}), Ids(Panel()->GetLookPageList()));
        EXPECT_EQ((std::vector<int>{39, 27, 38, 125}), Ids(Panel()->GetEffectsPageList()));
        EXPECT_EQ(behavior, Ids(Panel()->GetBehaviorPageList()));
        window.Frame()->CloseFloatingWindow();
        PumpEvents();
    }
}

// The animated GIF and the video list their effects by what the kind
// carries; at the basic level neither has the tweening rows.
TEST_F(ImportedPanelTest, GifsAndVideosListTheirRows)
{
    for (int nLevel : {QX_SKILL_ADVANCED, QX_SKILL_BASIC}) {
        SCOPED_TRACE(nLevel);
        SetLevel(nLevel);
        const std::vector<int> tweening =
            nLevel == QX_SKILL_ADVANCED ? std::vector<int>{102, 113} : std::vector<int>{};
        ASSERT_TRUE(doc->OnNewDocument());
        auto* pGif = new CShapeGifSprite("g1", "spinner.gif", CRect(0, 0, 40, 40));
        PlaceSelectedObject(pGif, new CGifSpriteByFrame(pGif));
        ASSERT_NE(nullptr, PressP());
        EXPECT_TRUE(Panel()->IsAnimatedGifPropertiesDlg());
        std::vector<int> all = {1, 103, 19, 39, 27, 38, 125, 10, 101};
        all.insert(all.end(), tweening.begin(), tweening.end());
        EXPECT_EQ(all, Ids(Panel()->GetAllPageList()));
        EXPECT_EQ(CString("spinner.gif"), Row(Panel()->GetBehaviorPageList(), 101)->m_Value);
        window.Frame()->CloseFloatingWindow();

        ASSERT_TRUE(doc->OnNewDocument());
        auto* pVideo = new CShapeFlvSprite("v1");
        PlaceSelectedObject(pVideo, new CFlvSpriteByFrame(pVideo));
        ASSERT_NE(nullptr, PressP());
        EXPECT_TRUE(Panel()->IsFlvPropertiesDlg());
        CString caption;
        Panel()->GetWindowText(caption);
        EXPECT_EQ(CString("Video Object v1"), caption);
        all = {1, 103, 19, 39, 27, 38, 87, 125, 88, 10, 101};
        all.insert(all.end(), tweening.begin(), tweening.end());
        EXPECT_EQ(all, Ids(Panel()->GetAllPageList()));
        EXPECT_EQ((std::vector<int>{39, 27, 38, 87, 125, 88}), Ids(Panel()->GetEffectsPageList()));
        window.Frame()->CloseFloatingWindow();
        PumpEvents();
    }
}

// Which model rows show a value follows the type of the model's file.
TEST_F(ImportedPanelTest, TheModelsTypeDecidesItsScalingLoopsAndSequence)
{
    SetLevel(QX_SKILL_ADVANCED);
    const struct
    {
        const char* path;
        bool bScaling, bAnimation;
    } cases[] = {{"robot.md2", true, true}, {"robot.Md2", true, true}, {"box.obj", true, false},
                 {"scene.ase", true, false}, {"thing.3ds", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        PlaceModel(c.path);
        ASSERT_NE(nullptr, PressP());
        for (CPropertyList* pList : {Panel()->GetAllPageList(), Panel()->GetLookPageList()})
            EXPECT_EQ(c.bScaling, bool(Row(pList, 133)->GetValueShown()));
        for (CPropertyList* pList : {Panel()->GetAllPageList(), Panel()->GetBehaviorPageList()}) {
            EXPECT_EQ(c.bAnimation, bool(Row(pList, 136)->GetValueShown()));
            EXPECT_EQ(c.bAnimation, bool(Row(pList, 137)->GetValueShown()));
            EXPECT_TRUE(Row(pList, 101)->GetValueShown());
        }
        window.Frame()->CloseFloatingWindow();
        PumpEvents();
    }
}

// Typed values reach the selected model: the scaling reads a comma as the
// decimal point and refuses 0; a rotation beyond its bound is corrected;
// the loops and the sequence name.
TEST_F(ImportedPanelTest, TypedModelValuesReachTheModel)
{
    SetLevel(QX_SKILL_ADVANCED);
    CShapeImported3DSprite* pModel = PlaceModel("robot.md2");
    ASSERT_NE(nullptr, PressP());
    TypeIntoRow(133, "1,5");
    EXPECT_FLOAT_EQ(1.5f, pModel->Get3dScale());
    qxtest::Messages().Clear();
    doc->SetModifiedFlag(FALSE);
    TypeIntoRow(133, "0");
    EXPECT_FLOAT_EQ(1.5f, pModel->Get3dScale());
    EXPECT_NE(-1, qxtest::Messages().Last().Find("greater than 0")) << qxtest::Messages().Last().GetString();
    EXPECT_FALSE(doc->IsModified());
    TypeIntoRow(128, "400");
    EXPECT_EQ(360, pModel->Get3dRx());
    TypeIntoRow(132, "-120");
    EXPECT_EQ(-120, pModel->Get3dCz());
    TypeIntoRow(136, "7");
    EXPECT_EQ(7, pModel->Get3dLp());
    TypeIntoRow(137, "run");
    CString sequence;
    pModel->Get3dSq(sequence);
    EXPECT_EQ(CString("run"), sequence);
    EXPECT_EQ(CString("run"), Row(Panel()->GetBehaviorPageList(), 137)->m_Value);
}

// The scaling row takes factors up to 1000; above it the row says so and
// holds the bound.
TEST_F(ImportedPanelTest, TheScalingRowGoesUpTo1000)
{
    SetLevel(QX_SKILL_ADVANCED);
    CShapeImported3DSprite* pModel = PlaceModel("box.obj");
    ASSERT_NE(nullptr, PressP());
    const struct
    {
        const char* typed;
        float scale;
        const char* message;
    } cases[] = {{"250", 250.0f, ""}, {"1000", 1000.0f, ""}, {"1001", 1000.0f, "Value cannot be greater than 1000.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        qxtest::Messages().Clear();
        TypeIntoRow(133, "2");
        TypeIntoRow(133, c.typed);
        EXPECT_FLOAT_EQ(c.scale, pModel->Get3dScale());
        if (*c.message)
            EXPECT_EQ(CString(c.message), qxtest::Messages().Last());
        else
            EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    }
}

// The SWF object's load/embed row; the empty choice changes nothing.
TEST_F(ImportedPanelTest, TheLoadEmbedRowSetsHowTheSwfIsLoaded)
{
    SetLevel(QX_SKILL_ADVANCED);
    ASSERT_TRUE(doc->OnNewDocument());
    CShapeSwf* pSwf = CShapeSwf::CShapeSwfFor("s1", "intro.swf", CRect(0, 0, 100, 80));
    pSwf->SetSwfEm(1);
    PlaceSelectedObject(pSwf, new CSwfByFrame(pSwf));
    ASSERT_NE(nullptr, PressP());
    EXPECT_EQ(CString("embed swf"), Row(Panel()->GetAllPageList(), 138)->GetValueText());
    Choose(Panel()->GetBehaviorPageList(), 138, "");
    EXPECT_EQ(1, pSwf->GetSwfEm());
    Choose(Panel()->GetBehaviorPageList(), 138, "dynamically load");
    EXPECT_EQ(0, pSwf->GetSwfEm());
    EXPECT_EQ(CString("dynamically load"), Row(Panel()->GetAllPageList(), 138)->GetValueText());
}

// Objects picked inside a group: the group hands each row's value to its
// members, and only the member picked takes it. Two models and a SWF object
// in one group; each is picked in turn as the author picks it (the member
// chooser that the panel opens on a selected group).
TEST_F(ImportedPanelTest, RowsReachTheObjectPickedInsideAGroup)
{
    SetLevel(QX_SKILL_ADVANCED);
    ASSERT_TRUE(doc->OnNewDocument());
    auto* pModel = new CShapeImported3DSprite("m1", "robot.md2", CRect(0, 0, 100, 80));
    auto* pOther = new CShapeImported3DSprite("m2", "box.obj", CRect(0, 0, 100, 80));
    CShapeSwf* pSwf = CShapeSwf::CShapeSwfFor("s1", "intro.swf", CRect(0, 0, 100, 80));
    pSwf->SetSwfEm(1);
    pSwf->SetSwfParameters("?a=1");
    ShapeByFrame* pMembers[3] = {new CImported3DSpriteByFrame(pModel), new CImported3DSpriteByFrame(pOther),
                                 new CSwfByFrame(pSwf)};
    for (CShapeParent* pDef : {static_cast<CShapeParent*>(pModel), static_cast<CShapeParent*>(pOther),
                               static_cast<CShapeParent*>(pSwf)}) {
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
    }
    CShapeGroup* pGroup = qxtest::NewGroupOf(*doc, {pMembers[0], pMembers[1], pMembers[2]});
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pGroup));
    auto pick = [&](ShapeByFrame* pMember) {
        if (window.Frame()->m_pPropertiesDlg)
            window.Frame()->CloseFloatingWindow();
        CGlobalUnselectShapes(window.Frame()).Execute();
        CGlobalSelectShape(window.Frame(), pGroup).Execute();
        window.Frame()->UpdateSelectionState();
        CDialog::SetModalDriver([pMember](CDialog& d) {
            auto* pChooser = dynamic_cast<CGroupSelect*>(&d);
            ASSERT_NE(nullptr, pChooser);
            pChooser->Pick(pMember);
        });
        PressP();
        CDialog::SetModalDriver(nullptr);
        PumpEvents();
    };

    pick(pMembers[0]);
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Panel()->IsImported3DPropertiesDlg());
    const float fOtherScale = pOther->Get3dScale();
    TypeIntoRow(133, "2,5");
    TypeIntoRow(129, "45");
    TypeIntoRow(137, "walk");
    TypeIntoRow(136, "3");
    EXPECT_FLOAT_EQ(2.5f, pModel->Get3dScale());
    EXPECT_EQ(45, pModel->Get3dRy());
    EXPECT_EQ(3, pModel->Get3dLp());
    CString sequence;
    pModel->Get3dSq(sequence);
    EXPECT_EQ(CString("walk"), sequence);
    // The panel shows what the model took.
    EXPECT_EQ(CString("45"), Row(Panel()->GetLookPageList(), 129)->m_Value);
    // The member not picked keeps its values.
    EXPECT_FLOAT_EQ(fOtherScale, pOther->Get3dScale());
    EXPECT_NE(45, pOther->Get3dRy());

    pick(pMembers[2]);
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Panel()->IsSwfPropertiesDlg());
    Choose(Panel()->GetBehaviorPageList(), 138, "dynamically load");
    EXPECT_EQ(0, pSwf->GetSwfEm());
    // The parameters: Cancel leaves them, OK gives the edited text.
    for (const bool bOk : {false, true}) {
        CDialog::SetModalDriver([bOk](CDialog& d) {
            ASSERT_NE(nullptr, dynamic_cast<CPassParametersDlg*>(&d));
            d.GetDlgItem(CPassParametersDlg::IDC_PARAMETERS)->SetWindowText("?conf=conf.xml");
            d.GetDlgItem(bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
        ASSERT_NO_FATAL_FAILURE(PressRowButton(100));
        CDialog::SetModalDriver(nullptr);
        CString parameters;
        pSwf->GetSwfParameters(parameters);
        EXPECT_EQ(CString(bOk ? "?conf=conf.xml" : "?a=1"), parameters);
    }
}

// Texts that are no number in the rows whose command reads an empty text as
// 0: the loops take 0, the menu item height its lowest 10; a text that is no
// number is reported once and applied as "0"; other number rows keep the
// editor open. A scaling of 0 or below is refused with one message.
TEST_F(ImportedPanelTest, TypedTextsThatAreNoNumber)
{
    SetLevel(QX_SKILL_ADVANCED);
    struct Case
    {
        bool bMenu;
        int nRow;
        const char* text;
        int nStored;  // loops, height, X rotation; the scaling times 10
        std::vector<std::string> messages;
        bool bEditorStays;
    };
    const Case cases[] = {
        {false, 136, "", 0, {}, false},
        {false, 136, "many", 0, {"Value is not an integer. Re-enter."}, false},
        {true, 140, "", 10, {}, false},
        {true, 140, "tall", 10, {"Value is not an integer. Re-enter."}, false},
        {true, 140, "250", 100, {"Value cannot be greater than 100"}, false},
        {true, 140, "5", 10, {"Value cannot be less than 10"}, false},
        {false, 128, "", 30, {"Value is not an integer. Re-enter."}, true},
        {false, 133, "-1", 15, {"The scaling must be greater than 0."}, false},
        {false, 133, "1,5,2", 15, {"Value is not a number. Re-enter."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nRow << " \"" << c.text << "\"");
        CShapeImported3DSprite* pModel = nullptr;
        CShapeMenu* pMenu = nullptr;
        if (c.bMenu) {
            pMenu = dynamic_cast<CShapeMenu*>(PlaceSelected(Kind::Menu, kComponentVersion9)->GetParentShape());
            ASSERT_NE(nullptr, pMenu);
            pMenu->SetItemHeight(40);
        } else {
            pModel = PlaceModel("robot.md2");
            pModel->Set3dLp(7);
            pModel->Set3dRx(30);
            pModel->Set3dScale(1.5f);
        }
        ASSERT_NE(nullptr, PressP());
        qxtest::Messages().Clear();
        TypeIntoRow(c.nRow, c.text);
        const int nStored = pMenu                ? pMenu->GetItemHeight()
                            : c.nRow == 136      ? pModel->Get3dLp()
                            : c.nRow == 128      ? pModel->Get3dRx()
                                                 : static_cast<int>(pModel->Get3dScale() * 10.0f + 0.5f);
        EXPECT_EQ(c.nStored, nStored);
        std::vector<std::string> shown;
        for (const qxtest::ShownMessage& m : qxtest::Messages().Messages())
            shown.emplace_back(m.text.GetString());
        EXPECT_EQ(c.messages, shown);
        CPropertyList* pList = Panel()->GetAllPageList();
        EXPECT_EQ(c.bEditorStays, pList->GetTextEditor() && pList->GetTextEditor()->IsWindowVisible());
        window.Frame()->CloseFloatingWindow();
        PumpEvents();
    }
}

} // namespace component_properties_panel_test
