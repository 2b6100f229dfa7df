// Components and their clips: attaching at versions 8 and 9, copies,
// changes of version, the skin's size limits, and the per-frame shapes'
// bounds, size in every key frame, fitted size and placeholder.
#include "actions/ScriptActions.h"
#include "components/AS3ComponentSkin.h"
#include "components/ComponentByFrame.h"
#include "components/ListComponents.h"
#include "components/SimpleComponents.h"
#include "model/KeyFrame.h"
#include "model/RectFloat.h"
#include "support/ComponentFixtures.h"
#include "support/DocumentFixture.h"
#include "components/ComponentTestText.h"
#include "support/MessageLog.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using qxtest::Messages;

namespace {

using qxtest::S;

// Each test gets the base fixture's document in doc, and the helpers below put components, skins
// and library clips into it. Components made through Add are left to the document, so a test
// deletes one only after taking it out of the main movie.
class ComponentClips : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and the log is emptied last, so checks on Last() and Count()
        // see only what the test itself caused.
        DocumentTest::SetUp();
        Messages().Clear();
    }
    void AddVersion8Clip(const char* name) { qxtest::AddReadyMadeComponentClip(*doc, name); }
    // A skin of the document's list with one kind's size limits.
    void AddSkin(const char* name, const char* kind, int minW, int maxW, int minH, int maxH)
    {
        // A second call with the same name adds its entry to the skin already there. That is how
        // "Limits" comes to hold both ScrollBar and CheckBox limits.
        CAS3ComponentSkin* pSkin = doc->FindAS3ComponentSkin(name);
        if (!pSkin) {
            pSkin = new CAS3ComponentSkin(name, "");
            doc->m_AS3ComponentSkins.Add(pSkin);
        }
        auto* pInfo = new CAS3ComponentInfo(kind, pSkin);
        pInfo->m_bSizeLimits = 1;
        pInfo->m_nMinWidth = minW;
        pInfo->m_nMaxWidth = maxW;
        pInfo->m_nMinHeight = minH;
        pInfo->m_nMaxHeight = maxH;
        pSkin->AddComponentInfo(pInfo);
    }
    template <class T>
    T* Add(T* p)
    {
        // Handing back the pointer with its own type lets a test create, register and keep a
        // component in one statement.
        doc->AddShapeParent(p);
        return p;
    }
};

TEST_F(ComponentClips, Version8KindsShareTheLibraryClipAndAMissingOneIsTold)
{
    // No "ZC8_Button" in the library: the version is set, no clip comes.
    auto* pButton = Add(new CShapePushButton);
    EXPECT_FALSE(pButton->AttachComponentClip(doc.get(), FALSE));
    EXPECT_EQ(S(Messages().Last()), "AttachZC8: can't attach to component movie clip");
    EXPECT_EQ(pButton->GetComponentVersion(), kComponentVersion8);
    EXPECT_FALSE(pButton->HasClipMovie());

    // Only this one clip is added, yet both list boxes and the combo box attach below, so the two
    // kinds look for the same clip name.
    AddVersion8Clip("ZC8_ComboBox");
    auto* pList1 = Add(new CShapeListBox);
    auto* pList2 = Add(new CShapeListBox);
    auto* pCombo = Add(new CShapeComboBox);
    for (CShapeComponent* p : {static_cast<CShapeComponent*>(pList1), static_cast<CShapeComponent*>(pList2),
                               static_cast<CShapeComponent*>(pCombo)})
        ASSERT_TRUE(p->AttachVersion8Clip(doc.get(), TRUE));
    // The pointers themselves are compared: the components must hold the same clip object, not
    // equal copies of it.
    EXPECT_EQ(pList1->GetClipMovie(), pList2->GetClipMovie());
    EXPECT_EQ(pList1->GetClipMovie(), pCombo->GetClipMovie());
    // Attached with defaults: the five colours of a new component.
    EXPECT_EQ(pCombo->GetFaceColor(), RGB(230, 216, 184));
    EXPECT_EQ(pCombo->GetScrollTrackColor(), RGB(158, 135, 109));
    EXPECT_EQ(pCombo->GetBackgroundColor(), RGB(193, 184, 163));
    EXPECT_EQ(pCombo->GetCheckColor(), RGB(128, 128, 128));
    // Giving a list box up leaves the library clip to the others.
    CZivMovie* pShared = pList1->GetClipMovie();
    // The list box leaves the movie before it is deleted, or the document would keep a pointer to
    // a dead object. The shared clip was read beforehand, because pList1 cannot be used
    // afterwards.
    doc->GetMainMovie()->RemoveShapeParent(pList1);
    delete pList1;
    EXPECT_EQ(pCombo->GetClipMovie(), pShared);
    // The shared clip was the last one put into the library, so it must still be found at the last
    // index.
    EXPECT_EQ(doc->GetLibMovieClip(doc->GetLibMovieClipCount() - 1), pShared);
}

