// Effects > 3D... on the objects an author may select: text and objects
// with points (drawn outlines and the instances of drawn symbols) open the
// 3D effect dialog; other objects, and outlines filled with a gradient, are
// refused with their message and open nothing. A dynamic text takes
// filters but no blend mode.
#include "effects/dialogs/Effect3dDlg.h"
#include "model/Gradient.h"
#include "support/SymbolFixtures.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"
#include "tools/EffectTargetWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace effect3d_command_test {
namespace {

using qxtest::DialogScript;
using qxtest::Messages;

constexpr UINT kEffects3d = 33223, kFlash8Filters = 33227, kBlendMode = 993;

class Effect3dCommandTest : public qxtest::EffectTargetWindowTest
{
};

enum class Object
{
    Outline,
    Symbol,
    GradientOutline,
    Clip,
};

} // namespace

TEST_F(Effect3dCommandTest, ObjectsWithPointsOpenTheDialogAndOthersAreRefused)
{
    struct Case
    {
        const char* name;
        Object object;
        bool opens;
        const char* message;   // the refusal; none when the dialog opens
    };
    const Case cases[] = {
        {"a drawn outline", Object::Outline, true, nullptr},
        {"an instance of a drawn symbol", Object::Symbol, true, nullptr},
        {"an outline filled with a gradient", Object::GradientOutline, false,
         "A 3D effect cannot be applied to a shape with an image or gradient fill."},
        {"a movie clip", Object::Clip, false,
         "At this time, 3D effects can only be applied to text and shapes with points."},
    };
    OpenMovie("qx_effect3d_command", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShapeParent* pDef = PlaceObject(c.object == Object::Clip);
        ShapeByFrame* pShape = Frame(0)->FindShapeByParent(pDef);
        ASSERT_NE(nullptr, pShape);
        if (c.object == Object::GradientOutline)
            pShape->SetGradient(new CGradient);
        if (c.object == Object::Symbol) {
            pShape = qxtest::ConvertToSymbolInPlace(*m_pDoc, Frame(0), pShape);
            ASSERT_NE(nullptr, pShape);
            ASSERT_TRUE(pShape->IsNonText());
            SelectOnly(pShape);
        }
        Messages().Clear();
        DialogScript script({{CEffect3dDlg::IDD, [](CDialog& d) { qxtest::Click(d, IDCANCEL); }}});
        ASSERT_TRUE(ChooseMenu(kEffects3d));
        EXPECT_EQ(c.opens ? std::vector<UINT>{CEffect3dDlg::IDD} : std::vector<UINT>{}, script.Seen());
        if (c.message)
            EXPECT_EQ(c.message, Messages().Last().str());
        else
            EXPECT_EQ(0u, Messages().Count());
        EXPECT_EQ(0, pShape->GetParentShape()->Get3dEffectCount());
    }
}

// The blend mode's refusal still names dynamic text, which the filters take.
TEST_F(Effect3dCommandTest, ADynamicTextTakesFiltersButNoBlendMode)
{
    OpenMovie("qx_effect3d_command_text", 1);
    auto* pField = new CTextField("notes", "Hi", nullptr, 14, 0);
    pField->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
    m_pDoc->AddShapeParent(pField);
    auto* pShape = new CTextFieldByFrame(pField);
    ASSERT_TRUE(Frame(0)->AddShape(pShape));
    struct Case
    {
        UINT command;
        std::vector<UINT> opened;
        const char* message;   // the refusal
    };
    const Case cases[] = {
        {kFlash8Filters, {CFilterEffectsDlg::IDD}, nullptr},
        {kBlendMode, {}, "Filter effects can only be applied to movie clips, dynamic text, and buttons."},
        {kEffects3d, {}, "At this time, 3D effects can only be applied to text and shapes with points."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SelectOnly(pShape);
        Messages().Clear();
        DialogScript script({{CFilterEffectsDlg::IDD, [](CDialog& d) { qxtest::Click(d, IDCANCEL); }}});
        ASSERT_TRUE(ChooseMenu(c.command));
        EXPECT_EQ(c.opened, script.Seen());
        if (c.message)
            EXPECT_EQ(c.message, Messages().Last().str());
    }
}

} // namespace effect3d_command_test
