// The previews of the fill, border and drop-shadow dialogs and their Cancel,
// the colour and gradient pickers, the colour table and the removal of all
// effects, through the key frame's forms as the dialogs call them.
#include "effects/SimpleTransition.h"
#include "import/ShapeBitmap.h"
#include "model/FillPreview.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/Marker.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "support/DocumentFixture.h"
#include "support/GroupFixtures.h"
#include "support/MessageLog.h"
#include "support/SymbolFixtures.h"
#include "text/fonts/GlyphHolder.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

namespace {

// A preview remembers what a shape had before the first change, Restore... puts that back and
// EndFillPreview drops it. The tests run these calls on key frame 0 as a dialog would and compare
// the shapes before and after.
class FillPreviewTest : public qxtest::DocumentTest
{
protected:
    // Clears the message log and edit style, which outlive a single test, and stops the test
    // before its body if the frame is not there.
    void SetUp() override
    {
        DocumentTest::SetUp();
        qxtest::Messages().Clear();
        QxEditStyle() = QxEditStyleState();
        frame = doc->GetKeyFrame(0);
        ASSERT_NE(frame, nullptr);
    }

    // A selected 100 x 50 rectangle at (x, y) in the frame.
    NSidedByFrame* NewRect(float x, float y, COLORREF body = RGB(10, 20, 30))
    {
        CString name;
        doc->GetNewShapeName(name);
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, body, 1, RGB(0, 0, 0), 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        // Corners are relative to the translation: NewRect(50, 0) covers x 50..150 and y 0..50,
        // which the picker tests rely on for their hit points.
        for (auto [vx, vy] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        frame->AddShape(pShape);
        pShape->Select();
        return pShape;
    }

    // The rectangle made a symbol; its instance takes its place, selected.
    CNonTextByFrame* NewSymbol()
    {
        NSidedByFrame* pShape = NewRect(10, 10);
        return dynamic_cast<CNonTextByFrame*>(qxtest::ConvertToSymbolInPlace(*doc, frame, pShape));
    }

    // A further instance of the same drawing, selected.
    CNonTextByFrame* AddInstance(CNonTextByFrame* pFirst)
    {
        CNonTextByFrame* p = qxtest::AddSymbolInstance(*doc, frame, pFirst);
        p->Select();
        return p;
    }

    // The drawing shared by a symbol's instances. It holds the gradient, bitmap and border, while
    // each instance has its own body colour.
    static ShapeByFrame* MasterOf(ShapeByFrame* pInstance) { return qxtest::SymbolMasterOf(pInstance); }

    // A bitmap of the movie, known by its file name.
    CShapeBitmap* NewBitmap(const char* file)
    {
        // Being listed in the movie is not a use: the use count rises only when a definition shows
        // the bitmap or a preview remembers it.
        auto* pBitmap = new CShapeBitmap(file);
        doc->AddBitmap(pBitmap);
        return pBitmap;
    }

    // Two colours at the ends, positions 0 and 1. The tests pass the new gradient to SetGradient
    // and never delete it themselves.
    static CGradient* TwoBandGradient(COLORREF a, COLORREF b)
    {
        auto* pGradient = new CGradient;
        for (auto [color, position] : {std::pair{a, 0.0}, {b, 1.0}}) {
            auto* pBand = new CGradientBand;
            pBand->m_crColor = color;
            pBand->m_fPosition = position;
            pGradient->AddBand(pBand);
        }
        return pGradient;
    }

    // Transparency is in percent here, as the dialog shows it, whereas a gradient band holds 0 to
    // 255.
    static void AddMarker(CFillPreviewValues& dialog, COLORREF color, float position, int percent)
    {
        auto* pMarker = new CMarker;
        pMarker->m_crColor = color;
        pMarker->m_fPosition = position;
        pMarker->m_nTransparency = percent;
        dialog.m_Markers.Add(pMarker);
    }

    // What the Cancel of a fill preview must give back.
    struct FillState
    {
        // Body colour and transparency are read from the shape, the remaining fields from the
        // drawing that carries the fill. For a plain rectangle both are the same object.
        COLORREF body;
        int transparency;
        BOOL hasGradient;
        // The colour is compared, not the gradient's address, so a restored copy counts as equal.
        // It stays 0 when there is no gradient or it has no bands.
        COLORREF firstBand;
        CShapeBitmap* bitmap;
        float matrix[6];
        // Floats are compared exactly on purpose: Cancel has to put the stored numbers back, not
        // values worked out anew.
        bool operator==(const FillState& o) const
        {
            for (int i = 0; i < 6; ++i)
                if (matrix[i] != o.matrix[i])
                    return false;
            return body == o.body && transparency == o.transparency && hasGradient == o.hasGradient
                   && firstBand == o.firstBand && bitmap == o.bitmap;
        }
    };

    // Pass the instance as pShape and its master as pTarget for a symbol, or the same rectangle
    // twice.
    static FillState StateOf(ShapeByFrame* pShape, ShapeByFrame* pTarget)
    {
        const CGradient* g = pTarget->GetGradient();
        return {pShape->GetBodyColor(),
                pShape->GetBodyTransparency(),
                g != nullptr,
                g && g->GetBandCount() ? g->GetBand(0)->m_crColor : 0,
                pTarget->GetParentShape()->GetShapeBitmap(),
                {pTarget->GetBitmapScaleX(), pTarget->GetBitmapScaleY(), pTarget->GetBitmapSkew0(),
                 pTarget->GetBitmapSkew1(), pTarget->GetBitmapTx(), pTarget->GetBitmapTy()}};
    }

    // Solid, gradient and bitmap previews one after the other, as the user
    // switches the dialog's page.
    void PreviewEveryKind(CFillPreviewValues& dialog)
    {
        // One dialog object serves all three previews, so earlier values stay in it: the 50
        // percent set for the solid page still applies when the bitmap is shown.
        dialog.m_nKind = CFillPreviewValues::kSolid;
        dialog.m_crColor = RGB(1, 2, 3);
        dialog.m_nTransparencyPercent = 50;
        frame->ApplyFillPreview(dialog, nullptr);
        dialog.m_nKind = CFillPreviewValues::kGradient;
        AddMarker(dialog, RGB(255, 0, 0), 0.0f, 0);
        AddMarker(dialog, RGB(0, 0, 255), 1.0f, 100);
        frame->ApplyFillPreview(dialog, nullptr);
        dialog.m_nKind = CFillPreviewValues::kBitmap;
        // The preview finds the bitmap by file name, so a test must have added "other.png" to the
        // movie before it calls this.
        dialog.m_strBitmapFile = "other.png";
        dialog.m_fBitmapScaleX = 3.0f;
        frame->ApplyFillPreview(dialog, nullptr);
    }

    CKeyFrame* frame = nullptr;
};

// Two rounds, one starting from a gradient and one from a bitmap, each with three previews before
// Cancel. What comes back must be the fill before the first preview, not the one before the last.
TEST_F(FillPreviewTest, CancelAfterPreviewsOfEveryKindGivesBackTheFillAsItWas)
{
    CShapeBitmap* pOther = NewBitmap("other.png");
    CShapeBitmap* pOwn = NewBitmap("own.png");
    struct Case
    {
        const char* name;
        bool bBitmapFill;   // else a gradient
    };
    for (const Case& c : {Case{"gradient", false}, Case{"bitmap", true}}) {
        SCOPED_TRACE(c.name);
        NSidedByFrame* pShape = NewRect(20, 30);
        // Transparency, scale and offset get uncommon values here, so that a Cancel which merely
        // reset them to defaults would be noticed.
        pShape->SetBodyTransparency(40);
        if (c.bBitmapFill) {
            pShape->GetParentShape()->SetShapeBitmap(pOwn);
            pShape->SetBitmapScaleX(2.0f);
            pShape->SetBitmapTx(7.0f);
        } else {
            pShape->SetGradient(TwoBandGradient(RGB(9, 9, 9), RGB(8, 8, 8)));
        }
        const FillState before = StateOf(pShape, pShape);

        CFillPreviewValues dialog;
        PreviewEveryKind(dialog);
        // The last preview shows the other bitmap at the dialog's matrix,
        // offset from the shape's top left.
        EXPECT_EQ(pShape->GetParentShape()->GetShapeBitmap(), pOther);
        // A bitmap preview takes the gradient away, which is why the gradient has to be remembered
        // for Cancel.
        EXPECT_EQ(pShape->GetGradient(), nullptr);
        EXPECT_FLOAT_EQ(pShape->GetBitmapScaleX(), 3.0f);
        // The 20 is the rectangle's own x, as the dialog's offset was left alone.
        EXPECT_FLOAT_EQ(pShape->GetBitmapTx(), 20.0f);
        EXPECT_EQ(pShape->GetBodyTransparency(), 128);   // 50 % of 255, rounded

        frame->RestoreFill();
        EXPECT_TRUE(StateOf(pShape, pShape) == before);
        // A second Cancel finds nothing remembered and changes nothing.
        frame->RestoreFill();
        EXPECT_TRUE(StateOf(pShape, pShape) == before);
        // Left selected, this rectangle would take part in the previews of the next round and
        // upset the use counts below.
        pShape->Deselect();
    }
    // Every use of a bitmap is a shape's again: the preview holds none.
    EXPECT_EQ(pOwn->GetUseCount(), 1);
    // pOwn keeps one use, by the rectangle of the second round. pOther was only ever shown by
    // previews, so nothing uses it now.
    EXPECT_EQ(pOther->GetUseCount(), 0);
}

// The use count follows a bitmap through a preview: one use while remembered, although no shape
// shows it, and none once the dialog is confirmed.
TEST_F(FillPreviewTest, ARemovedBitmapStaysInUseUntilThePreviewEnds)
{
    CShapeBitmap* pOwn = NewBitmap("own.png");
    NSidedByFrame* pShape = NewRect(0, 0);
    pShape->GetParentShape()->SetShapeBitmap(pOwn);
    CFillPreviewValues dialog;
    dialog.m_nKind = CFillPreviewValues::kSolid;
    frame->ApplyFillPreview(dialog, nullptr);
    EXPECT_EQ(pShape->GetParentShape()->GetShapeBitmap(), nullptr);
    // The clean-up of unused bitmaps must not take it while Cancel may put
    // it back.
    EXPECT_EQ(pOwn->GetUseCount(), 1);
    // OK: the preview's fill stays and the bitmap is let go.
    frame->EndFillPreview();
    // Only now may the count drop to 0: with the memory gone, no Cancel can ask for the bitmap
    // again.
    EXPECT_EQ(pOwn->GetUseCount(), 0);
    EXPECT_EQ(pShape->GetParentShape()->GetShapeBitmap(), nullptr);
    frame->RestoreFill();   // nothing left to restore
    EXPECT_EQ(pShape->GetParentShape()->GetShapeBitmap(), nullptr);
    EXPECT_EQ(pOwn->GetUseCount(), 0);
}

// Both selected instances lead each preview to the same drawing. The second visit must not take
// the first visit's preview for the original fill, or Cancel would bring back the wrong gradient.
TEST_F(FillPreviewTest, InstancesSharingADrawingRestoreItOnceAndKeepTheirOwnBodyColours)
{
    CNonTextByFrame* pFirst = NewSymbol();
    ASSERT_NE(pFirst, nullptr);
    ShapeByFrame* pMaster = MasterOf(pFirst);
    pMaster->SetGradient(TwoBandGradient(RGB(9, 9, 9), RGB(8, 8, 8)));
    CNonTextByFrame* pSecond = AddInstance(pFirst);
    // A body colour different from the first instance's, so that a restore which mixed the two up
    // would show.
    pSecond->SetBodyColor(RGB(70, 70, 70));
    // The test means something only if both instances really share one drawing.
    ASSERT_EQ(MasterOf(pSecond), pMaster);
    const FillState first = StateOf(pFirst, pMaster);
    const FillState second = StateOf(pSecond, pMaster);

    CFillPreviewValues dialog;
    dialog.m_nKind = CFillPreviewValues::kGradient;
    AddMarker(dialog, RGB(255, 0, 0), 0.0f, 0);
    frame->ApplyFillPreview(dialog, nullptr);
    ASSERT_NE(pMaster->GetGradient(), nullptr);
    EXPECT_EQ(pMaster->GetGradient()->GetBand(0)->m_crColor, RGB(255, 0, 0));
    dialog.m_nKind = CFillPreviewValues::kSolid;
    dialog.m_crColor = RGB(5, 5, 5);
    frame->ApplyFillPreview(dialog, nullptr);
    // A solid preview works in two places: it colours the instance and takes the gradient off the
    // shared drawing.
    EXPECT_EQ(pFirst->GetBodyColor(), RGB(5, 5, 5));
    EXPECT_EQ(pMaster->GetGradient(), nullptr);

    frame->RestoreFill();
    EXPECT_TRUE(StateOf(pFirst, pMaster) == first);
    EXPECT_TRUE(StateOf(pSecond, pMaster) == second);
    // Unlike closing an outline through an instance, these previews change the shared drawing
    // without a question.
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

// A text takes a solid fill but neither a gradient nor a bitmap; the refusal is reported through
// the flag, which the dialog can act on.
TEST_F(FillPreviewTest, GradientAndBitmapAskedOfATextAreReported)
{
    auto* pDef = new CShapeText("t1", "ab", nullptr, 20, 0);
    pDef->AssignNextLevelIn(doc->GetCurrentMovie());
    doc->AddShapeParent(pDef);
    auto* pText = new CTextByFrame(pDef, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
    frame->AddShape(pText);
    pText->Select();
    // The bitmap does exist in the movie, so the refusal below is due to the text and not to an
    // unknown file name.
    NewBitmap("b.png");
    struct Case
    {
        int kind;
        BOOL refused;
    };
    for (const Case& c : {Case{CFillPreviewValues::kSolid, 0}, Case{CFillPreviewValues::kGradient, 1},
                          Case{CFillPreviewValues::kBitmap, 1}}) {
        SCOPED_TRACE(c.kind);
        CFillPreviewValues dialog;
        dialog.m_nKind = c.kind;
        dialog.m_strBitmapFile = "b.png";
        BOOL refused = 0;
        frame->ApplyFillPreview(dialog, &refused);
        EXPECT_EQ(refused, c.refused);
        // Ends the round's preview, so that the next kind starts from the original fill.
        frame->RestoreFill();
    }
}

// Two previews run before the Cancel, green and then blue. Restoring must give the colour noted
// before the first, not the green in between.
TEST_F(FillPreviewTest, BorderPreviewOfAnInstanceChangesTheDrawingAndCancelPutsItBack)
{
    CNonTextByFrame* pInstance = NewSymbol();
    ASSERT_NE(pInstance, nullptr);
    ShapeByFrame* pMaster = MasterOf(pInstance);
    const COLORREF color = pMaster->GetBorderColor();
    const int transparency = pMaster->GetBorderTransparency();
    QxBorderPreviewValues dialog;
    dialog.crColor = RGB(0, 200, 0);
    dialog.nTransparencyPercent = 20;
    frame->ApplyBorderPreview(dialog);
    dialog.crColor = RGB(0, 0, 200);
    frame->ApplyBorderPreview(dialog);
    EXPECT_EQ(pMaster->GetBorderColor(), RGB(0, 0, 200));
    // The dialog's 20 percent becomes 20 * 255 / 100 = 51 on the scale of 0 to 255.
    EXPECT_EQ(pMaster->GetBorderTransparency(), 51);
    frame->RestoreBorder();
    EXPECT_EQ(pMaster->GetBorderColor(), color);
    EXPECT_EQ(pMaster->GetBorderTransparency(), transparency);
}

// The dialog gives distances without a sign, and the direction supplies the signs. Distances 5 and
// 7 give (5, 7) for 0, (-5, 7) for 1, (-5, -7) for 2, (5, -7) for 3 and no offset for 4.
TEST_F(FillPreviewTest, ShadowDirectionsGiveTheOffsetsAndCancelPutsTheShadowBack)
{
    NSidedByFrame* pShape = NewRect(0, 0);
    CShapeParent* pDef = pShape->GetParentShape();
    // The shadow to be put back: on, offset 2 and 3, its own colour, transparency 10. Each value
    // differs from what the previews set.
    pShape->SetDropShadow(1, 2, 3, RGB(1, 1, 1), 10);
    struct Case
    {
        int direction;
        int x, y;
    };
    QxShadowPreviewValues dialog;
    dialog.nDistanceX = 5;
    dialog.nDistanceY = 7;
    dialog.crColor = RGB(40, 40, 40);
    dialog.nTransparencyPercent = 100;
    for (const Case& c : {Case{0, 5, 7}, Case{1, -5, 7}, Case{2, -5, -7}, Case{3, 5, -7}, Case{4, 0, 0}}) {
        SCOPED_TRACE(c.direction);
        dialog.nDirection = c.direction;
        frame->ApplyShadowPreview(dialog);
        EXPECT_TRUE(pDef->HasShadow());
        EXPECT_EQ(pDef->GetShadowX(), c.x);
        EXPECT_EQ(pDef->GetShadowY(), c.y);
        EXPECT_EQ(pDef->GetShadowColor(), RGB(40, 40, 40));
        EXPECT_EQ(pDef->GetShadowTransparency(), 255);
    }
    // One Cancel after five previews has to return to the shadow set at the top.
    frame->RestoreShadow();
    EXPECT_TRUE(pDef->HasShadow());
    EXPECT_EQ(pDef->GetShadowX(), 2);
    EXPECT_EQ(pDef->GetShadowY(), 3);
    EXPECT_EQ(pDef->GetShadowColor(), RGB(1, 1, 1));
    EXPECT_EQ(pDef->GetShadowTransparency(), 10);
}

TEST_F(FillPreviewTest, ColourPickerTakesTheBodyColourOrTheCanvasPixelOfTheTopmostShape)
{
    // The rectangles overlap from x 50 to 100, so the point (60, 10) lies in both, and pHigh,
    // added later, is on top. The point (10, 10) lies in pLow alone.
    NSidedByFrame* pLow = NewRect(0, 0, RGB(1, 1, 1));
    NSidedByFrame* pHigh = NewRect(50, 0, RGB(2, 2, 2));
    pHigh->SetBodyTransparency(30);
    pLow->Deselect();   // picking asks for editable shapes only
    pHigh->Deselect();
    CDibSurface canvas;
    ASSERT_TRUE(canvas.Create(200, 100));
    // A colour that neither rectangle has, so the result tells whether it came from the shape or
    // from the canvas.
    canvas.SetPixel(60, 10, RGB(90, 80, 70));
    // Counts the repaints of the sample, which a successful pick has to cause and a miss must not.
    struct Recorder : CColourPickControl
    {
        int repaints = 0;
        void RepaintSample() override { ++repaints; }
    } control;

    EXPECT_TRUE(frame->PickColourAt(CPoint(60, 10), control, &canvas));
    EXPECT_EQ(control.m_crColor, RGB(2, 2, 2));
    EXPECT_EQ(control.m_nTransparency, 30);
    EXPECT_TRUE(frame->PickColourAt(CPoint(10, 10), control, &canvas));
    EXPECT_EQ(control.m_crColor, RGB(1, 1, 1));
    // Outside both rectangles, which end at x 150 and y 50: the pick fails and leaves the control
    // untouched.
    EXPECT_FALSE(frame->PickColourAt(CPoint(180, 80), control, &canvas));
    // Two hits and one miss so far, hence two repaints.
    EXPECT_EQ(control.repaints, 2);

    // A bitmap fill gives the pixel that the canvas shows there.
    pHigh->GetParentShape()->SetShapeBitmap(NewBitmap("p.png"));
    EXPECT_TRUE(frame->PickColourAt(CPoint(60, 10), control, &canvas));
    EXPECT_EQ(control.m_crColor, RGB(90, 80, 70));
    // A colour taken from the canvas is reported as opaque, although the shape's body transparency
    // is still 30.
    EXPECT_EQ(control.m_nTransparency, 0);
}

// The bands replace the dialog's markers, the first becomes the current one, and its colour is
// shown in the control and the text fields.
TEST_F(FillPreviewTest, GradientPickerFillsTheDialogFromTheShapesGradient)
{
    NSidedByFrame* pPlain = NewRect(0, 0);
    NSidedByFrame* pShape = NewRect(200, 0);
    CGradient* pGradient = TwoBandGradient(RGB(51, 102, 153), RGB(0, 0, 0));
    pGradient->GetBand(0)->m_nTransparency = 128;   // 50 %
    pGradient->SetLinear(0);
    pGradient->m_fScaleX = 2.0f;
    pShape->SetGradient(pGradient);
    CColourPickControl control;
    CFillPreviewValues dialog;
    dialog.m_pColourControl = &control;
    // A marker that is there beforehand shows both results: it survives the pick on the plain
    // rectangle and is gone after the pick on the gradient.
    AddMarker(dialog, RGB(1, 1, 1), 0.5f, 0);

    // A shape without a gradient answers yet leaves the dialog alone.
    EXPECT_TRUE(pPlain->PickGradientAt(CPoint(10, 10), dialog));
    EXPECT_EQ(dialog.m_Markers.GetSize(), 1);

    // The point lies in the second rectangle only, which starts at x 200.
    EXPECT_TRUE(frame->PickGradientAt(CPoint(210, 10), dialog));
    EXPECT_FALSE(dialog.m_bLinear);
    EXPECT_FLOAT_EQ(dialog.m_Matrix[0], 2.0f);
    ASSERT_EQ(dialog.m_Markers.GetSize(), 2);
    EXPECT_EQ(dialog.m_nCurrentMarker, 0);
    EXPECT_EQ(dialog.m_Markers.GetAt(1)->m_fPosition, 1.0f);
    EXPECT_EQ(control.m_crColor, RGB(51, 102, 153));
    // The control receives the raw 128, while the text field below gets percent: 128 * 100 / 255
    // is about 50.
    EXPECT_EQ(control.m_nTransparency, 128);
    EXPECT_EQ(dialog.m_strRed, CString("51"));
    EXPECT_EQ(dialog.m_strGreen, CString("102"));
    EXPECT_EQ(dialog.m_strBlue, CString("153"));
    EXPECT_EQ(dialog.m_strTransparency, CString("50"));
}

TEST_F(FillPreviewTest, ColourTableHoldsEachFoundColourOnceAndAtMostTwelve)
{
    // 14 shapes in 13 colours, two of them alike; one colour differs only
    // in transparency.
    for (int i = 0; i < 13; ++i)
        NewRect(0, 0, RGB(i, 0, 0));
    NewRect(0, 0, RGB(1, 0, 0));
    // Shape 2 keeps its colour and changes only its transparency. The table goes by the pair of
    // both, so its entry must carry the 9.
    frame->GetShape(2)->SetBodyTransparency(9);
    frame->CollectColourTable();
    const QxColourTable& table = doc->m_ColourTable;
    int used = 0;
    // Compares each entry with those before it, so that a pair listed twice would be caught
    // wherever it stands.
    for (int i = 0; i < QxColourTable::kSize; ++i) {
        used += table.entries[i].bUsed;
        for (int k = 0; k < i; ++k)
            EXPECT_FALSE(table.entries[k].crFound == table.entries[i].crFound
                         && table.entries[k].nFoundTransparency == table.entries[i].nFoundTransparency);
    }
    // The 14 shapes show 13 different pairs, because the last one repeats shape 1. With 12 places
    // the pair of shape 12 finds no room.
    EXPECT_EQ(used, 12);
    // Entries follow the order of the shapes, so entry 2 belongs to shape 2. The set colour starts
    // out equal to the found one.
    EXPECT_EQ(table.entries[2].crFound, RGB(2, 0, 0));
    EXPECT_EQ(table.entries[2].nFoundTransparency, 9);
    EXPECT_EQ(table.entries[2].crSet, RGB(2, 0, 0));

    // The found pair of entry 1 is replaced on the shapes that show it.
    frame->VisitShapes([](ShapeByFrame* p) { p->ReplaceFoundColour(1, RGB(0, 0, 99), 4); });
    // Shapes 1 and 13 had the same found pair and change together; shape 3 belongs to another
    // entry and stays.
    EXPECT_EQ(frame->GetShape(1)->GetBodyColor(), RGB(0, 0, 99));
    EXPECT_EQ(frame->GetShape(13)->GetBodyColor(), RGB(0, 0, 99));
    EXPECT_EQ(frame->GetShape(13)->GetBodyTransparency(), 4);
    EXPECT_EQ(frame->GetShape(3)->GetBodyColor(), RGB(3, 0, 0));
    // The set pair: entry 3's, compared with the body colours as they are.
    doc->m_ColourTable.entries[3].crSet = RGB(0, 0, 99);
    // Entry 3 now describes the colour that shapes 1 and 13 have just received. Replacing by the
    // set pair therefore changes them and not shape 3, from which the entry was first made.
    doc->m_ColourTable.entries[3].nSetTransparency = 4;
    frame->VisitShapes([](ShapeByFrame* p) { p->ReplaceSetColour(3, RGB(7, 7, 7), 0); });
    EXPECT_EQ(frame->GetShape(1)->GetBodyColor(), RGB(7, 7, 7));
    EXPECT_EQ(frame->GetShape(3)->GetBodyColor(), RGB(3, 0, 0));
}

// Each channel becomes 255 minus itself: 51, 102, 153 turn into 204, 153, 102.
TEST_F(FillPreviewTest, InvertingTheBodyColourOfTheSelectionOnly)
{
    NSidedByFrame* pSelected = NewRect(0, 0, RGB(51, 102, 153));
    NSidedByFrame* pOther = NewRect(0, 0, RGB(51, 102, 153));
    pOther->Deselect();
    frame->VisitShapes([](ShapeByFrame* p) { p->InvertBodyColour(); });
    EXPECT_EQ(pSelected->GetBodyColor(), RGB(204, 153, 102));
    EXPECT_EQ(pOther->GetBodyColor(), RGB(51, 102, 153));
}

// A shadow, a transition or a CSS effect raises the flag. A textillate effect is removed just the
// same but not reported.
TEST_F(FillPreviewTest, RemovingAllEffectsReportsTheCountedOnes)
{
    struct Case
    {
        const char* name;
        void (*add)(CShapeParent&);
        BOOL had;
    };
    const Case cases[] = {
        {"nothing", [](CShapeParent&) {}, 0},
        {"shadow", [](CShapeParent& d) { d.SetShadow(1); }, 1},
        {"transition", [](CShapeParent& d) { d.AddTransition(new CFadeIn); }, 1},
        {"css", [](CShapeParent& d) { d.AddCssEffect(new CFadeIn); }, 1},
        {"textillate only", [](CShapeParent& d) { d.AddTextillateEffect(new CFadeIn); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NSidedByFrame* pShape = NewRect(0, 0);
        CShapeParent& def = *pShape->GetParentShape();
        c.add(def);
        // Set in each case, even in "nothing" where the flag must stay 0: being a mask is cleared
        // without counting as an effect.
        def.SetIsMask(1);
        BOOL had = 0;
        // Rectangles of earlier rounds are still in the frame and visited again. They have no
        // effects left, so they do not raise the flag.
        frame->VisitShapes([&](ShapeByFrame* p) { p->RemoveAllEffects(&had); });
        EXPECT_EQ(had, c.had);
        EXPECT_FALSE(def.HasShadow());
        EXPECT_FALSE(def.IsMask());
        EXPECT_EQ(def.GetTransitionCount() + def.GetCssEffectCount() + def.GetTextillateEffectCount(), 0);
        pShape->Deselect();
    }
}

TEST_F(FillPreviewTest, AGroupPreviewsAndRestoresItsMembers)
{
    NSidedByFrame* pA = NewRect(0, 0, RGB(1, 1, 1));
    NSidedByFrame* pB = NewRect(0, 0, RGB(2, 2, 2));
    // Both leave the frame before they are grouped, so the preview reaches them through the group
    // and not a second time directly.
    frame->RemoveShape(pA);
    frame->RemoveShape(pB);
    frame->AddShape(qxtest::NewGroupOf(*doc, {pA, pB}));
    pB->Deselect();
    // The kind is left at its default, and the expected result is that of a solid fill.
    CFillPreviewValues dialog;
    dialog.m_crColor = RGB(9, 9, 9);
    frame->ApplyFillPreview(dialog, nullptr);
    EXPECT_EQ(pA->GetBodyColor(), RGB(9, 9, 9));
    // pB is deselected and keeps its colour: the preview goes by the selection of each member.
    EXPECT_EQ(pB->GetBodyColor(), RGB(2, 2, 2));
    frame->RestoreFill();
    EXPECT_EQ(pA->GetBodyColor(), RGB(1, 1, 1));
}

} // namespace