TEST_F(ComponentClips, Version9CopiesOwnTimelinesOfTheirClass)
{
    // The class clips come with the document.
    auto* pList = Add(new CShapeListBox);
    ASSERT_TRUE(pList->AttachVersion9Clip(doc.get(), FALSE));
    // The copies are never added to the document, so the unique_ptrs own them and free them at the
    // end of the test.
    std::unique_ptr<CShapeParent> pCopy1(pList->Clone());
    std::unique_ptr<CShapeParent> pCopy2(pList->CloneWithName("copy2"));
    ASSERT_NE(pCopy1, nullptr);
    const CZivMovie* movies[] = {pList->GetClipMovie(), pCopy1->GetClipMovie(), pCopy2->GetClipMovie()};
    for (const CZivMovie* pMovie : movies) {
        ASSERT_NE(pMovie, nullptr);
        EXPECT_EQ(pMovie->m_ClassName, CString("qx.components.List"));
        EXPECT_TRUE(pMovie->m_bComponentMovie);
        EXPECT_EQ(pMovie->GetKeyFrameCount(), 1);
    }
    // Unlike the version 8 clips, which are shared, a copy at version 9 must come with a clip
    // object of its own.
    EXPECT_NE(movies[0], movies[1]);
    EXPECT_NE(movies[1], movies[2]);
    EXPECT_STREQ(pCopy2->GetRuntimeClass()->m_lpszClassName, "CShapeListBox");
    EXPECT_EQ(pCopy2->m_strName, CString("copy2"));

    // A class the library does not know.
    auto* pBar = Add(new CShapeScrollBar);
    // The clip is looked up by this class name, so it has to be changed before the attach. The
    // version still becomes 9 when the lookup fails, just as a failed version 8 attach still sets
    // 8.
    pBar->SetAS3ClassName("qx.components.Nothing");
    EXPECT_FALSE(pBar->AttachVersion9Clip(doc.get(), FALSE));
    EXPECT_EQ(S(Messages().Last()), "ZC9: can't find AS3 component movie clip");
    EXPECT_EQ(pBar->GetComponentVersion(), kComponentVersion9);
}

