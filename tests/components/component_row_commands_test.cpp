// The commands that the components' properties rows post to the window
// (switches, colours through the pickers, typed values): each command goes
// to the window with one component of its kind selected, and the value is
// read back from the saved project. Then who takes a change: the selected
// components only, a group's members, not a hidden one, nothing while the
// movie plays; and the slider settings reaching a slider inside a group.
#include "actions/Action.h"
#include "app/MainFrame.h"
#include "app/ScriptEditorDlg.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentTestText.h"
#include "components/ListComponents.h"
#include "components/MediaPlayer.h"
#include "components/AS3OnlyComponents.h"
#include "components/ScrollPane.h"
#include "components/ShapeMenu.h"
#include "components/SimpleComponents.h"
#include "components/SlideShow.h"
#include "model/KeyFrame.h"
#include "model/ShapeGroup.h"
#include "components/dialogs/PageListDlgs.h"
#include "panels/FillDlg.h"
#include "panels/FillPage.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyList.h"
#include "support/ComponentFixtures.h"
#include "components/ComponentRowDrivers.h"
#include "support/DialogControls.h"
#include "support/GroupFixtures.h"
#include "text/dialogs/AddNonRichTextDlg.h"
#include "text/dialogs/TextHtmlSettings.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace component_row_commands_test {

using qxtest::PumpEvents;

enum class Kind { PushButton, ListBox, ScrollPane, Slider, SlideShow, MediaPlayer, Analyzer, RichText, Menu };

// The definition's record tag of each kind, where its record starts in the
// saved project.
const char* DefinitionTag(Kind kind)
{
    switch (kind) {
    case Kind::PushButton: return "$pbn$";
    case Kind::ListBox: return "$lbx$";
    case Kind::ScrollPane: return "$spn$";
    case Kind::Slider: return "$sdr$";
    case Kind::SlideShow: return "$ssh$";
    case Kind::MediaPlayer: return "$smp$";
    case Kind::Analyzer: return "$ssz$";
    case Kind::RichText: return "$srt$";
    case Kind::Menu: return "$smu$";
    }
    return "";
}

template <class Definition, class ByFrame>
ByFrame* Place(CZivDoc& doc, const char* name)
{
    auto* pDef = new Definition;
    pDef->SetName(name);
    doc.AddShapeParent(pDef);
    auto* pShape = new ByFrame(pDef);
    pShape->SetXTranslate(100);
    pShape->SetYTranslate(80);
    pShape->SetWidth(120);
    pShape->SetHeight(60);
    EXPECT_TRUE(doc.GetKeyFrame(0)->AddShape(pShape));
    return pShape;
}

ShapeByFrame* PlaceKind(CZivDoc& doc, Kind kind, const char* name)
{
    switch (kind) {
    case Kind::PushButton: return Place<CShapePushButton, CPushButtonByFrame>(doc, name);
    case Kind::ListBox: return Place<CShapeListBox, CListBoxByFrame>(doc, name);
    case Kind::ScrollPane: return Place<CShapeScrollPane, CScrollPaneByFrame>(doc, name);
    case Kind::Slider: return Place<CShapeSlider, CSliderByFrame>(doc, name);
    case Kind::SlideShow: return Place<CShapeSlideShow, CSlideShowByFrame>(doc, name);
    case Kind::MediaPlayer: return Place<CShapeMediaPlayer, CMediaPlayerByFrame>(doc, name);
    case Kind::Analyzer: return Place<CShapeSpectrumAnalyzer, CSpectrumAnalyzerByFrame>(doc, name);
    case Kind::RichText: return Place<CShapeRichTextEditor, CRichTextEditorByFrame>(doc, name);
    case Kind::Menu: return Place<CShapeMenu, CMenuByFrame>(doc, name);
    }
    return nullptr;
}

class ComponentRowCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        ASSERT_TRUE(dir.isValid());
        doc->m_nSwfVersion = 8;
        qxtest::Messages().Clear();
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    void Post(UINT nID)
    {
        window.Frame()->SendMessage(WM_COMMAND, nID, 0);
        PumpEvents();
    }
    // The value line after the first tag line that follows the kind's
    // definition tag in the saved project.
    std::string SavedValue(Kind kind, const char* tag)
    {
        const std::string path = (dir.path() + "/saved.ziv").toStdString();
        const BOOL bModified = doc->IsModified();
        // The plain form, to read it here.
        doc->m_bSaveCompressed = FALSE;
        EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
        doc->SetModifiedFlag(bModified);
        const std::string text = qxtest::ReadBytes(path);
        // Each tag and value is a line of its own, ended by CR LF.
        const size_t at = text.find(std::string(DefinitionTag(kind)) + "\r\n");
        if (at == std::string::npos)
            return "(no record)";
        const std::string line = "\n" + std::string(tag) + "\r\n";
        const size_t item = text.find(line, at);
        if (item == std::string::npos)
            return "(no item)";
        const size_t start = item + line.size();
        return text.substr(start, text.find('\r', start) - start);
    }
    // The panel's edited list holds the text as its row committed it.
    void CommitRowText(const char* text) { qxtest::CommitRowText(*window.Frame(), text); }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    QTemporaryDir dir;
};

using qxtest::DrivePicker;

const std::string kPicked = std::to_string(RGB(10, 20, 30));

// The commands that open a dialog: the colour pickers and the text
// dialogs.
bool OpensDialog(UINT nID)
{
    return (nID >= 806 && nID <= 816) || nID == 979 || (nID >= 6152 && nID <= 6156) || nID == 964 || nID == 817 ||
           nID == 818 || nID == 6043;
}

