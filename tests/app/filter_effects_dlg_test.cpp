// Effects > Flash 8 Filters... as the author uses it: filters added from the
// add menu, deleted and moved, values edited in their rows (the spread of a
// value in its curve editor), OK keeping the list and Cancel giving back the
// filters the object had; the refusals of objects that take no filters.
#include "effects/dialogs/FilterEffectsDlg.h"
#include "effects/dialogs/SpreadParmDlg.h"
#include "effects/filters/NativeFilters.h"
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
#include <QMouseEvent>

#include <string>
#include <vector>

namespace {

using qxtest::AddThroughMenu;
using qxtest::Click;
using qxtest::DialogScript;
using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kFlash8Filters = 33227;

class FilterEffectsDlgTest : public qxtest::EffectTargetWindowTest
{
protected:
    static std::string Kinds(const CShapeParent* pDef)
    {
        return ShortNames(pDef->GetFilterEffectCount(), [pDef](int i) { return pDef->GetFilterEffect(i); });
    }
};

std::vector<CString> Lines(CDialog& d)
{
    return qxtest::ListEntries(d, CFilterEffectsDlg::IDC_FILTERS);
}

bool Enabled(CDialog& d, UINT nID)
{
    return d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() != 0;
}

// Adding selects the new filter; Delete selects the one before it (the new
// first after the first); Up and Down are off at the ends; OK gives the
// object copies in the list's order and marks the document changed.
TEST_F(FilterEffectsDlgTest, AddDeleteAndMoveKeepTheirSelectionAndOkKeepsTheOrder)
{
    OpenMovie("qx_filters_ok", 1);
    CShapeParent* pDef = PlaceObject(true, 200.0f, 150.0f);
    m_pDoc->SetModifiedFlag(FALSE);
    DialogScript script({{CFilterEffectsDlg::IDD, [](CDialog& d) {
                              auto& dlg = static_cast<CFilterEffectsDlg&>(d);
                              EXPECT_TRUE(Lines(d).empty());
                              EXPECT_FALSE(Enabled(d, CFilterEffectsDlg::IDC_DELETE));
                              EXPECT_EQ(0, dlg.GetParameterList().GetRowCount());
                              for (UINT nCommand : {992u, 33230u, 33229u, 994u})
                                  AddThroughMenu(d, nCommand);
                              EXPECT_EQ((std::vector<CString>{"Drop shadow", "Blur", "Glow", "Gradient glow"}),
                                        Lines(d));
                              EXPECT_EQ(3, dlg.GetCurrentIndex());
                              EXPECT_EQ(9, dlg.GetParameterList().GetRowCount()) << "the gradient glow's rows";
                              EXPECT_FALSE(Enabled(d, CFilterEffectsDlg::IDC_DOWN));
                              qxtest::ChooseListEntry(d, CFilterEffectsDlg::IDC_FILTERS, "Drop shadow");
                              EXPECT_EQ(0, dlg.GetCurrentIndex());
                              EXPECT_EQ(11, dlg.GetParameterList().GetRowCount()) << "the drop shadow's rows";
                              EXPECT_FALSE(Enabled(d, CFilterEffectsDlg::IDC_UP));
                              Click(d, CFilterEffectsDlg::IDC_DOWN);
                              EXPECT_EQ(1, dlg.GetCurrentIndex());
                              EXPECT_EQ((std::vector<CString>{"Blur", "Drop shadow", "Glow", "Gradient glow"}),
                                        Lines(d));
                              Click(d, CFilterEffectsDlg::IDC_DELETE);
                              EXPECT_EQ(0, dlg.GetCurrentIndex()) << "the one before";
                              Click(d, CFilterEffectsDlg::IDC_DELETE);
                              EXPECT_EQ(0, dlg.GetCurrentIndex()) << "the new first";
                              EXPECT_EQ((std::vector<CString>{"Glow", "Gradient glow"}), Lines(d));
                              Click(d, IDOK);
                          }}});
    ASSERT_TRUE(ChooseMenu(kFlash8Filters));
    EXPECT_EQ(std::vector<UINT>{CFilterEffectsDlg::IDD}, script.Seen());
    EXPECT_EQ("glow, gradient glow", Kinds(pDef));
    EXPECT_TRUE(m_pDoc->IsModified());
    // The command ends with the select tool: selected again, the object's
    // entry is checked.
    CGlobalSelectShape(m_pFrame, Frame(0)->FindShapeByParent(pDef)).Execute();
    m_pFrame->UpdateSelectionState();
    int nCheck = 0;
    QxIsCommandEnabled(m_pFrame, kFlash8Filters, &nCheck);
    EXPECT_EQ(1, nCheck);
}

// Cancel gives back what the object had, in order and with its values,
// after edits and previews.
TEST_F(FilterEffectsDlgTest, CancelGivesBackTheFiltersTheObjectHad)
{
    OpenMovie("qx_filters_cancel", 1);
    CShapeParent* pDef = PlaceObject(true, 200.0f, 150.0f);
    auto* pBlur = new CBlurFilter;
    pBlur->m_nBlurX = 9;
    pDef->AddFilterEffect(pBlur);
    pDef->AddFilterEffect(new CBevelFilter);
    DialogScript script({{CFilterEffectsDlg::IDD, [](CDialog& d) {
                              EXPECT_EQ((std::vector<CString>{"Blur", "Bevel"}), Lines(d));
                              Click(d, CFilterEffectsDlg::IDC_DELETE);
                              AddThroughMenu(d, 6110);
                              // The previews give the object the working list.
                              d.SendMessage(WM_COMMAND, CFilterEffectsDlg::kBuildPreview);
                              Click(d, IDCANCEL);
                          }}});
    ASSERT_TRUE(ChooseMenu(kFlash8Filters));
    EXPECT_EQ("blur, bevel", Kinds(pDef));
    EXPECT_EQ(9, dynamic_cast<CBlurFilter*>(pDef->GetFilterEffect(0))->m_nBlurX);
}

// A typed value goes into the filter; the spread editor's curve goes into
// the row, the parameter and the filter.
TEST_F(FilterEffectsDlgTest, RowsAndTheSpreadEditorSetTheFiltersValues)
{
    OpenMovie("qx_filters_rows", 1);
    CShapeParent* pDef = PlaceObject(true, 200.0f, 150.0f);
    pDef->AddFilterEffect(new CDropShadowFilter);
    DialogScript script({{CFilterEffectsDlg::IDD,
                          [](CDialog& d) {
                              auto& dlg = static_cast<CFilterEffectsDlg&>(d);
                              CMotionScriptParmList& list = dlg.GetParameterList();
                              ASSERT_EQ(11, list.GetRowCount());
                              // The distance row (the fourth): typed 12, committed.
                              list.SelectRow(3);
                              list.OnSelectionChanged();
                              list.GetEditor()->SetWindowText("12");
                              list.EndEditing();
                              PumpEvents();
                              // Its spread button opens the curve editor.
                              list.SelectRow(3);
                              list.OnSelectionChanged();
                              list.OnSpreadButton();
                              PumpEvents();
                              Click(d, IDOK);
                          }},
                         {CSpreadParmDlg::IDD, [](CDialog& d) {
                              auto& editor = static_cast<CSpreadParmDlg&>(d);
                              EXPECT_EQ(6u, editor.GetCanvas().m_Points.size());
                              editor.GetCanvas().m_Points[0].value = 0;
                              Click(d, IDOK);
                          }}});
    ASSERT_TRUE(ChooseMenu(kFlash8Filters));
    auto* pShadow = dynamic_cast<CDropShadowFilter*>(pDef->GetFilterEffect(0));
    ASSERT_NE(nullptr, pShadow);
    EXPECT_EQ(12, pShadow->m_nDistance);
    EXPECT_EQ("#0|0#100|20#100|40#100|60#100|80#100|100", std::string(pShadow->m_strDistanceSpread));
    EXPECT_TRUE(pShadow->IsAnimated());
}

// Objects that take no filters say why and open no dialog.
TEST_F(FilterEffectsDlgTest, OnlyClipsTextFieldsAndButtonsTakeFilters)
{
    OpenMovie("qx_filters_refused", 1);
    PlaceObject(false, 200.0f, 150.0f);
    DialogScript script({});
    Messages().Clear();
    ASSERT_TRUE(ChooseMenu(kFlash8Filters));
    EXPECT_TRUE(script.Seen().empty());
    EXPECT_EQ("Filter effects can only be applied to movie clips, dynamic text, and buttons.",
              Messages().Last().str());
}

// The curve editor: the ends keep their places, a middle point stops one
// percent short of its neighbours, values stay within their range.
TEST(SpreadEditor, DraggedPointsKeepTheirPlacesAndRanges)
{
    struct Case
    {
        const char* name;
        int bSigned;
        size_t point;
        int toPosition, toValue;          // where the pointer goes, in percent
        int expectPosition, expectValue;
    };
    const Case cases[] = {
        {"first sideways", 0, 0, 30, 50, 0, 50},
        {"last sideways", 0, 5, 40, 20, 100, 20},
        {"middle past its neighbour", 0, 2, 70, 60, 59, 60},
        {"below the plot", 0, 3, 60, -40, 60, 0},
        {"above the plot", 1, 3, 60, 150, 60, 100},
        {"signed below", 1, 1, 20, -150, 20, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSpreadParmDlg dlg(c.bSigned, kQxDefaultSpread);
        CString result;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& editor = static_cast<CSpreadParmDlg&>(d);
            CSpreadCanvas& canvas = editor.GetCanvas();
            canvas.GetWidget()->grab();   // the first drawing lays the plot out
            const CPoint from = canvas.PixelOf(canvas.m_Points[c.point]);
            const CRect& plot = canvas.GetPlot();
            const int x = plot.left + (plot.Width() * c.toPosition) / 100;
            const int span = c.bSigned ? 200 : 100;
            const int y = plot.bottom - (plot.Height() * (c.toValue + (c.bSigned ? 100 : 0))) / span;
            canvas.OnLButtonDown(MK_LBUTTON, from);
            canvas.OnMouseMove(MK_LBUTTON, CPoint(x, y));
            canvas.OnLButtonUp(0, CPoint(x, y));
            EXPECT_EQ(c.expectPosition, canvas.m_Points[c.point].position);
            EXPECT_NEAR(c.expectValue, canvas.m_Points[c.point].value, 1);
            Click(d, IDOK);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        CDialog::SetModalDriver(nullptr);
    }
    // The text it reads and writes; a "#" without its "|" ends the reading.
    EXPECT_EQ(std::string(kQxDefaultSpread),
              std::string(CSpreadParmDlg::WritePoints(CSpreadParmDlg::ReadPoints(kQxDefaultSpread))));
    EXPECT_EQ("#0|0", std::string(CSpreadParmDlg::WritePoints(CSpreadParmDlg::ReadPoints(""))));
    EXPECT_EQ("#-50|0#7|100", std::string(CSpreadParmDlg::WritePoints(CSpreadParmDlg::ReadPoints("#-50|0#7|100#9"))));
}

} // namespace
