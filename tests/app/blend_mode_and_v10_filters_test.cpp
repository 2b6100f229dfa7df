// Effects > Flash 10 Filters... and Effects > Blend Mode... as the author uses
// them: the movie moved to ActionScript 3 for player 10 when agreed, filters
// added from their menu and kept by OK or given back by Cancel; a mode
// chosen in the list given to the object at once, kept by OK and taken back
// by Cancel; the objects that take neither.
#include "app/ZivApp.h"
#include "components/ComponentByFrame.h"
#include "components/SimpleComponents.h"
#include "effects/dialogs/BlendModeDlg.h"
#include "effects/dialogs/FilterEffectsDlg.h"
#include "effects/filters/FilterEffectV10.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "platform/Menu.h"
#include "platform/PopupDriver.h"
#include "support/DialogControls.h"
#include "tools/EffectTargetWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

namespace blend_mode_and_v10_filters_test {
namespace {

using qxtest::AddThroughMenu;
using qxtest::Click;
using qxtest::DialogScript;
using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kFlash10Filters = 33261, kBlendMode = 993;

class AttributeDialogsTest : public qxtest::EffectTargetWindowTest
{
protected:
    static std::string Kinds(const CShapeParent* pDef)
    {
        return ShortNames(pDef->GetFilterEffectV10Count(), [pDef](int i) { return pDef->GetFilterEffectV10(i); });
    }
    // The command ends with the select tool: the object selected again,
    // whether its entry is checked.
    int Checked(UINT nID, CShapeParent* pDef)
    {
        CGlobalSelectShape(m_pFrame, Frame(0)->FindShapeByParent(pDef)).Execute();
        m_pFrame->UpdateSelectionState();
        int nCheck = 0;
        QxIsCommandEnabled(m_pFrame, nID, &nCheck);
        return nCheck;
    }
};

// The texts of the version-10 add menu, in its order.
std::vector<std::string> AddMenuTexts(CDialog& d)
{
    std::vector<std::string> texts;
    QxSetPopupDriver([&texts](CMenu& menu) {
        for (QAction* pAction : menu.m_hMenu->actions())
            texts.push_back(pAction->text().toStdString());
    });
    Click(d, CFilterEffectsDlg::IDC_ADD);
    QxSetPopupDriver(nullptr);
    PumpEvents();
    return texts;
}

} // namespace

// Declined, the version change leaves the movie as it was and opens no
// dialog; agreed, the movie becomes an ActionScript 3 movie for player 10
// and the dialog edits the version-10 list; OK keeps the list, the entry
// is checked.
TEST_F(AttributeDialogsTest, Flash10FiltersMoveTheMovieToPlayer10AndOkKeepsTheList)
{
    OpenMovie("qx_filters10_ok", 1);
    CShapeParent* pDef = PlaceObject(true);
    m_pDoc->m_nSwfVersion = 8;
    ASSERT_FALSE(m_pDoc->IsAS3());

    DialogScript none({});
    Messages().QueueAnswer(IDNO);
    ASSERT_TRUE(ChooseMenu(kFlash10Filters));
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_EQ(8, m_pDoc->m_nSwfVersion);
    // The question names the version the movie is then given.
    EXPECT_EQ(CString("Do you want to proceed with changing the Flash version to 10?"), Messages().Last());

    // The dialog reads the convolution presets as its version-8 twin does,
    // once a run, when it opens.
    CZivApp* pApp = QxGetZivApp();
    const CString savedFolder = pApp->m_strProgramFolder;
    pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    pApp->DeleteConvolutionMatrices();
    pApp->m_bConvolutionMatricesTried = 0;
    int nPresetsSeen = -1;

    DialogScript script({{CFilterEffectsDlg::IDD, [&nPresetsSeen](CDialog& d) {
                              CString caption;
                              d.GetWindowText(caption);
                              EXPECT_EQ(CString("Flash 10 Filter Effects"), caption);
                              nPresetsSeen = QxGetZivApp()->GetConvolutionMatrixCount();
                              EXPECT_EQ((std::vector<std::string>{"ChromaKey", "Desaturation", "Halftone",
                                                                  "Posterize", "Reflection", "Scanlines", "Sharpen",
                                                                  "Sketch", "Tritone", "Vignet", "Zoom"}),
                                        AddMenuTexts(d));
                              auto& dlg = static_cast<CFilterEffectsDlg&>(d);
                              AddThroughMenu(d, 6167);
                              EXPECT_EQ(3, dlg.GetParameterList().GetRowCount()) << "the posterize rows";
                              AddThroughMenu(d, 6174);
                              AddThroughMenu(d, 6205);
                              EXPECT_EQ(6, dlg.GetParameterList().GetRowCount()) << "the chroma key rows";
                              EXPECT_EQ((std::vector<CString>{"Posterize", "FractionalClone", "ChromaKey"}),
                                        qxtest::ListEntries(d, CFilterEffectsDlg::IDC_FILTERS));
                              Click(d, CFilterEffectsDlg::IDC_UP);
                              Click(d, IDOK);
                          }}});
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(ChooseMenu(kFlash10Filters));
    EXPECT_EQ(std::vector<UINT>{CFilterEffectsDlg::IDD}, script.Seen());
    pApp->m_strProgramFolder = savedFolder;
    EXPECT_GT(nPresetsSeen, 0) << "the presets are read when the dialog opens";
    EXPECT_TRUE(m_pDoc->IsAS3());
    EXPECT_EQ(10, m_pDoc->m_nSwfVersion);
    EXPECT_EQ("posterize, chromakey, fractionalclone", Kinds(pDef));
    EXPECT_EQ(0, pDef->GetFilterEffectCount()) << "the native list is another";
    EXPECT_EQ(1, Checked(kFlash10Filters, pDef));
}

// Cancel after deleting and adding gives back the filters the object had,
// with their values; the version stays raised.
TEST_F(AttributeDialogsTest, Flash10FiltersCancelGivesBackTheList)
{
    OpenMovie("qx_filters10_cancel", 1);
    CShapeParent* pDef = PlaceObject(true);
    auto* pReflection = new CReflectionFilter;
    pReflection->m_nLines = 200;
    pDef->AddFilterEffectV10(pReflection);
    pDef->AddFilterEffectV10(new CSharpenFilter);
    DialogScript script({{CFilterEffectsDlg::IDD, [](CDialog& d) {
                              EXPECT_EQ((std::vector<CString>{"Reflection", "Sharpen"}),
                                        qxtest::ListEntries(d, CFilterEffectsDlg::IDC_FILTERS));
                              Click(d, CFilterEffectsDlg::IDC_DELETE);
                              AddThroughMenu(d, 6173);
                              d.SendMessage(WM_COMMAND, CFilterEffectsDlg::kBuildPreview);
                              Click(d, IDCANCEL);
                          }}});
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(ChooseMenu(kFlash10Filters));
    EXPECT_EQ("reflection, sharpen", Kinds(pDef));
    EXPECT_EQ(200, dynamic_cast<CReflectionFilter*>(pDef->GetFilterEffectV10(0))->m_nLines);
    EXPECT_GE(m_pDoc->m_nSwfVersion, 10);
}

// A mode chosen in the list is the object's at once; OK keeps the last one
// chosen and marks the document changed, Cancel puts the starting mode back.
TEST_F(AttributeDialogsTest, BlendModeOkKeepsTheChoiceAndCancelPutsTheStartBack)
{
    struct Case
    {
        const char* name;
        UINT button;
        int expected;
        bool modified;
    };
    const Case cases[] = {
        {"cancel", IDCANCEL, 1, false},
        {"ok", IDOK, 3, true},
    };
    OpenMovie("qx_blend_mode", 1);
    CShapeParent* pDef = PlaceObject(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pDoc->SetModifiedFlag(FALSE);
        CGlobalSelectShape(m_pFrame, Frame(0)->FindShapeByParent(pDef)).Execute();
        m_pFrame->UpdateSelectionState();
        int modeWhileOpen = 0;
        DialogScript script({{CBlendModeDlg::IDD, [&](CDialog& d) {
                                  const std::vector<CString> names =
                                      qxtest::ListEntries(d, CBlendModeDlg::IDC_MODES);
                                  ASSERT_EQ(14u, names.size());
                                  EXPECT_EQ(CString("Normal"), names.front());
                                  EXPECT_EQ(CString("Hardlight"), names.back());
                                  EXPECT_EQ(CString("Normal"), qxtest::ListSelected(d, CBlendModeDlg::IDC_MODES));
                                  qxtest::ChooseListEntry(d, CBlendModeDlg::IDC_MODES, "Screen");
                                  PumpEvents();
                                  qxtest::ChooseListEntry(d, CBlendModeDlg::IDC_MODES, "Multiply");
                                  PumpEvents();
                                  modeWhileOpen = pDef->GetBlendMode();
                                  // Enter in the list leaves the dialog open.
                                  Click(d, CBlendModeDlg::IDC_HIDDEN);
                                  EXPECT_TRUE(d.IsWindowVisible());
                                  Click(d, c.button);
                              }}});
        ASSERT_TRUE(ChooseMenu(kBlendMode));
        EXPECT_EQ(std::vector<UINT>{CBlendModeDlg::IDD}, script.Seen());
        EXPECT_EQ(3, modeWhileOpen);
        EXPECT_EQ(c.expected, pDef->GetBlendMode());
        EXPECT_EQ(c.modified, m_pDoc->IsModified() != 0);
        EXPECT_EQ(c.expected > 1 ? 1 : 0, Checked(kBlendMode, pDef));
    }
}

// A drawn shape takes no filters and no blend mode; nothing opens.
TEST_F(AttributeDialogsTest, DrawnShapesAreRefused)
{
    OpenMovie("qx_attributes_refused", 1);
    CShapeParent* pDef = PlaceObject(false);
    for (UINT nID : {kFlash10Filters, kBlendMode}) {
        CGlobalSelectShape(m_pFrame, Frame(0)->FindShapeByParent(pDef)).Execute();
        m_pFrame->UpdateSelectionState();
        DialogScript script({});
        Messages().Clear();
        ASSERT_TRUE(ChooseMenu(nID));
        EXPECT_TRUE(script.Seen().empty());
        EXPECT_EQ("Filter effects can only be applied to movie clips, dynamic text, and buttons.",
                  Messages().Last().str());
    }
}

// The move to ActionScript 3 that the filters ask for turns the movie's
// components into class components, as every move to it does.
TEST_F(AttributeDialogsTest, Flash10FiltersMoveTheComponentsToo)
{
    OpenMovie("qx_filters10_components", 1);
    CShapeParent* pDef = PlaceObject(true);
    auto* pButton = new CShapePushButton;
    pButton->SetName("go");
    m_pDoc->AddShapeParent(pButton);
    pButton->SetComponentVersion(kComponentVersion6);
    auto* pShape = new CPushButtonByFrame(pButton);
    pShape->SetWidth(80);
    pShape->SetHeight(22);
    ASSERT_TRUE(Frame(0)->AddShape(pShape));
    CGlobalSelectShape(m_pFrame, Frame(0)->FindShapeByParent(pDef)).Execute();
    m_pFrame->UpdateSelectionState();
    m_pDoc->m_nSwfVersion = 8;

    DialogScript script({{CFilterEffectsDlg::IDD, [](CDialog& d) { Click(d, IDCANCEL); }}});
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(ChooseMenu(kFlash10Filters));
    EXPECT_EQ(std::vector<UINT>{CFilterEffectsDlg::IDD}, script.Seen());
    EXPECT_TRUE(m_pDoc->IsAS3());
    EXPECT_TRUE(pButton->IsVersion9());
    EXPECT_TRUE(pButton->HasClipMovie());
}

} // namespace blend_mode_and_v10_filters_test