// Each row: the command, one to post first (so that the command changes
// the value), the kind selected, the record item and its value afterwards.
// A colour row's picker answers DrivePicker; the text dialogs take size 30
// (and the text "Go on" where they show one), "Text/Html Settings" also
// ignored line breaks; a typed row's text is committed in the
// panel first.
TEST_F(ComponentRowCommands, EachCommandSetsItsItemOfTheSelectedComponent)
{
    struct Row
    {
        UINT nID;
        UINT nFirst;
        Kind kind;
        const char* tag;
        std::string value;
        const char* typed;   // the row's committed text, or null
    };
    const Row rows[] = {
        {801, 0, Kind::PushButton, "$grk$", "1", nullptr},
        {800, 801, Kind::PushButton, "$grk$", "0", nullptr},
        {803, 0, Kind::PushButton, "$lik$", "1", nullptr},
        {802, 803, Kind::PushButton, "$lik$", "0", nullptr},
        {805, 0, Kind::PushButton, "$shk$", "1", nullptr},
        {804, 805, Kind::PushButton, "$shk$", "0", nullptr},
        {6000, 0, Kind::PushButton, "$bo$", "0", nullptr},
        {6001, 6000, Kind::PushButton, "$bo$", "1", nullptr},
        {6007, 0, Kind::PushButton, "$ds$", "0", nullptr},
        {6008, 0, Kind::PushButton, "$ds$", "10", nullptr},
        {6009, 6010, Kind::PushButton, "$ds$", "20", nullptr},
        {6010, 0, Kind::PushButton, "$ds$", "30", nullptr},
        {806, 0, Kind::PushButton, "$ark$", kPicked, nullptr},
        {807, 0, Kind::PushButton, "$bgk$", kPicked, nullptr},
        {808, 0, Kind::PushButton, "$brk$", kPicked, nullptr},
        {809, 0, Kind::PushButton, "$chk$", kPicked, nullptr},
        {810, 0, Kind::PushButton, "$fak$", kPicked, nullptr},
        {812, 0, Kind::PushButton, "$sbk$", kPicked, nullptr},
        {813, 0, Kind::PushButton, "$stk$", kPicked, nullptr},
        {814, 0, Kind::PushButton, "$sek$", kPicked, nullptr},
        {815, 0, Kind::PushButton, "$tck$", kPicked, nullptr},
        {816, 0, Kind::PushButton, "$tsk$", kPicked, nullptr},
        {979, 0, Kind::ListBox, "$tbg$", kPicked, nullptr},
        {970, 0, Kind::ListBox, "$ah$", "0", nullptr},
        {971, 970, Kind::ListBox, "$ah$", "1", nullptr},
        {981, 0, Kind::ListBox, "$ms$", "1", nullptr},
        {980, 981, Kind::ListBox, "$ms$", "0", nullptr},
        {972, 0, Kind::ScrollPane, "$ah$", "2", nullptr},
        {1009, 0, Kind::ScrollPane, "$ah$", "3", nullptr},
        {969, 0, Kind::ScrollPane, "$mp$", "1", nullptr},
        {968, 969, Kind::ScrollPane, "$mp$", "0", nullptr},
        {986, 0, Kind::Slider, "$hz$", "0", nullptr},
        {985, 986, Kind::Slider, "$hz$", "1", nullptr},
        {6002, 0, Kind::SlideShow, "$na$", "0", nullptr},
        {6003, 6002, Kind::SlideShow, "$na$", "1", nullptr},
        {6012, 0, Kind::SlideShow, "$l$", "1", nullptr},
        {6011, 6012, Kind::SlideShow, "$l$", "0", nullptr},
        {6046, 0, Kind::SlideShow, "$ss$", "1", nullptr},
        {6047, 0, Kind::SlideShow, "$ss$", "2", nullptr},
        {6045, 6047, Kind::SlideShow, "$ss$", "0", nullptr},
        {6186, 0, Kind::SlideShow, "$uf$", "1", nullptr},
        {6186, 0, Kind::MediaPlayer, "$uf$", "1", nullptr},
        {6185, 6186, Kind::MediaPlayer, "$uf$", "0", nullptr},
        {6088, 0, Kind::MediaPlayer, "$r$", "0", nullptr},
        {6089, 0, Kind::MediaPlayer, "$r$", "1", nullptr},
        {6090, 6088, Kind::MediaPlayer, "$r$", "2", nullptr},
        {6105, 0, Kind::MediaPlayer, "$sb$", "1", nullptr},
        {6104, 6105, Kind::MediaPlayer, "$sb$", "0", nullptr},
        {6106, 0, Kind::MediaPlayer, "$sm$", "0", nullptr},
        {6107, 0, Kind::MediaPlayer, "$sm$", "1", nullptr},
        {6108, 0, Kind::MediaPlayer, "$sm$", "2", nullptr},
        {6109, 6106, Kind::MediaPlayer, "$sm$", "3", nullptr},
        {6094, 0, Kind::MediaPlayer, "$sd$", "12", "12"},
        {6094, 0, Kind::MediaPlayer, "$sd$", "1000", "5000"},
        {6095, 0, Kind::MediaPlayer, "$ft$", "0", "-4"},
        {6096, 0, Kind::MediaPlayer, "$av$", "100", "250"},
        {6096, 0, Kind::MediaPlayer, "$av$", "45", "45%"},
        {6157, 0, Kind::Analyzer, "$agl$", "0", nullptr},
        {6158, 6157, Kind::Analyzer, "$agl$", "1", nullptr},
        {6160, 0, Kind::Analyzer, "$sba$", "1", nullptr},
        {6159, 6160, Kind::Analyzer, "$sba$", "0", nullptr},
        {6154, 0, Kind::Analyzer, "$cl1$", kPicked, nullptr},
        {6154, 0, Kind::Analyzer, "$bct$", "255", nullptr},
        {6155, 0, Kind::Analyzer, "$cl2$", kPicked, nullptr},
        {6155, 0, Kind::Analyzer, "$pct$", "255", nullptr},
        {6152, 0, Kind::RichText, "$cl1$", kPicked, nullptr},
        {6153, 0, Kind::RichText, "$cl2$", kPicked, nullptr},
        {966, 0, Kind::PushButton, "$cv$", "1", nullptr},
        {967, 966, Kind::PushButton, "$cv$", "0", nullptr},
        {964, 0, Kind::ScrollPane, "$z$", "30", nullptr},
        {817, 0, Kind::PushButton, "$tx$", "Go on", nullptr},
        {817, 0, Kind::PushButton, "$z$", "30", nullptr},
        {818, 0, Kind::ListBox, "$z$", "30", nullptr},
        {6156, 0, Kind::RichText, "$tx$", "Go on", nullptr},
        {6043, 0, Kind::SlideShow, "$z$", "30", nullptr},
        {964, 0, Kind::ScrollPane, "$cr$", "0", nullptr},
        {6193, 0, Kind::Menu, "$ih$", "42", "42px"},
        {6193, 0, Kind::Menu, "$ih$", "10", ""},
        {6193, 0, Kind::Menu, "$ih$", "100", "400"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "command " << row.nID << " " << row.tag);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = 8;
        // The version-8 push button shares the ready-made clip.
        qxtest::AddReadyMadeComponentClip(*doc, "ZC8_Button");
        ShapeByFrame* pShape = PlaceKind(*doc, row.kind, "c1");
        doc->GetKeyFrame(0)->SelectOnly(pShape);
        if (row.nFirst) {
            CDialog::SetModalDriver([](CDialog& d) { DrivePicker(d, IDOK); });
            Post(row.nFirst);
        }
        const std::string before = SavedValue(row.kind, row.tag);
        // The command must change the item for the row to show anything.
        EXPECT_NE(before, row.value);
        if (row.typed) {
            ASSERT_NO_FATAL_FAILURE(CommitRowText(row.typed));
        }
        int nDialogs = 0;
        CDialog::SetModalDriver([&nDialogs](CDialog& d) {
            ++nDialogs;
            if (dynamic_cast<CAddNonRichTextDlg*>(&d)) {
                d.SetDlgItemText(CAddNonRichTextDlg::IDC_SIZE, "30");
                if (CWnd* pText = d.GetDlgItem(CAddNonRichTextDlg::IDC_TEXT))
                    pText->SetWindowText("Go on");
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
                return;
            }
            if (dynamic_cast<CTextHtmlSettings*>(&d)) {
                d.SetDlgItemText(CTextHtmlSettings::IDC_TYPE_SIZE, "30");
                qxtest::Click(d, CTextHtmlSettings::IDC_IGNORE_CR);
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
                return;
            }
            DrivePicker(d, IDOK);
        });
        doc->SetModifiedFlag(FALSE);
        Post(row.nID);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(SavedValue(row.kind, row.tag), row.value);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(nDialogs, OpensDialog(row.nID) ? 1 : 0);
    }
}

