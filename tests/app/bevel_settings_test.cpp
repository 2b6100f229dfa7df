// The Bevel Settings of UI components, opened as the properties panel's
// bevel row opens them: the lists show the values of the topmost selected
// object, OK gives the chosen values to every selected component (and to
// no other object), Cancel changes nothing.
#include "components/ComponentByFrame.h"
#include "components/SimpleComponents.h"
#include "effects/dialogs/BevelSettingsDlg.h"
#include "tools/EffectTargetWindow.h"

#include <gtest/gtest.h>

#include <utility>

namespace bevel_settings_test {
namespace {

using qxtest::DialogScript;
using qxtest::PumpEvents;

constexpr UINT kBevelSettings = 965;

class BevelSettingsTest : public qxtest::EffectTargetWindowTest
{
protected:
    // A push button component of its own definition, 100 x 30, at the top
    // of the first key frame.
    std::pair<CShapeComponent*, ShapeByFrame*> PlaceButton(float x)
    {
        auto* pDef = new CShapePushButton;
        pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new CPushButtonByFrame(pDef);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(200.0f);
        pShape->SetWidth(100.0f);
        pShape->SetHeight(30.0f);
        EXPECT_TRUE(Frame(0)->AddShape(pShape));
        return {pDef, pShape};
    }
};

TEST_F(BevelSettingsTest, ListsShowTheTopObjectAndOkGivesSelectedComponentsTheChoice)
{
    struct Case
    {
        const char* name;
        bool selectRectangleOnTop;   // a drawn rectangle selected above the component
        const char* shownAngle;
        const char* shownThickness;
        const char* angle;           // chosen, nullptr to leave the list
        const char* thickness;
        UINT button;
        int wantAngle, wantThickness;
        bool modified;
    };
    const Case cases[] = {
        {"defaults shown, a new choice kept", false, "45", "2", "30", "4", IDOK, 30, 4, true},
        {"unchanged OK stores the same values", false, "45", "2", nullptr, nullptr, IDOK, 45, 2, true},
        {"cancel changes nothing", false, "45", "2", "60", "5", IDCANCEL, 45, 2, false},
        // Anything but a component reads 0 and 0: no angle begins with "0",
        // so the angle list shows nothing and OK turns it into 0.
        {"a rectangle on top", true, "", "0", nullptr, "3", IDOK, 0, 3, true},
    };
    OpenMovie("qx_bevel_settings", 1);
    CShapeComponent* pSelected = PlaceButton(20.0f).first;
    CShapeComponent* pOther = PlaceButton(200.0f).first;
    CShapeParent* pRectangle = PlaceObject(false, 300.0f, 40.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CShapeComponent* p : {pSelected, pOther}) {
            p->SetBevelAngle(45);
            p->SetBevelThickness(2);
        }
        // A change is a new version of the key frame: the objects are
        // looked up in the current one.
        SelectOnly(Frame(0)->FindShapeByParent(pSelected));
        if (c.selectRectangleOnTop) {
            CGlobalSelectShape(m_pFrame, Frame(0)->FindShapeByParent(pRectangle)).Execute();
            m_pFrame->UpdateSelectionState();
        }
        m_pDoc->SetModifiedFlag(FALSE);
        DialogScript script({{CBevelSettings::IDD, [&](CDialog& d) {
                                  EXPECT_EQ(CString(c.shownAngle), qxtest::Selected(d, CBevelSettings::IDC_ANGLE));
                                  EXPECT_EQ(CString(c.shownThickness),
                                            qxtest::Selected(d, CBevelSettings::IDC_THICKNESS));
                                  if (c.angle)
                                      qxtest::Choose(d, CBevelSettings::IDC_ANGLE, c.angle);
                                  if (c.thickness)
                                      qxtest::Choose(d, CBevelSettings::IDC_THICKNESS, c.thickness);
                                  qxtest::Click(d, c.button);
                              }}});
        m_pFrame->SendMessage(WM_COMMAND, kBevelSettings, 0);
        PumpEvents();
        EXPECT_EQ(std::vector<UINT>{CBevelSettings::IDD}, script.Seen());
        EXPECT_EQ(c.wantAngle, pSelected->GetBevelAngle());
        EXPECT_EQ(c.wantThickness, pSelected->GetBevelThickness());
        EXPECT_EQ(45, pOther->GetBevelAngle());
        EXPECT_EQ(2, pOther->GetBevelThickness());
        EXPECT_EQ(c.modified, m_pDoc->IsModified() != 0);
    }
}

} // namespace
} // namespace bevel_settings_test