TEST_F(ComponentClips, CopiesKeepTheKindsValues)
{
    auto* pSlider = Add(new CShapeSlider);
    // A new slider is horizontal, so 0 is a value the copy can only get from the original. The
    // position 4 lies inside the range 3 to 9.
    pSlider->SetHorizontal(0);
    pSlider->SetMinimum(3);
    pSlider->SetMaximum(9);
    pSlider->SetPosition(4);
    pSlider->SetText("s");
    pSlider->SetArrowColor(RGB(1, 1, 1));
    std::unique_ptr<CShapeParent> p(pSlider->Clone());
    // Clone() answers the base type. The cast proves that the kind survived and gives access to
    // the slider's getters, while p keeps the ownership.
    auto* pCopy = dynamic_cast<CShapeSlider*>(p.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_FALSE(pCopy->IsHorizontal());
    EXPECT_EQ(pCopy->GetMinimum(), 3);
    EXPECT_EQ(pCopy->GetMaximum(), 9);
    EXPECT_EQ(pCopy->GetPosition(), 4);
    EXPECT_EQ(S(pCopy->GetText()), "s");
    EXPECT_EQ(pCopy->GetArrowColor(), RGB(1, 1, 1));
    // A slider goes by the scroll bar's class name, which is why slider limits are entered in a
    // skin under "ScrollBar".
    EXPECT_EQ(S(pCopy->GetAS3ClassName()), "qx.components.ScrollBar");
}

TEST_F(ComponentClips, VersionChangesFollowTheTarget)
{
    // The steps to version 8 need this clip in the library. The steps to 9 use the class clips the
    // document already has.
    AddVersion8Clip("ZC8_Button");
    auto* pButton = Add(new CShapePushButton);
    struct Step
    {
        // The target is what is asked for, the version what must result. They differ only in the
        // last step, where 7 leaves the button at 6 without a clip.
        int target;
        int version;
        bool bClip;
    };
    // 6 -> 8 -> 9 -> 9 -> 8 -> 6, and a target that is none of them.
    const Step steps[] = {{8, kComponentVersion8, true}, {9, kComponentVersion9, true},
                          {9, kComponentVersion9, true}, {8, kComponentVersion8, true},
                          {6, kComponentVersion6, false}, {7, kComponentVersion6, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.target);
        // A handler is added before each conversion, so a step to 9 always has one to drop and the
        // other steps have one to keep. The count before converting runs 1, 2, 1, 1, 2, 3.
        pButton->AddAction(new CComponentActionScripting("a();"));
        const int before = pButton->GetActionCount();
        pButton->ConvertComponentVersion(doc.get(), s.target);
        EXPECT_EQ(pButton->GetComponentVersion(), s.version);
        EXPECT_EQ(pButton->HasClipMovie(), s.bClip);
        // Version 9 keeps no handler, even when it was at 9 already.
        EXPECT_EQ(pButton->GetActionCount(), s.target == 9 ? 0 : before);
    }
    // The text after << is evaluated only if the check fails, so Last() is not asked of an empty
    // log.
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
}

TEST_F(ComponentClips, SkinLimitsClampTheSizeATurnedSliderAcross)
{
    // The limits are given for an upright bar: 10 to 20 wide and 100 to 300 high.
    AddSkin("Limits", "ScrollBar", 10, 20, 100, 300);
    AddSkin("Limits", "CheckBox", 16, 16, 16, 16);
    struct Case
    {
        const char* name;
        CShapeComponent* p;
        const char* skin;
        float w, h, wantW, wantH;
    };
    auto* pHorizontal = Add(new CShapeSlider);
    auto* pVertical = Add(new CShapeSlider);
    pVertical->SetHorizontal(0);
    auto* pCheck = Add(new CShapeCheckBox);
    const Case cases[] = {
        {"horizontal slider: width limits across", pHorizontal, "Limits", 50.0f, 5.0f, 100.0f, 10.0f},
        {"horizontal slider, long and thick", pHorizontal, "Limits", 400.0f, 40.0f, 300.0f, 20.0f},
        {"vertical slider", pVertical, "Limits", 50.0f, 5.0f, 20.0f, 100.0f},
        {"check box: first entry of the kind", pCheck, "Limits", 100.0f, 40.0f, 16.0f, 16.0f},
        {"a skin that is not there leaves the size", pCheck, "Missing", 100.0f, 40.0f, 100.0f, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check box appears in two cases with different skins, so the name is set anew before
        // each clamp.
        c.p->SetAS3SkinName(c.skin);
        float w = c.w, h = c.h;
        // The size is changed in place, hence the local copies. For a horizontal slider the limits
        // swap axes: 50 x 5 has its width raised to 100 by the height limits and its height to 10
        // by the width limits. Upright, the same 50 x 5 becomes 20 x 100.
        c.p->ClampToSkinSize(doc.get(), w, h);
        EXPECT_FLOAT_EQ(w, c.wantW);
        EXPECT_FLOAT_EQ(h, c.wantH);
    }
}

TEST_F(ComponentClips, ShapesResizeInEveryKeyFrameByTheirKindsRules)
{
    doc->AppendNewKeyFrame();
    doc->AppendNewKeyFrame();
    struct Case
    {
        const char* name;
        CShapeComponent* p;
        std::function<CComponentByFrame*(CShapeParent*)> place;
        float wantW, wantH;   // after ScaleAbout(2) from 40 x 30
    };
    auto* pButton = Add(new CShapePushButton);
    auto* pCheck = Add(new CShapeCheckBox);
    auto* pSlider = Add(new CShapeSlider);
    const Case cases[] = {
        {"push button", pButton, [](CShapeParent* p) { return new CPushButtonByFrame(p); }, 80.0f, 60.0f},
        {"check box keeps its size", pCheck, [](CShapeParent* p) { return new CCheckBoxByFrame(p); }, 40.0f,
         30.0f},
        {"horizontal slider: only its length", pSlider, [](CShapeParent* p) { return new CSliderByFrame(p); },
         80.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CComponentByFrame* shapes[3];
        for (int k = 0; k < 3; ++k) {
            // One component gets a shape in each of the three key frames, and each shape is handed
            // to its frame.
            shapes[k] = c.place(c.p);
            shapes[k]->SetXTranslate(10.0f);
            shapes[k]->SetYTranslate(20.0f);
            shapes[k]->SetWidth(40.0f);
            shapes[k]->SetHeight(30.0f);
            doc->GetKeyFrame(k)->AddShape(shapes[k]);
        }
        // Only the middle shape is scaled, but all three are checked, so the change must reach the
        // frames before and after it. Scaling about (0, 0) also moves them from (10, 20) to (20,
        // 40), even the check box, whose size stays.
        shapes[1]->ScaleAbout(2.0f, 0.0f, 0.0f);
        for (CComponentByFrame* s : shapes) {
            EXPECT_FLOAT_EQ(s->GetX(), 20.0f);
            EXPECT_FLOAT_EQ(s->GetY(), 40.0f);
            EXPECT_FLOAT_EQ(s->GetWidth(), c.wantW);
            EXPECT_FLOAT_EQ(s->GetHeight(), c.wantH);
        }
    }
}

TEST_F(ComponentClips, BoundsFittedSizeAndThePlaceholder)
{
    auto* pSlider = Add(new CShapeSlider);
    CSliderByFrame slider(pSlider);
    slider.SetXTranslate(10.6f);
    slider.SetYTranslate(5.0f);
    slider.SetWidth(100.0f);
    slider.SetHeight(57.0f);
    CRect r;
    // A horizontal slider shows 19 thick at any drawn height.
    slider.GetBounds(r, CPoint(3, 4), 1.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0);
    // The left side is 10.6 + 3 = 13.6, cut to 13 and not rounded. The bottom is 5 + 4 + 19 = 28,
    // so the drawn height of 57 plays no part.
    EXPECT_EQ(r, CRect(13, 9, 113, 28));
    pSlider->SetHorizontal(0);
    slider.GetBounds(r, CPoint(0, 0), 2.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0);
    // Upright, the 19 becomes the width: 19 x 2 = 38, from 21 to 59. The left side is 10.6 x 2 =
    // 21.2, cut to 21; cutting before the zoom would give 20. The height is 57 x 2 = 114, from 10
    // to 124.
    EXPECT_EQ(r, CRect(21, 10, 59, 124));
    // No extent: one pixel.
    auto* pButton = Add(new CShapePushButton);
    CPushButtonByFrame empty(pButton);
    empty.GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(r.Width(), 1);
    EXPECT_EQ(r.Height(), 1);

    // Fitted size: a check box below version 9 is 12 x 12, at version 9 the
    // skin's; the others keep their size below version 9.
    AddSkin("Azure", "CheckBox", 16, 16, 16, 16);
    auto* pCheck = Add(new CShapeCheckBox);
    CCheckBoxByFrame* pCheckShape = new CCheckBoxByFrame(pCheck);
    pCheckShape->SetWidth(100.0f);
    pCheckShape->SetHeight(40.0f);
    doc->GetKeyFrame(0)->AddShape(pCheckShape);
    pCheckShape->FitSizeToSkin(doc.get());
    EXPECT_FLOAT_EQ(pCheckShape->GetWidth(), 12.0f);
    pCheck->SetComponentVersion(kComponentVersion9);
    // The width is set back to 100 so that the second fit has something to shrink. The check box
    // is given no skin name here, so the fit relies on a new component naming "Azure".
    pCheckShape->SetWidth(100.0f);
    pCheckShape->FitSizeToSkin(doc.get());
    EXPECT_FLOAT_EQ(pCheckShape->GetWidth(), 16.0f);
    EXPECT_FLOAT_EQ(pCheckShape->GetHeight(), 16.0f);
    empty.SetWidth(5.0f);
    empty.FitSizeToSkin(doc.get());
    EXPECT_FLOAT_EQ(empty.GetWidth(), 5.0f);

    // The placeholder: a black frame with both diagonals; a hidden
    // component draws nothing.
    CDibSurface surface;
    ASSERT_TRUE(surface.Create(60, 60));
    // On a white ground a black pixel can only come from the drawing.
    surface.FillColor(RGB(255, 255, 255));
    CPushButtonByFrame box(pButton);
    box.SetXTranslate(10.0f);
    box.SetYTranslate(10.0f);
    box.SetWidth(40.0f);
    box.SetHeight(30.0f);
    CRectFloat dirty;
    ShapePaintArgs args;
    args.pDoc = doc.get();
    args.pSurface = &surface;
    args.origin = CPoint(0, 0);
    args.zoom = 1.0f;
    args.pDirty = &dirty;
    args.bNoMarks = 1;
    box.Paint(args);
    EXPECT_EQ(surface.GetPixel(10, 25), RGB(0, 0, 0)) << "left side";
    // The box runs from 10 to 50 across and 10 to 40 down, so its centre is (30, 25). The check
    // allows any dark value there and does not pin the exact shade.
    EXPECT_LT(GetRValue(surface.GetPixel(30, 25)), 64) << "crossing of the diagonals";
    // At x = 20 the diagonals pass at y = 17.5 and y = 32.5, so y = 15 lies just clear of the
    // upper one.
    EXPECT_EQ(surface.GetPixel(20, 15), RGB(255, 255, 255)) << "inside, off the diagonals";
    EXPECT_FLOAT_EQ(dirty.right, 50.0f);
    EXPECT_FLOAT_EQ(dirty.bottom, 40.0f);
    // Without a fresh white ground the frame from the first Paint would still be there and fail
    // the last check. Visibility belongs to the component, not to the single shape.
    surface.FillColor(RGB(255, 255, 255));
    pButton->m_bVisible = 0;
    box.Paint(args);
    EXPECT_EQ(surface.GetPixel(10, 25), RGB(255, 255, 255));
}

} // namespace