// A cancelled picker, an empty typed value of the media player, and no
// selection change nothing, and the document stays unmodified.
TEST_F(ComponentRowCommands, CancelAnEmptyValueOrNoSelectionChangeNothing)
{
    ShapeByFrame* pPlayer = PlaceKind(*doc, Kind::MediaPlayer, "c1");
    doc->GetKeyFrame(0)->SelectOnly(pPlayer);
    const std::string volume = SavedValue(Kind::MediaPlayer, "$av$");
    ASSERT_NO_FATAL_FAILURE(CommitRowText(""));
    doc->SetModifiedFlag(FALSE);
    Post(6096);
    EXPECT_EQ(SavedValue(Kind::MediaPlayer, "$av$"), volume);
    EXPECT_FALSE(doc->IsModified());

    ASSERT_TRUE(doc->OnNewDocument());
    ShapeByFrame* pButton = PlaceKind(*doc, Kind::PushButton, "c1");
    doc->GetKeyFrame(0)->SelectOnly(pButton);
    const std::string face = SavedValue(Kind::PushButton, "$fak$");
    int nPickers = 0;
    CDialog::SetModalDriver([&nPickers](CDialog& d) {
        ++nPickers;
        DrivePicker(d, IDCANCEL);
    });
    doc->SetModifiedFlag(FALSE);
    Post(810);
    EXPECT_EQ(nPickers, 1);
    EXPECT_EQ(SavedValue(Kind::PushButton, "$fak$"), face);
    EXPECT_FALSE(doc->IsModified());

    doc->GetKeyFrame(0)->UnselectShapes(0);
    Post(810);
    EXPECT_EQ(nPickers, 1);
    EXPECT_FALSE(doc->IsModified());
}

// Only selected, editable components take a change; a group's selected
// members take it; nothing happens while the movie plays.
TEST_F(ComponentRowCommands, OnlySelectedEditableComponentsAndGroupMembersTakeIt)
{
    auto* pSelected = dynamic_cast<CComponentByFrame*>(PlaceKind(*doc, Kind::PushButton, "b1"));
    auto* pOther = dynamic_cast<CComponentByFrame*>(PlaceKind(*doc, Kind::PushButton, "b2"));
    auto* pHidden = dynamic_cast<CComponentByFrame*>(PlaceKind(*doc, Kind::PushButton, "b3"));
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    // The third is selected but hidden.
    pSelected->Select();
    pHidden->Select();
    pHidden->GetParentShape()->m_bVisible = FALSE;
    Post(6000);
    EXPECT_EQ(pSelected->GetComponent()->GetBorder(), 0);
    EXPECT_EQ(pOther->GetComponent()->GetBorder(), 1);
    EXPECT_EQ(pHidden->GetComponent()->GetBorder(), 1);

    // Two sliders in a group, the group selected: both take the settings of
    // the slider row and the orientation.
    auto* pFirst = new CShapeSlider;
    auto* pSecond = new CShapeSlider;
    CShapeSlider* sliders[] = {pFirst, pSecond};
    ShapeByFrame* members[2] = {};
    for (int i = 0; i < 2; ++i) {
        sliders[i]->SetName(i ? "s2" : "s1");
        doc->AddShapeParent(sliders[i]);
        members[i] = new CSliderByFrame(sliders[i]);
    }
    CShapeGroup* pGroup = qxtest::NewGroupOf(*doc, {members[0], members[1]});
    ASSERT_TRUE(pFrame->AddShape(pGroup));
    pFrame->SelectOnly(pGroup);
    ASSERT_TRUE(pGroup->IsSelectedAndEditable());
    Post(986);
    for (CShapeSlider* p : sliders)
        EXPECT_EQ(p->IsHorizontal(), 0);
    // The slider settings open on the topmost selected slider, a third one
    // above the group, and go to all three.
    ShapeByFrame* pThird = PlaceKind(*doc, Kind::Slider, "s3");
    pThird->Select();
    CDialog::SetModalDriver([](CDialog& d) {
        d.SetDlgItemText(CSliderSettingsDlg::IDC_MINIMUM, "-3");
        d.SetDlgItemText(CSliderSettingsDlg::IDC_MAXIMUM, "7");
        d.SetDlgItemText(CSliderSettingsDlg::IDC_INITIAL, "2");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    Post(989);
    CDialog::SetModalDriver(nullptr);
    for (auto* p : {pFirst, pSecond, dynamic_cast<CShapeSlider*>(pThird->GetParentShape())}) {
        EXPECT_EQ(p->GetMinimum(), -3);
        EXPECT_EQ(p->GetMaximum(), 7);
        EXPECT_EQ(p->GetPosition(), 2);
    }

    // While the movie plays on the canvas the commands do nothing.
    window.Frame()->m_bPlaying = TRUE;
    doc->SetModifiedFlag(FALSE);
    Post(985);
    window.Frame()->m_bPlaying = FALSE;
    for (CShapeSlider* p : sliders)
        EXPECT_EQ(p->IsHorizontal(), 0);
    EXPECT_FALSE(doc->IsModified());
}

// The change script (820): a new action is kept only when the editor gives
// it a script; the script is edited in place; emptied, the action goes.
TEST_F(ComponentRowCommands, TheChangeScriptIsKeptOnlyWithAScript)
{
    ShapeByFrame* pShape = PlaceKind(*doc, Kind::PushButton, "b1");
    doc->GetKeyFrame(0)->SelectOnly(pShape);
    CShapeParent* pDef = pShape->GetParentShape();
    struct Step
    {
        const char* script;   // typed into the editor; null: Cancel
        int nActions;
        const char* kept;
        BOOL bModified;
    };
    const Step steps[] = {
        {nullptr, 0, "", FALSE},
        {"", 0, "", FALSE},
        {"trace(1);", 1, "trace(1);", TRUE},
        {nullptr, 1, "trace(1);", FALSE},
        {"trace(2);", 1, "trace(2);", TRUE},
        {"", 0, "", TRUE},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.script ? step.script : "(cancel)");
        int nEditors = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pEditor = dynamic_cast<CScriptEditorDlg*>(&d);
            ASSERT_NE(nullptr, pEditor);
            ++nEditors;
            if (!step.script) {
                d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
                return;
            }
            pEditor->GetEditCtrl().GetEdit()->setPlainText(step.script);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        doc->SetModifiedFlag(FALSE);
        Post(820);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(nEditors, 1);
        ASSERT_EQ(pDef->GetActionCount(), step.nActions);
        CString script;
        if (step.nActions)
            pDef->GetAction(0)->GetScriptText(script);
        EXPECT_EQ(std::string(script.GetString()), step.kept);
        EXPECT_EQ(doc->IsModified(), step.bModified);
    }
}

} // namespace component_row_commands_test
