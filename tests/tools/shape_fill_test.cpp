// "Shape Fill" (Objects > Color/Image Fill..., key F) as the author uses it:
// opened and closed by its key and the palette's button, the colour typed
// into its fields and its hex field, gradients of two to eight stops,
// previews that Cancel takes back, the fill applied to the selection as one
// undoable edit (text takes no gradient), the numeric placement of a
// gradient, the samples, and the image page with its outside editor.
#include "app/ToolPalette.h"
#include "app/OutsideEditor.h"
#include "app/ZivApp.h"
#include "common/ControlPaint.h"
#include "import/ShapeBitmap.h"
#include "model/FillPreview.h"
#include "model/Gradient.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "panels/BorderStyleDlg.h"
#include "panels/BorderThickDlg.h"
#include "panels/ColorWindowDlgs.h"
#include "panels/FillBitmapPage.h"
#include "panels/FillBodyDlg.h"
#include "panels/FillColorPage.h"
#include "panels/FillTransformDlgs.h"
#include "panels/GradientPage.h"
#include "model/GradientSample.h"
#include "model/SolidSample.h"
#include "panels/GradientSlider.h"
#include "platform/CmdTarget.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/ImageDifference.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ToolButtons.h"
#include "swf/swf_test_support.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "tools/ToolWindow.h"
#include "tools/TranslateFillDlg.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using qxtest::Pump;

constexpr UINT kFillSelected = 113, kUndo = 57643;

class ShapeFillTest : public qxtest::ToolWindowTest
{
protected:
    // Whether the canvas popup (a right click on the empty canvas) offers
    // the command enabled.
    bool OfferedOnCanvas(UINT nID)
    {
        const QPoint at = At(400, 300);
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
            [&] {
                QContextMenuEvent e(QContextMenuEvent::Mouse, at, m_pView->GetWidget()->mapToGlobal(at));
                QCoreApplication::sendEvent(m_pView->GetWidget(), &e);
            },
            0);
        for (size_t i = 0; i < offered.entries.size(); ++i)
            if (offered.entries[i].first == nID)
                return offered.enabled[i];
        for (size_t i = 0; i < offered.subEntries.size(); ++i)
            if (offered.subEntries[i].first == nID)
                return offered.subEnabled[i];
        ADD_FAILURE() << "the canvas popup offers no " << nID;
        return false;
    }
    CFillBodyDlg* Dialog() const { return dynamic_cast<CFillBodyDlg*>(m_pFrame->m_pFillDlg); }
    // A rectangle of its own definition in the current key frame, selected.
    ShapeByFrame* AddRect(int x, COLORREF crBody, int nTransparency = 0, int w = 40, int h = 30)
    {
        auto* pDef = new NSidedShape("r", 1);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, crBody, 1, RGB(0, 0, 0), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {w, 0}, {w, h}, {0, h}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(static_cast<float>(x));
        pShape->SetYTranslate(20.0f);
        pShape->SetBodyTransparency(nTransparency);
        EXPECT_TRUE(m_w->Current()->AddShape(pShape));
        pShape->Select();
        m_pFrame->UpdateSelectionState();
        return pShape;
    }
    // A text of two glyphs, selected.
    ShapeByFrame* AddText(int x)
    {
        auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
        pFont->SetLineHeight(60);
        m_pDoc->AddFont(pFont);
        auto* pParent = new CGlyphParent("g");
        m_pDoc->AddTextParent(pParent);
        auto* pGlyph = new CCharGlyph(pParent, 'A', 0, 0, 0, 1);
        for (auto [vx, vy] : {std::pair{0, -30}, {20, -30}, {20, 0}, {0, 0}})
            pGlyph->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pGlyph->SetAdvance(25);
        pFont->AddGlyph(pGlyph);
        auto* pText = new CShapeText("t", "A", pFont, 51, 0);
        m_pDoc->AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(0, 0, 200), 0, 0, 1);
        pShape->SetXTranslate(static_cast<float>(x));
        pShape->SetYTranslate(80.0f);
        EXPECT_TRUE(m_w->Current()->AddShape(pShape));
        pShape->Select();
        m_pFrame->UpdateSelectionState();
        return pShape;
    }
    CFillBodyDlg* Open()
    {
        EXPECT_TRUE(m_w->ChooseMenu(kFillSelected));
        Pump();
        return Dialog();
    }
    static void Click(CWnd* pWnd, UINT nID)
    {
        CWnd* pItem = pWnd->GetDlgItem(static_cast<int>(nID));
        ASSERT_NE(nullptr, pItem);
        qobject_cast<QAbstractButton*>(pItem->GetWidget())->click();
        Pump();
    }
    static CString Text(CWnd* pWnd, UINT nID)
    {
        CString text;
        pWnd->GetDlgItemText(static_cast<int>(nID), text);
        return text;
    }
    static void Type(CWnd* pWnd, UINT nID, const char* text)
    {
        pWnd->SetDlgItemText(static_cast<int>(nID), text);
        Pump();
    }
    CString LastEditLabel() const
    {
        CModifiedFrame* pMod = m_w->Current()->GetCurrentMod();
        return pMod ? pMod->m_strLabel : CString();
    }
    int EditCount() const { return m_w->Current()->GetModCount(); }
    // The dialog opened on its gradient page, radial (null: no dialog).
    CGradientPage* OpenRadialPage(CFillBodyDlg*& pDlg)
    {
        pDlg = Open();
        if (!pDlg)
            return nullptr;
        Click(pDlg, CFillBodyDlg::IDC_GRADIENT);
        CGradientPage* pPage = pDlg->GetGradientPage();
        Click(pPage, CGradientPage::IDC_RADIAL);
        return pPage;
    }
    // A new stop put on the slider's channel at num / den of its width, and
    // chosen.
    static void AddStop(CGradientPage* pPage, int num, int den)
    {
        CRect channel;
        pPage->GetSlider().GetChannelRect(&channel);
        Click(pPage, CGradientPage::IDC_ADD_STOP);
        const CPoint at(channel.left + num * channel.Width() / den, channel.CenterPoint().y);
        pPage->GetSlider().OnLButtonDown(MK_LBUTTON, at);
        pPage->GetSlider().OnLButtonUp(0, at);
    }
    // A radial gradient of five stops made on the gradient page and applied
    // to the selection.
    void FillWithFiveStops()
    {
        CFillBodyDlg* pDlg = nullptr;
        CGradientPage* pPage = OpenRadialPage(pDlg);
        ASSERT_NE(nullptr, pPage);
        const char* reds[] = {"200", "100", "50"};
        for (int i = 0; i < 3; ++i) {
            AddStop(pPage, i + 1, 4);
            Type(pPage, CFillPage::IDC_RED, reds[i]);
            Type(pPage, CFillPage::IDC_GREEN, "30");
        }
        ASSERT_EQ(5, pDlg->GetMarkerCount());
        Click(pDlg, IDOK);
    }
};

TEST_F(ShapeFillTest, KeyFOpensAndClosesTheDialogAndThePaletteButtonOpensIt)
{
    AddRect(20, RGB(10, 20, 30));
    m_w->PressKey(Qt::Key_F, Qt::NoModifier, "f");
    Pump();
    ASSERT_NE(nullptr, Dialog());
    EXPECT_EQ("Shape Fill", Dialog()->GetWidget()->windowTitle().toStdString());
    EXPECT_EQ(CFillBodyDlg::kPageSolid, Dialog()->GetPageId());
    // One colour window at a time: Line Color waits.
    EXPECT_FALSE(QxIsCommandEnabled(m_pFrame, 114));
    // The gradient page has a white-to-black gradient ready.
    ASSERT_EQ(2, Dialog()->GetMarkerCount());
    EXPECT_EQ(RGB(255, 255, 255), Dialog()->GetMarker(0)->m_crColor);
    EXPECT_EQ(0.0f, Dialog()->GetMarker(0)->m_fPosition);
    EXPECT_EQ(RGB(0, 0, 0), Dialog()->GetMarker(1)->m_crColor);
    EXPECT_EQ(1.0f, Dialog()->GetMarker(1)->m_fPosition);
    m_w->PressKey(Qt::Key_F, Qt::NoModifier, "f");
    Pump();
    EXPECT_EQ(nullptr, Dialog());
    EXPECT_FALSE(m_pFrame->m_bFillDlgOpen);
    EXPECT_TRUE(QxIsCommandEnabled(m_pFrame, 114));

    // The Basic palette's Fill button.
    m_w.reset();
    m_w = std::make_unique<qxtest::ToolWindow>(QX_SKILL_BASIC);
    m_pDoc = m_w->Doc();
    m_pFrame = m_w->Frame();
    m_pView = m_w->View();
    AddRect(20, RGB(10, 20, 30));
    CToolsDlgBase* pPalette = qxtest::OpenSkillPalette(m_pFrame);
    ASSERT_NE(nullptr, pPalette);
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    qxtest::ClickToolButton(pPalette->GetDlgItem(1511));
    Pump();
    EXPECT_NE(nullptr, Dialog());
}

// Enter presses Apply, the default button, from a colour field of its page
// or a choice of its own, instead of playing the movie as the main
// window's Enter does; Escape closes it and leaves the shape as it was.
TEST_F(ShapeFillTest, EnterAppliesAndEscapeCancelsFromAnyControl)
{
    struct Case
    {
        const char* name;
        int nKey;
        bool bApplied;
        UINT nFocusPage, nFocusOwn;   // a field of the colour page, or a control of the dialog
    };
    const Case cases[] = {
        {"Enter in the red field", Qt::Key_Return, true, CFillPage::IDC_RED, 0},
        {"keypad Enter in the green field", Qt::Key_Enter, true, CFillPage::IDC_GREEN, 0},
        {"Enter on the Solid color choice", Qt::Key_Return, true, 0, CFillBodyDlg::IDC_SOLID},
        {"Escape in the red field", Qt::Key_Escape, false, CFillPage::IDC_RED, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_w->Current()->UnselectShapes(FALSE);
        AddRect(20, RGB(10, 20, 30));
        CFillBodyDlg* pDlg = Open();
        ASSERT_NE(nullptr, pDlg);
        Type(pDlg->GetColorPage(), CFillPage::IDC_RED, "200");
        CWnd* pFocus = c.nFocusPage ? pDlg->GetColorPage()->GetDlgItem(static_cast<int>(c.nFocusPage))
                                    : pDlg->GetDlgItem(static_cast<int>(c.nFocusOwn));
        ASSERT_NE(nullptr, pFocus);
        pFocus->GetWidget()->setFocus();
        const Qt::KeyboardModifiers modifiers = c.nKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        qxtest::PressKeyOn(pFocus->GetWidget(), c.nKey, modifiers);
        Pump();
        EXPECT_EQ(nullptr, Dialog());
        EXPECT_EQ(c.bApplied ? RGB(200, 20, 30) : RGB(10, 20, 30),
                  m_w->Current()->GetTopSelectedShape()->GetBodyColor());
        if (Dialog())
            Click(Dialog(), CFillBodyDlg::IDC_CANCEL);
    }
}

TEST_F(ShapeFillTest, TransparencyShowsAsPercentAndComesBackExactlyWhenNotEdited)
{
    struct Case
    {
        int nStored;
        const char* pszShown;
        int nApplied;
    };
    // 128 shows 50 % and comes back 128; 1 shows 0 % but stays 1; 255 is 100 %.
    for (const Case& c : {Case{128, "50", 128}, Case{1, "0", 1}, Case{255, "100", 255}}) {
        SCOPED_TRACE(c.nStored);
        m_pDoc->ResetFrames();
        ShapeByFrame* pShape = AddRect(20, RGB(10, 20, 30), c.nStored);
        CFillBodyDlg* pDlg = Open();
        ASSERT_NE(nullptr, pDlg);
        EXPECT_STREQ(c.pszShown, Text(pDlg->GetColorPage(), CFillPage::IDC_TRANSPARENCY));
        EXPECT_EQ(c.nApplied, pDlg->GetTransparency());
        Click(pDlg, IDOK);
        EXPECT_EQ(nullptr, Dialog());
        EXPECT_EQ(c.nApplied, m_w->Current()->GetTopSelectedShape()->GetBodyTransparency());
        (void)pShape;
    }
}

TEST_F(ShapeFillTest, TheHexFieldTakesSixDigitsAndRefusesOtherText)
{
    AddRect(20, RGB(1, 2, 3));
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    CFillColorPage* pPage = pDlg->GetColorPage();
    EXPECT_STREQ("#010203", Text(pPage, CFillColorPage::IDC_HEX));
    for (auto [nID, pszTip] : {std::pair{CFillColorPage::IDC_HEX, "HTML Hex Color"},
                               {CFillPage::IDC_RED, "Red (0 - 255)"},
                               {CFillPage::IDC_TRANSPARENCY, "Transparency (0 - 100 %)"}}) {
        auto* pEdit = dynamic_cast<CEdit*>(pPage->GetDlgItem(static_cast<int>(nID)));
        ASSERT_NE(nullptr, pEdit) << nID;
        EXPECT_STREQ(pszTip, pEdit->GetTip()) << nID;
    }

    qxtest::Messages().Clear();
    Type(pPage, CFillColorPage::IDC_HEX, "#0a0B0c");
    EXPECT_STREQ("10", Text(pPage, CFillPage::IDC_RED));
    EXPECT_STREQ("11", Text(pPage, CFillPage::IDC_GREEN));
    EXPECT_STREQ("12", Text(pPage, CFillPage::IDC_BLUE));
    EXPECT_EQ(RGB(10, 11, 12), pDlg->GetColor());
    EXPECT_STREQ("#0A0B0C", Text(pPage, CFillColorPage::IDC_HEX));
    EXPECT_EQ(0u, qxtest::Messages().Count());

    const struct
    {
        const char* pszTyped;
        const char* pszMessage;
    } refused[] = {{"#12345", nullptr},
                   {"#12345G", "The hex color contains an invalid character."},
                   {"x123456", "Start with #"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.pszTyped);
        qxtest::Messages().Clear();
        Type(pPage, CFillColorPage::IDC_HEX, c.pszTyped);
        EXPECT_EQ(RGB(10, 11, 12), pDlg->GetColor());
        if (c.pszMessage)
            EXPECT_STREQ(c.pszMessage, qxtest::Messages().Last());
        else
            EXPECT_EQ(0u, qxtest::Messages().Count());
    }
    // A red above 255 is corrected and the hex field follows.
    Type(pPage, CFillPage::IDC_RED, "300");
    EXPECT_STREQ("255", Text(pPage, CFillPage::IDC_RED));
    EXPECT_STREQ("#FF0B0C", Text(pPage, CFillColorPage::IDC_HEX));
}

TEST_F(ShapeFillTest, CancelPutsBackWhatPreviewsShowedAndMarksNothingModified)
{
    ShapeByFrame* pShape = AddRect(20, RGB(10, 20, 30), 40);
    m_pDoc->SetModifiedFlag(FALSE);
    const std::string before = m_w->FrameRecords();
    const int nEdits = EditCount();
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    for (const char* red : {"200", "90"}) {
        Type(pDlg->GetColorPage(), CFillPage::IDC_RED, red);
        Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
    }
    EXPECT_EQ(RGB(90, 20, 30), pShape->GetBodyColor());
    Click(pDlg, CFillBodyDlg::IDC_CANCEL);
    EXPECT_EQ(nullptr, Dialog());
    EXPECT_EQ(RGB(10, 20, 30), m_w->Current()->GetTopSelectedShape()->GetBodyColor());
    EXPECT_EQ(before, m_w->FrameRecords());
    EXPECT_EQ(nEdits, EditCount());
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(ShapeFillTest, AGradientFillsTheShapesNotTheTextInOneUndoableEdit)
{
    AddRect(20, RGB(10, 10, 10));
    AddRect(100, RGB(20, 20, 20));
    AddText(200);
    m_pDoc->SetModifiedFlag(FALSE);
    const std::string before = m_w->FrameRecords();
    const int nEdits = EditCount();
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Click(pDlg, CFillBodyDlg::IDC_GRADIENT);
    EXPECT_EQ(CFillBodyDlg::kPageGradient, pDlg->GetPageId());
    Click(pDlg->GetGradientPage(), CGradientPage::IDC_RADIAL);
    // The preview says so too, at more length.
    qxtest::Messages().Clear();
    Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
    EXPECT_STREQ("Unfortunately, text cannot be filled with gradient color or a bitmap. Convert text to a shape "
                 "with points using Transforms > Break Apart Text > Convert Text to a Shape with Points.",
                 qxtest::Messages().Last());
    EXPECT_EQ(nEdits, EditCount());
    qxtest::Messages().Clear();
    Click(pDlg, IDOK);

    EXPECT_STREQ("Unfortunately, text cannot be filled with gradient color or an image.",
                 qxtest::Messages().Last());
    int nFilled = 0;
    for (int i = 0; i < m_w->Current()->GetShapeCount(); ++i) {
        const ShapeByFrame* pShape = m_w->Current()->GetShape(i);
        if (pShape->IsText()) {
            EXPECT_EQ(nullptr, pShape->GetGradient());
            continue;
        }
        const CGradient* pGradient = pShape->GetGradient();
        ASSERT_NE(nullptr, pGradient);
        EXPECT_FALSE(pGradient->IsLinear());
        EXPECT_EQ(2, pGradient->GetBandCount());
        ++nFilled;
    }
    EXPECT_EQ(2, nFilled);
    EXPECT_EQ(nEdits + 1, EditCount());
    EXPECT_EQ(CString("Gradient fill"), LastEditLabel());
    EXPECT_TRUE(m_pDoc->IsModified());
    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    EXPECT_EQ(before, m_w->FrameRecords());
}

// A preview places at once only the fills of the key frame shown; the other
// key frames' shapes of the changed definitions are placed when the dialog
// ends, or first when a save writes them. Each ending leaves the movie, its
// file and its undo as a preview that placed every key frame at once did.
TEST_F(ShapeFillTest, APreviewEndsAsIfItPlacedTheFillsOfEveryKeyFrameAtOnce)
{
    enum Ending { kCancel, kApplyAndUndo, kSaveAndCancel };
    struct Result
    {
        std::string records, undone, saved;
    };
    const auto run = [&](Ending ending, bool bPlaceAtOnce) {
        m_w.reset();
        m_w = std::make_unique<qxtest::ToolWindow>();
        m_pDoc = m_w->Doc();
        m_pFrame = m_w->Frame();
        m_pView = m_w->View();
        m_w->MakeFrames(3);
        // A rectangle in every key frame, further right in each: its fill
        // placed far from its top left, where a preview's placing moves it.
        auto* pDef = new NSidedShape("r", 1);
        m_pDoc->AddShapeParent(pDef);
        for (int k = 0; k < 3; ++k) {
            auto* pShape = new NSidedByFrame(pDef, RGB(10, 20, 30), 1, RGB(0, 0, 0), 1);
            for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 30}})
                pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
            pShape->SetXTranslate(50.0f + 20.0f * static_cast<float>(k));
            pShape->SetYTranslate(40.0f);
            pShape->SetBitmapScaleX(2.0f);
            pShape->SetBitmapTx(-7.0f);
            EXPECT_TRUE(m_pDoc->GetKeyFrame(k)->AddShape(pShape));
            if (k == 0)
                pShape->Select();
        }
        m_pFrame->UpdateSelectionState();
        Result result;
        CFillBodyDlg* pDlg = nullptr;
        CGradientPage* pPage = OpenRadialPage(pDlg);
        if (!pPage) {
            ADD_FAILURE() << "no gradient page";
            return result;
        }
        Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
        if (bPlaceAtOnce)
            QxPlaceWaitingFills();
        Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
        switch (ending) {
        case kCancel:
            Click(pDlg, CFillBodyDlg::IDC_CANCEL);
            break;
        case kApplyAndUndo:
            Click(pDlg, IDOK);
            break;
        case kSaveAndCancel:
            result.saved = m_w->SavedBytes();
            EXPECT_FALSE(result.saved.empty());
            Click(pDlg, CFillBodyDlg::IDC_CANCEL);
            break;
        }
        EXPECT_EQ(nullptr, Dialog());
        result.records = m_w->FrameRecords();
        if (ending == kApplyAndUndo) {
            EXPECT_TRUE(m_w->ChooseMenu(kUndo));
            result.undone = m_w->FrameRecords();
        }
        return result;
    };
    for (Ending ending : {kCancel, kApplyAndUndo, kSaveAndCancel}) {
        SCOPED_TRACE(static_cast<int>(ending));
        const Result atOnce = run(ending, true);
        const Result waited = run(ending, false);
        EXPECT_EQ(atOnce.records, waited.records);
        EXPECT_EQ(atOnce.undone, waited.undone);
        EXPECT_EQ(atOnce.saved.size(), waited.saved.size());
        EXPECT_TRUE(atOnce.saved == waited.saved) << "the saved files differ";
    }
}

// A preview gives every selected shape the same gradient, and the shapes
// share its tables: a stop edited between two previews must show in every
// shape, each painted as a gradient of its own bands, made afresh, paints.
TEST_F(ShapeFillTest, AStopEditedBetweenTwoPreviewsShowsInEveryShape)
{
    AddRect(10, RGB(10, 10, 10), 0, 70, 60);
    AddRect(100, RGB(20, 20, 20), 0, 70, 60);
    CKeyFrame* pFrame = m_w->Current();
    // The frame as painted, and as painted with every gradient made afresh
    // from its bands (nothing of it built before).
    const auto paint = [&] {
        CDibSurface surface;
        CMask mask;
        pFrame->Paint(&surface, &mask, CRect(0, 0, 200, 100), nullptr, CPoint(0, 0), 1.0f);
        const DWORD* p = surface.GetBits();
        return std::vector<DWORD>(p, p + static_cast<size_t>(surface.GetWidth()) * surface.GetHeight());
    };
    const auto paintAfresh = [&] {
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (const CGradient* pGradient = pShape->GetGradient())
                pShape->SetGradient(pGradient->Clone());
        }
        return paint();
    };
    CFillBodyDlg* pDlg = nullptr;
    CGradientPage* pPage = OpenRadialPage(pDlg);
    ASSERT_NE(nullptr, pPage);
    AddStop(pPage, 1, 2);
    Type(pPage, CFillPage::IDC_RED, "250");
    Type(pPage, CFillPage::IDC_GREEN, "0");
    Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
    const std::vector<DWORD> first = paint();
    EXPECT_EQ(first, paintAfresh());

    Type(pPage, CFillPage::IDC_RED, "0");
    Type(pPage, CFillPage::IDC_GREEN, "250");
    Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
    const std::vector<DWORD> second = paint();
    EXPECT_NE(first, second) << "the edited stop shows";
    EXPECT_EQ(second, paintAfresh());
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        const CGradient* pGradient = pFrame->GetShape(i)->GetGradient();
        ASSERT_NE(nullptr, pGradient);
        ASSERT_EQ(3, pGradient->GetBandCount());
        EXPECT_EQ(0, GetRValue(pGradient->GetBand(1)->m_crColor));
        EXPECT_EQ(250, GetGValue(pGradient->GetBand(1)->m_crColor));
    }
    Click(pDlg, CFillBodyDlg::IDC_CANCEL);
}

// A Preview paints again only where the previewed objects paint; what it
// shows is what a paint of the whole canvas shows, pixel for pixel, with
// the object under or over others, see-through, with a gradient, and after
// the object left part of its former place between two steps.
TEST_F(ShapeFillTest, APreviewPaintsOnlyWhereTheObjectsPaintAndShowsTheFullPaint)
{
    const COLORREF crCover = RGB(30, 140, 60);
    // The canvas as the window shows it.
    const auto pixels = [&] {
        const CDibSection& image = m_pView->GetWindowImage();
        return std::vector<DWORD>(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight());
    };
    struct Case
    {
        const char* what;
        bool under;        // an object of its own lies over the previewed one
        int transparency;  // the previewed object's
        bool gradient;     // a radial gradient, else a new solid colour
        bool moves;        // it moves off part of its place before the second step
    } cases[] = {
        {"a gradient under another object", true, 0, true, false},
        {"a gradient over others", false, 0, true, false},
        {"a see-through colour over others", false, 128, false, false},
        {"a gradient on an object that moved", false, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (!c.under)
            AddRect(30, crCover, 0, 60, 50)->Deselect();
        ShapeByFrame* pShape = AddRect(50, RGB(10, 10, 10), c.transparency, 70, 60);
        if (c.under) {
            pShape->Deselect();
            AddRect(80, crCover, 0, 60, 50)->Deselect();
            pShape->Select();
        }
        m_pFrame->UpdateSelectionState();
        Redraw();
        CRect client;
        m_pView->GetClientRect(client);
        ASSERT_EQ(client, m_pView->GetLastPaintArea());

        CFillBodyDlg* pDlg = nullptr;
        CWnd* pPage = nullptr;
        if (c.gradient) {
            CGradientPage* pGradient = OpenRadialPage(pDlg);
            ASSERT_NE(nullptr, pGradient);
            AddStop(pGradient, 1, 2);
            pPage = pGradient;
        } else {
            pDlg = Open();
            ASSERT_NE(nullptr, pDlg);
            pPage = pDlg->GetColorPage();
        }
        ASSERT_NE(nullptr, pPage);
        for (int step = 0; step < 2; ++step) {
            SCOPED_TRACE(step);
            if (step == 1 && c.moves)
                pShape->SetXTranslate(150.0f);
            Type(pPage, CFillPage::IDC_RED, step == 0 ? "250" : "40");
            Type(pPage, CFillPage::IDC_GREEN, step == 0 ? "10" : "220");
            const std::vector<DWORD> before = pixels();
            Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
            const CRect painted = m_pView->GetLastPaintArea();
            EXPECT_FALSE(painted.IsRectEmpty());
            EXPECT_LT(painted.Width() * painted.Height(), client.Width() * client.Height() / 2)
                << "painted " << painted.left << "," << painted.top << " " << painted.Width() << "x"
                << painted.Height();
            const std::vector<DWORD> stepped = pixels();
            EXPECT_TRUE(before != stepped) << "the step shows";
            Redraw();
            EXPECT_EQ(client, m_pView->GetLastPaintArea());
            const std::vector<DWORD> full = pixels();
            ASSERT_EQ(full.size(), stepped.size());
            size_t differ = 0;
            for (size_t k = 0; k < full.size(); ++k)
                differ += full[k] != stepped[k];
            EXPECT_EQ(0u, differ) << "pixels that differ from a full paint";
        }
        Click(pDlg, CFillBodyDlg::IDC_CANCEL);
    }
}

// Previews one after another with nothing else painting the canvas between
// them: the later ones paint from what the first kept of the objects under
// and over the previewed one, and the canvas shows what a full paint shows.
TEST_F(ShapeFillTest, PreviewsOneAfterAnotherShowTheFullPaint)
{
    AddRect(30, RGB(30, 140, 60), 0, 60, 50)->Deselect();
    ShapeByFrame* pShape = AddRect(50, RGB(10, 10, 10), 0, 70, 60);
    pShape->Deselect();
    AddRect(80, RGB(200, 200, 30), 100, 60, 50)->Deselect();
    pShape->Select();
    m_pFrame->UpdateSelectionState();
    Redraw();
    CRect client;
    m_pView->GetClientRect(client);
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    CWnd* pPage = pDlg->GetColorPage();
    for (const char* red : {"250", "120", "40"}) {
        Type(pPage, CFillPage::IDC_RED, red);
        Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
        EXPECT_NE(client, m_pView->GetLastPaintArea()) << "the step paints part of the canvas";
    }
    const CDibSection& image = m_pView->GetWindowImage();
    const std::vector<DWORD> stepped(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight());
    Redraw();
    const std::vector<DWORD> full(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight());
    EXPECT_TRUE(stepped == full) << "the steps show what a full paint shows";
    Click(pDlg, CFillBodyDlg::IDC_CANCEL);
}

// The canvas keeps its last paint for the same stage only: a Preview after
// the stage scrolled paints the whole canvas, as the full paint shows it.
TEST_F(ShapeFillTest, APreviewAfterTheStageScrolledPaintsTheWholeCanvas)
{
    AddRect(30, RGB(30, 140, 60), 0, 60, 50)->Deselect();
    AddRect(50, RGB(10, 10, 10), 0, 70, 60);
    Redraw();
    CRect client;
    m_pView->GetClientRect(client);
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    CWnd* pPage = pDlg->GetColorPage();
    Type(pPage, CFillPage::IDC_RED, "250");
    Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
    EXPECT_NE(client, m_pView->GetLastPaintArea()) << "the first step paints part of the canvas";

    m_pFrame->m_ptPanPosition.Offset(7, 5);
    m_pFrame->UpdateScrollOrigin();
    Type(pPage, CFillPage::IDC_GREEN, "200");
    Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
    EXPECT_EQ(client, m_pView->GetLastPaintArea());
    const CDibSection& image = m_pView->GetWindowImage();
    const std::vector<DWORD> stepped(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight());
    Redraw();
    const std::vector<DWORD> full(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight());
    EXPECT_TRUE(stepped == full) << "the step shows what a full paint shows";
    Click(pDlg, CFillBodyDlg::IDC_CANCEL);
}

TEST_F(ShapeFillTest, AGradientKeepsTwoToEightStops)
{
    AddRect(20, RGB(10, 10, 10));
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Click(pDlg, CFillBodyDlg::IDC_GRADIENT);
    CGradientPage* pPage = pDlg->GetGradientPage();
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(pPage->GetDlgItem(CGradientPage::IDC_DELETE_STOP)->IsWindowEnabled());
    // Stops added one by one on the slider's channel, up to eight.
    CRect channel;
    pPage->GetSlider().GetChannelRect(&channel);
    for (int i = 0; i < 8; ++i) {
        Click(pPage, CGradientPage::IDC_ADD_STOP);
        pPage->GetSlider().OnLButtonDown(MK_LBUTTON, CPoint(channel.left + (i + 1) * channel.Width() / 10,
                                                            channel.CenterPoint().y));
        pPage->GetSlider().OnLButtonUp(0, CPoint(channel.left + (i + 1) * channel.Width() / 10,
                                                 channel.CenterPoint().y));
    }
    EXPECT_EQ(8, pDlg->GetMarkerCount());
    for (int i = 1; i < pDlg->GetMarkerCount(); ++i)
        EXPECT_LE(pDlg->GetMarker(i - 1)->m_fPosition, pDlg->GetMarker(i)->m_fPosition);
}

TEST_F(ShapeFillTest, RotatingScalingAndTranslatingTheGradientPlacement)
{
    AddRect(20, RGB(10, 10, 10));
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Click(pDlg, CFillBodyDlg::IDC_GRADIENT);
    // The buttons show at the advanced level.
    EXPECT_TRUE(pDlg->GetDlgItem(CFillBodyDlg::IDC_ROTATE)->IsWindowVisible());
    const auto drive = [](auto fill) {
        CDialog::SetModalDriver([fill](CDialog& d) {
            fill(d);
            d.EndDialog(d.UpdateData(TRUE) ? IDOK : IDCANCEL);
        });
    };
    drive([](CDialog& d) { qxtest::Choose(d, CRotateFillDlg::IDC_ANGLE, "90"); });
    Click(pDlg, CFillBodyDlg::IDC_ROTATE);
    const float* m = pDlg->m_GradientMatrix;
    EXPECT_NEAR(0.0f, m[0], 1e-5f);    // a
    EXPECT_NEAR(0.0f, m[1], 1e-5f);    // d
    EXPECT_NEAR(1.0f, m[2], 1e-5f);    // b
    EXPECT_NEAR(-1.0f, m[3], 1e-5f);   // c
    EXPECT_FLOAT_EQ(0.5f, m[4]);
    EXPECT_FLOAT_EQ(0.5f, m[5]);
    drive([](CDialog& d) { qxtest::Choose(d, CRotateFillDlg::IDC_ANGLE, "-90"); });
    Click(pDlg, CFillBodyDlg::IDC_ROTATE);
    EXPECT_NEAR(1.0f, m[0], 1e-5f);
    EXPECT_NEAR(0.0f, m[2], 1e-5f);

    drive([](CDialog& d) {
        d.SetDlgItemText(CScaleFillDlg::IDC_HORIZONTAL, "200");
        d.SetDlgItemText(CScaleFillDlg::IDC_VERTICAL, "50");
    });
    Click(pDlg, CFillBodyDlg::IDC_SCALE);
    EXPECT_NEAR(2.0f, m[0], 1e-5f);
    EXPECT_NEAR(0.5f, m[1], 1e-5f);

    drive([](CDialog& d) {
        d.SetDlgItemText(CTranslateFillDlg::IDC_HORIZONTAL, "0.25");
        d.SetDlgItemText(CTranslateFillDlg::IDC_VERTICAL, "0");
    });
    Click(pDlg, CFillBodyDlg::IDC_TRANSLATE);
    EXPECT_FLOAT_EQ(0.75f, m[4]);

    // A scale outside 1-5000 does not close its dialog: nothing changes.
    drive([](CDialog& d) { d.SetDlgItemText(CScaleFillDlg::IDC_HORIZONTAL, "6000"); });
    Click(pDlg, CFillBodyDlg::IDC_SCALE);
    EXPECT_NEAR(2.0f, m[0], 1e-5f);
    CDialog::SetModalDriver(nullptr);

    // Applied, the shape takes the placement.
    Click(pDlg, IDOK);
    const CGradient* pGradient = m_w->Current()->GetTopSelectedShape()->GetGradient();
    ASSERT_NE(nullptr, pGradient);
    EXPECT_NEAR(2.0f, pGradient->m_fScaleX, 1e-5f);
    EXPECT_FLOAT_EQ(0.75f, pGradient->m_fTranslateX);
}

TEST(FillMatrixTest, AnImageTurnsItsOffsetAboutTheCentre)
{
    float m[6] = {1, 1, 0, 0, 0, 0};
    QxRotateFillMatrix(m, 90, true, 5.0f, 5.0f);
    EXPECT_NEAR(10.0f, m[4], 1e-4f);
    EXPECT_NEAR(0.0f, m[5], 1e-4f);
}

TEST_F(ShapeFillTest, SamplesKeepThirtySixAndChooseTheirFill)
{
    AddRect(20, RGB(10, 10, 10), 128);
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Click(pDlg, CFillBodyDlg::IDC_TOGGLE_SAMPLES);
    EXPECT_TRUE(pDlg->IsExpanded());
    // Collapsed and expanded again, the dialog has its full size back.
    CRect rcFull, rcCollapsed, rcAgain;
    pDlg->GetWindowRect(&rcFull);
    Click(pDlg, CFillBodyDlg::IDC_TOGGLE_SAMPLES);
    pDlg->GetWindowRect(&rcCollapsed);
    EXPECT_LT(rcCollapsed.Height(), rcFull.Height());
    EXPECT_STREQ("Samples >>", Text(pDlg, CFillBodyDlg::IDC_TOGGLE_SAMPLES));
    Click(pDlg, CFillBodyDlg::IDC_TOGGLE_SAMPLES);
    pDlg->GetWindowRect(&rcAgain);
    EXPECT_EQ(rcFull.Size(), rcAgain.Size());
    EXPECT_STREQ("Samples <<", Text(pDlg, CFillBodyDlg::IDC_TOGGLE_SAMPLES));
    // 37 samples of different reds: the first added drops out.
    for (int i = 0; i < 37; ++i) {
        Type(pDlg->GetColorPage(), CFillPage::IDC_RED, std::to_string(i + 1).c_str());
        Click(pDlg, CFillBodyDlg::IDC_ADD_SAMPLE);
    }
    ASSERT_EQ(36, m_pDoc->GetSolidSampleCount());
    EXPECT_EQ(RGB(37, 10, 10), static_cast<CSolidSample*>(m_pDoc->GetSolidSample(0))->m_crColor);
    EXPECT_EQ(RGB(2, 10, 10), static_cast<CSolidSample*>(m_pDoc->GetSolidSample(35))->m_crColor);
    EXPECT_EQ(128, static_cast<CSolidSample*>(m_pDoc->GetSolidSample(0))->m_nTransparency);

    // A click on the fifth swatch and Select: its colour and 50 %.
    Type(pDlg->GetColorPage(), CFillPage::IDC_RED, "0");
    CRect rc;
    CRect client;
    pDlg->GetSamplesGrid().GetClientRect(&client);
    ASSERT_TRUE(QxSampleSwatchRect(4, client.Width(), client.Height(), rc));
    pDlg->GetSamplesGrid().OnLButtonDown(MK_LBUTTON, rc.CenterPoint());
    EXPECT_EQ(4, pDlg->m_nSelectedSample);
    Click(pDlg, CFillBodyDlg::IDC_SELECT_SAMPLE);
    EXPECT_STREQ("33", Text(pDlg->GetColorPage(), CFillPage::IDC_RED));
    EXPECT_STREQ("50", Text(pDlg->GetColorPage(), CFillPage::IDC_TRANSPARENCY));
    EXPECT_EQ(128, pDlg->GetTransparency());
    Click(pDlg, CFillBodyDlg::IDC_REMOVE_SAMPLE);
    EXPECT_EQ(35, m_pDoc->GetSolidSampleCount());

    // A gradient sample: its stops and kind.
    Click(pDlg, CFillBodyDlg::IDC_GRADIENT);
    Click(pDlg->GetGradientPage(), CGradientPage::IDC_RADIAL);
    Click(pDlg, CFillBodyDlg::IDC_ADD_SAMPLE);
    ASSERT_EQ(1, m_pDoc->GetGradientSampleCount());
    const CGradient* pSampled = static_cast<CGradientSample*>(m_pDoc->GetGradientSample(0))->GetGradient();
    ASSERT_NE(nullptr, pSampled);
    EXPECT_FALSE(pSampled->IsLinear());
    Click(pDlg->GetGradientPage(), CGradientPage::IDC_LINEAR);
    Click(pDlg, CFillBodyDlg::IDC_SELECT_SAMPLE);
    EXPECT_TRUE(pDlg->m_bRadial);
}

// The grid's swatches: an opaque sample in its colour, a transparent one
// lightened toward white and crossed by lines of its colour every 12
// pixels; a selection past the list frames the last sample; removing the
// only sample leaves nothing selected.
TEST_F(ShapeFillTest, TheSamplesGridDrawsItsSwatchesAndFramesTheSelection)
{
    AddRect(20, RGB(10, 10, 10));
    const COLORREF crSample = RGB(200, 40, 0);
    for (int i = 0; i < 4; ++i)
        m_pDoc->AddSolidSample(new CSolidSample(RGB(1, 2, 3), 0), 0);
    m_pDoc->AddSolidSample(new CSolidSample(crSample, 255), 0);
    m_pDoc->AddSolidSample(new CSolidSample(crSample, 0), 0);
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Click(pDlg, CFillBodyDlg::IDC_TOGGLE_SAMPLES);
    constexpr int W = 400, H = 100;
    const auto draw = [&](CDibSurface& surface) {
        ASSERT_TRUE(surface.Create(W, H));
        surface.FillColor(RGB(0, 0, 0));
        pDlg->DrawSamples(surface, W, H);
    };
    CDibSurface surface;
    draw(surface);
    CRect opaque, clear;
    ASSERT_TRUE(QxSampleSwatchRect(0, W, H, opaque));
    ASSERT_TRUE(QxSampleSwatchRect(1, W, H, clear));
    EXPECT_EQ(crSample, surface.GetPixel(opaque.left + 1, opaque.top + 1));
    // ((255 - c) * 255 + c * 256) >> 8 is 254 for every channel.
    EXPECT_EQ(RGB(254, 254, 254), surface.GetPixel(clear.left + 1, clear.top + 1));
    for (int dy : {6, 18})
        EXPECT_EQ(crSample, surface.GetPixel(clear.left + 1, clear.top + dy)) << dy;
    for (int dx : {7, 19})
        EXPECT_EQ(crSample, surface.GetPixel(clear.left + dx, clear.top + 1)) << dx;

    // A click on the tenth place with six samples frames the sixth.
    CRect tenth, sixth;
    ASSERT_TRUE(QxSampleSwatchRect(9, W, H, tenth));
    ASSERT_TRUE(QxSampleSwatchRect(5, W, H, sixth));
    pDlg->SelectSampleAt(9);
    CDibSurface framed;
    draw(framed);
    EXPECT_EQ(5, pDlg->m_nSelectedSample);
    EXPECT_EQ(RGB(120, 120, 120), framed.GetPixel(sixth.left - 2, sixth.top - 2));
    EXPECT_EQ(RGB(0, 0, 0), framed.GetPixel(tenth.left - 2, tenth.top - 2));

    // Removing them one by one: the last leaves nothing selected.
    for (int n = 6; n > 0; --n)
        Click(pDlg, CFillBodyDlg::IDC_REMOVE_SAMPLE);
    EXPECT_EQ(0, m_pDoc->GetSolidSampleCount());
    EXPECT_EQ(-1, pDlg->m_nSelectedSample);
}

TEST_F(ShapeFillTest, SamplesSaveAndOpenAsTheSameRecords)
{
    m_pDoc->AddSolidSample(new CSolidSample(RGB(1, 2, 3), 77), 0);
    auto* pGradient = new CGradient;
    pGradient->SetLinear(0);
    for (float pos : {0.0f, 0.3f, 1.0f}) {
        auto* pBand = new CGradientBand;
        pBand->m_fPosition = pos;
        pBand->m_crColor = RGB(static_cast<int>(pos * 200), 5, 9);
        pGradient->AddBand(pBand);
    }
    m_pDoc->AddGradientSample(new CGradientSample(pGradient), 0);
    // The records of the samples, as the project file holds them.
    const auto records = [this] {
        std::ostringstream text;
        ZivOutStream out(text, *m_pDoc);
        for (int i = 0; i < m_pDoc->GetSolidSampleCount(); ++i)
            static_cast<CSolidSample*>(m_pDoc->GetSolidSample(i))->Save(out, m_pDoc);
        for (int i = 0; i < m_pDoc->GetGradientSampleCount(); ++i)
            static_cast<CGradientSample*>(m_pDoc->GetGradientSample(i))->Save(out, m_pDoc);
        return text.str();
    };
    const std::string before = records();
    ASSERT_NE(std::string::npos, before.find("$gsam$"));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qx_samples_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "samples.ziv").string();
    ASSERT_TRUE(m_pDoc->OnSaveDocument(path.c_str()));
    m_pDoc->DeleteSamples();
    ASSERT_TRUE(m_pDoc->OnOpenDocument(path.c_str()));
    std::filesystem::remove_all(folder);
    ASSERT_EQ(1, m_pDoc->GetSolidSampleCount());
    ASSERT_EQ(1, m_pDoc->GetGradientSampleCount());
    EXPECT_EQ(before, records());
}

} // namespace

namespace {

// A PNG of a size, in one colour.
void WritePng(const std::string& path, int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

bool WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return done();
}

class ImageFillTest : public ShapeFillTest
{
protected:
    void SetUp() override
    {
        ShapeFillTest::SetUp();
        m_folder = std::filesystem::temp_directory_path() / ("qx_image_fill_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        m_pDoc->m_strProjectFolder = (m_folder.string() + "/").c_str();
    }
    void TearDown() override
    {
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->DeleteImageEditors();
            pApp->m_bEditorRunning = 0;
        }
        ShapeFillTest::TearDown();
        std::filesystem::remove_all(m_folder);
    }
    std::string Path(const char* name) const { return (m_folder / name).string(); }
    // An editor that replaces the image it is given by a 30 x 20 one (a
    // script, started with the image as its one argument).
    // The test's editor holds until the file "go" is there (10 s at most), so
    // that a test sees it running however fast the machine ends it.
    CString MakeEditor() const
    {
        WritePng(Path("edited.png"), 30, 20, qRgb(0, 200, 0));
        const std::string script = "#!/bin/sh\ni=0\nwhile [ ! -e '" + Path("go") +
                                   "' ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done\ncp '" +
                                   Path("edited.png") + "' \"$1\"\n";
        std::ofstream(Path("editor.sh")) << script;
        std::filesystem::permissions(Path("editor.sh"), std::filesystem::perms::owner_all);
        return Path("editor.sh").c_str();
    }
    // Chooses the file through "..." on the image page.
    void Choose(CFillBodyDlg* pDlg, const std::string& path)
    {
        CFileDialog::SetResponder([path](CFileDialog& d) {
            d.SetPathName(path.c_str());
            return IDOK;
        });
        Click(pDlg->GetImagePage(), CFillBitmapPage::IDC_BROWSE);
        CFileDialog::SetResponder(nullptr);
    }

    std::filesystem::path m_folder;
};

TEST_F(ImageFillTest, TheOutsideEditorsImageReloadsTheFillAndReleasesTheLock)
{
    WritePng(Path("pic.png"), 12, 8, qRgb(200, 0, 0));
    AddRect(20, RGB(10, 10, 10));
    QxGetZivApp()->AddImageEditor(new CImageEditor("Stub", MakeEditor()));
    QxGetZivApp()->AddImageEditor(new CImageEditor("Second", "/nonexistent/editor"));
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Click(pDlg, CFillBodyDlg::IDC_IMAGE);
    CFillBitmapPage* pPage = pDlg->GetImagePage();
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    pPage->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(pPage->GetDlgItem(CFillBitmapPage::IDC_EDIT_IMAGE)->IsWindowEnabled());
    // A rotated placement goes back to the identity with a new file.
    pDlg->m_ImageMatrix[2] = 0.5f;
    Choose(pDlg, Path("pic.png"));
    EXPECT_STREQ("pic.png", pDlg->m_strImageFile);
    EXPECT_STREQ("12", Text(pPage, CFillBitmapPage::IDC_WIDTH));
    EXPECT_FLOAT_EQ(0.0f, pDlg->m_ImageMatrix[2]);

    const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
        [&] { Click(pPage, CFillBitmapPage::IDC_EDIT_IMAGE); }, CFillBitmapPage::kEditorCommands[0]);
    ASSERT_TRUE(offered.bChosen);
    EXPECT_EQ((std::vector<UINT>{33040, 644}), offered.Ids());
    EXPECT_TRUE(QxGetZivApp()->m_bEditorRunning);
    std::ofstream(Path("go")) << "";
    ASSERT_TRUE(WaitUntil([&] { return !QxGetZivApp()->m_bEditorRunning; }));
    ASSERT_TRUE(WaitUntil([&] { return Text(pPage, CFillBitmapPage::IDC_WIDTH) == CString("30"); }));
    EXPECT_STREQ("20", Text(pPage, CFillBitmapPage::IDC_HEIGHT));

    // Applied: one edit, the image of the file.
    const int nEdits = EditCount();
    Click(pDlg, IDOK);
    EXPECT_EQ(nEdits + 1, EditCount());
    EXPECT_EQ(CString("Bitmap fill"), LastEditLabel());
    const CShapeBitmap* pImage = m_w->Current()->GetTopSelectedShape()->GetParentShape()->GetShapeBitmap();
    ASSERT_NE(nullptr, pImage);
    EXPECT_EQ(30, pImage->GetWidth());

    // The lock goes when the editor ends, even after the dialog closed. The
    // editor holds again until told to end, so that a loaded machine cannot
    // end it before the test looks.
    std::filesystem::remove(Path("go"));
    pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Click(pDlg, CFillBodyDlg::IDC_IMAGE);
    qxtest::ChooseInPopup([&] { Click(pDlg->GetImagePage(), CFillBitmapPage::IDC_EDIT_IMAGE); },
                          CFillBitmapPage::kEditorCommands[0]);
    EXPECT_TRUE(QxGetZivApp()->m_bEditorRunning);
    Click(pDlg, CFillBodyDlg::IDC_CANCEL);
    EXPECT_EQ(nullptr, Dialog());
    EXPECT_TRUE(QxGetZivApp()->m_bEditorRunning);
    std::ofstream(Path("go")) << "";
    EXPECT_TRUE(WaitUntil([&] { return !QxGetZivApp()->m_bEditorRunning; }));
}

// The dialog shows an image's placement from the shape's corner, as it
// applies it: applied again unchanged, the image stays where it was.
TEST_F(ImageFillTest, AnImageAppliedAgainUnchangedStaysInPlace)
{
    WritePng(Path("pic.png"), 12, 8, qRgb(200, 0, 0));
    AddRect(60, RGB(10, 10, 10));
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Click(pDlg, CFillBodyDlg::IDC_IMAGE);
    Choose(pDlg, Path("pic.png"));
    Click(pDlg, IDOK);
    const ShapeByFrame* pShape = m_w->Current()->GetTopSelectedShape();
    ASSERT_NE(nullptr, pShape->GetParentShape()->GetShapeBitmap());
    const float tx = pShape->GetBitmapTx(), ty = pShape->GetBitmapTy();
    EXPECT_GT(tx, 30.0f) << "the image starts at the shape's corner";

    pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ(CFillBodyDlg::kPageImage, pDlg->GetPageId());
    EXPECT_NEAR(0.0f, pDlg->m_ImageMatrix[4], 1e-3f);
    EXPECT_NEAR(0.0f, pDlg->m_ImageMatrix[5], 1e-3f);
    Click(pDlg, IDOK);
    pShape = m_w->Current()->GetTopSelectedShape();
    EXPECT_FLOAT_EQ(tx, pShape->GetBitmapTx());
    EXPECT_FLOAT_EQ(ty, pShape->GetBitmapTy());
}

// A see-through picture previews as it applies (blended by its alpha), and
// neither Apply nor Cancel leaves the preview's copy of it in the movie.
TEST_F(ImageFillTest, ASeeThroughImagePreviewsAsItAppliesAndLeavesNoSecondBitmap)
{
    const auto pixels = [&] {
        const CDibSection& image = m_pView->GetWindowImage();
        return std::vector<DWORD>(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight());
    };
    const auto bitmaps = [&] {
        int n = 0;
        const CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
        for (int i = 0; i < pMovie->GetShapeBitmapCount(); ++i)
            n += pMovie->GetShapeBitmap(i) != nullptr;
        return n;
    };
    for (const bool apply : {true, false}) {
        SCOPED_TRACE(apply ? "Apply" : "Cancel");
        TearDown();
        SetUp();
        {
            QImage image(80, 60, QImage::Format_ARGB32);
            image.fill(qRgba(220, 0, 0, 100));
            ASSERT_TRUE(image.save(QString::fromStdString(Path("glass.png")), "PNG"));
            image.fill(qRgb(0, 160, 0));
            ASSERT_TRUE(image.save(QString::fromStdString(Path("first.png")), "PNG"));
        }
        // The picture lies partly over another object, partly over the stage.
        AddRect(30, RGB(10, 10, 10))->Deselect();
        AddRect(60, RGB(0, 0, 200));
        const int nBefore = bitmaps();
        CFillBodyDlg* pDlg = Open();
        ASSERT_NE(nullptr, pDlg);
        Click(pDlg, CFillBodyDlg::IDC_IMAGE);
        // Another picture previewed first, then the one kept.
        Choose(pDlg, Path("first.png"));
        Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
        Choose(pDlg, Path("glass.png"));
        Click(pDlg, CFillBodyDlg::IDC_PREVIEW);
        Redraw();
        const std::vector<DWORD> previewed = pixels();
        if (apply) {
            Click(pDlg, IDOK);
            Redraw();
            EXPECT_TRUE(previewed == pixels()) << "the preview shows what Apply shows";
            const CShapeBitmap* pImage = m_w->Current()->GetTopSelectedShape()->GetParentShape()->GetShapeBitmap();
            ASSERT_NE(nullptr, pImage);
            EXPECT_TRUE(pImage->HasAlphaPlane());
            EXPECT_EQ(nBefore + 1, bitmaps());
        } else {
            Click(pDlg, CFillBodyDlg::IDC_CANCEL);
            EXPECT_EQ(nBefore, bitmaps());
        }
        // No gap in the movie's list; saved and opened again, it holds
        // what it held.
        const int nHeld = bitmaps();
        EXPECT_EQ(m_pDoc->GetCurrentMovie()->GetShapeBitmapCount(), nHeld);
        ASSERT_TRUE(m_pDoc->OnSaveDocument(Path("movie.ziv").c_str()));
        ASSERT_TRUE(m_pDoc->OnOpenDocument(Path("movie.ziv").c_str()));
        EXPECT_EQ(nHeld, bitmaps());
    }
}

TEST_F(ImageFillTest, AnImageThatCannotBeReadIsReportedAndTheDialogStays)
{
    std::ofstream(Path("broken.png")) << "not a picture";
    AddRect(20, RGB(10, 10, 10), 100);
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Click(pDlg, CFillBodyDlg::IDC_IMAGE);
    // No image yet: the sample shows the button face, opaque.
    EXPECT_FALSE(pDlg->GetSample()->HasImage());
    EXPECT_EQ(QxEdgeColors::Face(), pDlg->GetSample()->GetColor());
    EXPECT_EQ(0, pDlg->GetSample()->GetTransparency());
    // A transparency past 100 % is corrected in its field.
    Type(pDlg->GetImagePage(), CFillBitmapPage::IDC_TRANSPARENCY, "150");
    EXPECT_STREQ("100", Text(pDlg->GetImagePage(), CFillBitmapPage::IDC_TRANSPARENCY));
    EXPECT_EQ(100, pDlg->GetTransparencyPercent());
    qxtest::Messages().Clear();
    Choose(pDlg, Path("broken.png"));
    EXPECT_EQ(1u, qxtest::Messages().Count());
    EXPECT_TRUE(pDlg->m_strImageFile.IsEmpty());
    EXPECT_STREQ("0", Text(pDlg->GetImagePage(), CFillBitmapPage::IDC_WIDTH));
    // Apply without an image changes nothing.
    const int nEdits = EditCount();
    Click(pDlg, IDOK);
    EXPECT_EQ(nEdits, EditCount());
    // Without editors "Edit" says where to add them.
    pDlg = Open();
    Click(pDlg, CFillBodyDlg::IDC_IMAGE);
    WritePng(Path("pic.png"), 4, 4, qRgb(1, 2, 3));
    Choose(pDlg, Path("pic.png"));
    qxtest::Messages().Clear();
    Click(pDlg->GetImagePage(), CFillBitmapPage::IDC_EDIT_IMAGE);
    EXPECT_STREQ("Assign image editors in File > Preferences.", qxtest::Messages().Last());
}

} // namespace

namespace {

TEST_F(ShapeFillTest, CancellingTheBackgroundWindowAfterTwoPreviewsRestoresTheFirstColour)
{
    // At the basic level the canvas popup carries Background Color.
    m_w.reset();
    m_w = std::make_unique<qxtest::ToolWindow>(QX_SKILL_BASIC);
    m_pDoc = m_w->Doc();
    m_pFrame = m_w->Frame();
    m_pView = m_w->View();
    m_pDoc->m_crBackground = RGB(1, 2, 3);
    m_pDoc->SetModifiedFlag(FALSE);
    for (bool bApply : {false, true}) {
        SCOPED_TRACE(bApply);
        m_pFrame->SendMessage(WM_COMMAND, 1055, 0);
        Pump();
        auto* pDlg = dynamic_cast<CBackgroundColorDlg*>(m_pFrame->m_pFillDlg);
        ASSERT_NE(nullptr, pDlg);
        EXPECT_EQ("Background Color", pDlg->GetWidget()->windowTitle().toStdString());
        // One colour window at a time: the command waits while it is open.
        EXPECT_FALSE(OfferedOnCanvas(1055));
        // No transparency in this window.
        EXPECT_FALSE(pDlg->GetFieldsPage()->GetDlgItem(CFillPage::IDC_TRANSPARENCY)->IsWindowVisible());
        for (const char* red : {"100", "150"}) {
            pDlg->GetFieldsPage()->SetDlgItemText(CFillPage::IDC_RED, red);
            Click(pDlg, CPreviewColorDlg::IDC_PREVIEW);
        }
        EXPECT_EQ(RGB(150, 2, 3), m_pDoc->m_crBackground);
        Click(pDlg, bApply ? IDOK : IDCANCEL);
        EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);
        EXPECT_EQ(bApply ? RGB(150, 2, 3) : RGB(1, 2, 3), m_pDoc->m_crBackground);
        EXPECT_EQ(bApply, static_cast<bool>(m_pDoc->IsModified()));
        EXPECT_TRUE(OfferedOnCanvas(1055));
    }
    // A clip's own timeline has no background of its own.
    m_pDoc->GetCurrentMovie()->m_bMainMovie = 0;
    EXPECT_FALSE(OfferedOnCanvas(1055));
    m_pDoc->GetCurrentMovie()->m_bMainMovie = 1;
}

TEST_F(ShapeFillTest, TheLineColourWindowRecoloursTheSelectionInOneUndoableEdit)
{
    ShapeByFrame* pA = AddRect(20, RGB(10, 10, 10));
    AddRect(100, RGB(20, 20, 20));
    const std::string before = m_w->FrameRecords();
    const int nEdits = EditCount();
    m_pFrame->SendMessage(WM_COMMAND, 114, 0);
    Pump();
    auto* pDlg = dynamic_cast<CBorderColorDlg*>(m_pFrame->m_pFillDlg);
    ASSERT_NE(nullptr, pDlg);
    pDlg->GetFieldsPage()->SetDlgItemText(CFillPage::IDC_BLUE, "200");
    pDlg->GetFieldsPage()->SetDlgItemText(CFillPage::IDC_TRANSPARENCY, "50");
    Click(pDlg, CPreviewColorDlg::IDC_PREVIEW);
    EXPECT_EQ(RGB(0, 0, 200), pA->GetBorderColor());
    Click(pDlg, IDOK);
    EXPECT_EQ(nEdits + 1, EditCount());
    for (int i = 0; i < m_w->Current()->GetShapeCount(); ++i) {
        EXPECT_EQ(RGB(0, 0, 200), m_w->Current()->GetShape(i)->GetBorderColor());
        EXPECT_EQ(128, m_w->Current()->GetShape(i)->GetBorderTransparency());
    }
    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    EXPECT_EQ(before, m_w->FrameRecords());

    // The next line drawn takes it too.
    EXPECT_EQ(RGB(0, 0, 200), m_pFrame->m_crBorderColor);
    const int nBefore = m_w->Current()->GetShapeCount();
    ASSERT_TRUE(m_w->ChooseMenu(32784));
    m_w->Click(At(60, 120));
    m_w->Mouse(QEvent::MouseButtonPress, At(160, 200));
    m_w->Mouse(QEvent::MouseButtonRelease, At(160, 200));
    m_w->Mouse(QEvent::MouseButtonPress, At(160, 200));
    m_w->Mouse(QEvent::MouseButtonDblClick, At(160, 200));
    m_w->Mouse(QEvent::MouseButtonRelease, At(160, 200));
    Pump();
    ASSERT_EQ(nBefore + 1, m_w->Current()->GetShapeCount());
    EXPECT_EQ(RGB(0, 0, 200), m_w->Current()->GetShape(nBefore)->GetBorderColor());
    EXPECT_EQ(128, m_w->Current()->GetShape(nBefore)->GetBorderTransparency());
}

// With nothing selected Line Color starts from the drawing line's colour and
// transparency.
TEST_F(ShapeFillTest, TheLineColourWindowStartsFromTheDrawingLineWithoutASelection)
{
    m_pFrame->m_crBorderColor = RGB(5, 6, 7);
    m_pFrame->m_nBorderTransparency = 51;
    m_pFrame->SendMessage(WM_COMMAND, 114, 0);
    Pump();
    auto* pDlg = dynamic_cast<CBorderColorDlg*>(m_pFrame->m_pFillDlg);
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ("Line Color", pDlg->GetWidget()->windowTitle().toStdString());
    EXPECT_EQ(RGB(5, 6, 7), pDlg->GetColor());
    EXPECT_STREQ("20", Text(pDlg->GetFieldsPage(), CFillPage::IDC_TRANSPARENCY));
    EXPECT_EQ(51, pDlg->GetTransparency());
    Click(pDlg, IDCANCEL);
    EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);
}

TEST_F(ShapeFillTest, TheColourPickerEntryPointAnswersTheChoiceOrNothing)
{
    for (bool bOk : {true, false}) {
        CDialog::SetModalDriver([bOk](CDialog& d) {
            auto& picker = dynamic_cast<CFillDlg&>(d);
            picker.GetFieldsPage()->SetDlgItemText(CFillColorPage::IDC_HEX, "#102030");
            d.GetDlgItem(bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
        const std::optional<COLORREF> picked = QxPickColor(m_pFrame, RGB(1, 1, 1));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(bOk, picked.has_value());
        if (picked) {
            EXPECT_EQ(RGB(16, 32, 48), *picked);
        }
    }
}

} // namespace

namespace {

// Five stops made on the gradient page, radial, applied and exported: the
// independent reader finds five gradient records of the stops' ratios and
// colours in a radial fill style.
TEST_F(ShapeFillTest, ARadialFiveStopFillExportsItsFiveStops)
{
    AddRect(20, RGB(10, 10, 10));
    FillWithFiveStops();
    const CGradient* pGradient = m_w->Current()->GetTopSelectedShape()->GetGradient();
    ASSERT_NE(nullptr, pGradient);
    ASSERT_EQ(5, pGradient->GetBandCount());

    swftest::ScratchFolder scratch;
    const std::string path = scratch.File("fill.swf");
    ASSERT_TRUE(m_pDoc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(0, read.status);
    const int nTags = std::stoi(read.Get("tags"));
    int nFound = 0;
    for (int t = 0; t < nTags; ++t) {
        const std::string tag = "tag[" + std::to_string(t) + "].";
        const std::string style = tag + "Shapes.FillStyles.FillStyles[0].";
        if (read.Get(style + "Gradient.NumGradients") == "<none>")
            continue;
        ++nFound;
        EXPECT_EQ("18", read.Get(style + "FillStyleType")) << "radial";
        ASSERT_EQ("5", read.Get(style + "Gradient.NumGradients"));
        for (int k = 0; k < 5; ++k) {
            const CGradientBand* pBand = pGradient->GetBand(k);
            const std::string record = style + "Gradient.GradientRecords[" + std::to_string(k) + "].";
            EXPECT_EQ(std::to_string(static_cast<int>(pBand->m_fPosition * 255)), read.Get(record + "Ratio")) << k;
            EXPECT_EQ(std::to_string(GetRValue(pBand->m_crColor)), read.Get(record + "Color[0]")) << k;
            EXPECT_EQ(std::to_string(GetGValue(pBand->m_crColor)), read.Get(record + "Color[1]")) << k;
            EXPECT_EQ(std::to_string(GetBValue(pBand->m_crColor)), read.Get(record + "Color[2]")) << k;
        }
    }
    EXPECT_EQ(1, nFound);
}

} // namespace

namespace {

TEST_F(ShapeFillTest, TheLineStyleWindowTapersTheSelectionAndRefusesAWidthPastTen)
{
    ShapeByFrame* pShape = AddRect(20, RGB(10, 10, 10));
    struct Case
    {
        int nWidest;       // the shape's widest width before
        const char* taper; // chosen
        const char* width; // chosen, or null to leave the list alone
        bool bTaken;
        int nTaperAfter, nWidestAfter;
    };
    const Case cases[] = {
        {4, "Tapered both ends", "7", true, 1, 7},
        // Past the list: nothing shows, and a tapered line needs a width.
        {12, "Tapered end 2", nullptr, false, 1, 12},
        {12, "Tapered end 2", "10", true, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taper);
        pShape = m_w->Current()->GetTopSelectedShape();
        pShape->SetT2Value(c.nWidest);
        const bool bUntapered = pShape->GetBosValue() == 0;
        bool bNoneAndDisabled = false, bEnabledAfter = false;
        qxtest::Messages().Clear();
        CDialog::SetModalDriver([&](CDialog& d) {
            bNoneAndDisabled = !d.GetDlgItem(CBorderStyleDlg::IDC_WIDEST)->IsWindowEnabled()
                               && qxtest::Selected(d, CBorderStyleDlg::IDC_TAPER) == CString("None");
            qxtest::Choose(d, CBorderStyleDlg::IDC_TAPER, c.taper);
            bEnabledAfter = d.GetDlgItem(CBorderStyleDlg::IDC_WIDEST)->IsWindowEnabled();
            if (c.width)
                qxtest::Choose(d, CBorderStyleDlg::IDC_WIDEST, c.width);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            if (d.GetSafeHwnd() && d.IsWindowVisible())
                d.EndDialog(IDCANCEL);
        });
        m_pFrame->SendMessage(WM_COMMAND, 943, 0);
        CDialog::SetModalDriver(nullptr);
        pShape = m_w->Current()->GetTopSelectedShape();
        EXPECT_TRUE(bEnabledAfter);
        EXPECT_EQ(c.bTaken ? 0u : 1u, qxtest::Messages().Count());
        EXPECT_EQ(c.nTaperAfter, pShape->GetBosValue());
        EXPECT_EQ(c.nWidestAfter, pShape->GetT2Value());
        // An untapered line shows "None" with the width list off.
        EXPECT_EQ(bUntapered, bNoneAndDisabled);
    }
}

TEST_F(ShapeFillTest, TheThicknessWindowRefusesItsEmptyEntries)
{
    m_pFrame->m_nBorderWidth = 3;
    for (const char* entry : {"", "5"}) {
        SCOPED_TRACE(entry);
        qxtest::Messages().Clear();
        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pList = qxtest::Combo(d, CBorderThickDlg::IDC_WIDTH);
            pList->SetCurSel(*entry ? 5 : 22);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            if (d.GetSafeHwnd() && d.IsWindowVisible())
                d.EndDialog(IDCANCEL);
        });
        m_pFrame->SendMessage(WM_COMMAND, 32827, 0);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(*entry ? 5 : 3, m_pFrame->m_nBorderWidth);
        EXPECT_EQ(*entry ? 0u : 1u, qxtest::Messages().Count());
    }
}

} // namespace

namespace {

// "Grab" takes the colour of a shape clicked on the canvas; closing the
// dialog gives the tool before it back.
TEST_F(ShapeFillTest, GrabTakesAShapesColourFromTheCanvas)
{
    AddRect(20, RGB(10, 10, 10));
    ShapeByFrame* pOther = AddRect(150, RGB(30, 140, 250), 51);
    pOther->Deselect();
    m_pFrame->UpdateSelectionState();
    Redraw();
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Click(pDlg->GetColorPage(), CFillColorPage::IDC_GRAB);
    EXPECT_EQ(700, m_pFrame->m_nCurrentTool);
    m_w->Click(At(170, 35));
    Pump();
    EXPECT_EQ(RGB(30, 140, 250), pDlg->GetColor());
    EXPECT_STREQ("#1E8CFA", Text(pDlg->GetColorPage(), CFillColorPage::IDC_HEX));
    EXPECT_STREQ("20", Text(pDlg->GetColorPage(), CFillPage::IDC_TRANSPARENCY));
    Click(pDlg, CFillBodyDlg::IDC_CANCEL);
    EXPECT_NE(700, m_pFrame->m_nCurrentTool);

    // The gradient page's "Grab" takes a shape's whole gradient.
    auto* pGradient = new CGradient;
    pGradient->SetLinear(0);
    for (auto [pos, cr] : {std::pair{0.0f, RGB(250, 0, 0)}, {0.4f, RGB(0, 250, 0)}, {1.0f, RGB(0, 0, 250)}}) {
        auto* pBand = new CGradientBand;
        pBand->m_fPosition = pos;
        pBand->m_crColor = cr;
        pGradient->AddBand(pBand);
    }
    pOther->SetGradient(pGradient);
    Redraw();
    pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Click(pDlg, CFillBodyDlg::IDC_GRADIENT);
    ASSERT_EQ(2, pDlg->GetMarkerCount());
    Click(pDlg->GetGradientPage(), CGradientPage::IDC_GRAB);
    EXPECT_EQ(701, m_pFrame->m_nCurrentTool);
    m_w->Click(At(170, 35));
    Pump();
    ASSERT_EQ(3, pDlg->GetMarkerCount());
    EXPECT_TRUE(pDlg->m_bRadial);
    EXPECT_EQ(RGB(0, 250, 0), pDlg->GetMarker(1)->m_crColor);
    EXPECT_FLOAT_EQ(0.4f, pDlg->GetMarker(1)->m_fPosition);
    Click(pDlg, CFillBodyDlg::IDC_CANCEL);
    EXPECT_NE(701, m_pFrame->m_nCurrentTool);
}

} // namespace

namespace {

// The five-stop radial fill, exported and played by the independent player
// of tests/player (headless Chromium): its picture of the frame matches the
// canvas's own picture of it (as Play Once captures it). Needs node,
// /usr/bin/chromium and tests/player/node_modules, which ./setup installs.
TEST_F(ShapeFillTest, ARadialFillPlaysAsTheCanvasPaintsIt)
{
    const std::string node = QStandardPaths::findExecutable("node").toStdString();
    const std::string modules = std::string(QX_SOURCE_DIR) + "/tests/player/node_modules/";
    ASSERT_FALSE(node.empty()) << "node is not installed; run ./setup";
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/chromium")) << "chromium is not installed; run ./setup";
    ASSERT_TRUE(std::filesystem::exists(modules + "@ruffle-rs/ruffle/ruffle.js")) << "run ./setup for the player";

    m_pDoc->m_crBackground = RGB(255, 255, 255);
    AddRect(50, RGB(10, 10, 10), 0, 300, 220);
    FillWithFiveStops();
    ASSERT_NE(nullptr, m_w->Current()->GetTopSelectedShape()->GetGradient());
    m_pDoc->ResetFrames();
    m_pFrame->UpdateSelectionState();

    swftest::ScratchFolder scratch;
    const std::string movie = scratch.File("fill.swf");
    ASSERT_TRUE(m_pDoc->ExportSwf(movie.c_str(), TRUE, TRUE, FALSE));
    // The canvas's picture of the frame.
    const std::string prefix = scratch.File("canvas-");
    m_pFrame->UpdateMovieFrameRect(m_pFrame->m_ptMovieOrigin, 1.0f);
    m_pFrame->m_bFastestSpeed = 1;
    m_pDoc->m_CaptureBase = CString(prefix.c_str());
    m_pDoc->m_CaptureExt = "png";
    m_pDoc->m_nCaptureNumber = 1;
    m_pDoc->m_nCaptureDigits = 3;
    m_pDoc->m_bCaptureWhilePlaying = 1;
    m_pFrame->m_bPlaying = 1;
    m_pFrame->m_bPlayOnce = 1;
    m_pFrame->m_bPlayLoop = 0;
    m_pDoc->PlayOnCanvas(m_pView);
    m_pFrame->m_bPlaying = m_pFrame->m_bPlayOnce = 0;

    const std::string played = scratch.File("played");
    QProcess player;
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(QString::fromStdString(node),
                 {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/player/play.mjs"), "--out",
                  QString::fromStdString(played), "--browser", "/usr/bin/chromium", "--movie",
                  QString::fromStdString(movie), "--frames", "1"});
    ASSERT_TRUE(player.waitForStarted(10000));
    ASSERT_TRUE(player.waitForFinished(120000)) << player.readAll().toStdString();
    ASSERT_EQ(0, player.exitCode()) << player.readAll().toStdString();

    QFile result(QString::fromStdString(played + "/fill.json"));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(result.readAll()).object();
    const QImage seen(json["frames"].toObject()["1"].toString());
    const QImage own(QString::fromStdString(prefix + "001.png"));
    ASSERT_FALSE(own.isNull());
    ASSERT_FALSE(seen.isNull());
    QImage blank(own.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(qxtest::MeanDifference(own, blank), 10.0) << "the gradient shows";
    const double difference = qxtest::MeanDifference(own, seen);
    EXPECT_GE(difference, 0.0) << own.width() << " x " << own.height() << " against " << seen.width() << " x "
                               << seen.height();
    // The two interpolate the colour table each their own way: over a fill
    // this large they differ by a level here and there (about 0.8 on
    // average); a wrong stop, ratio or centre differs by tens.
    EXPECT_LE(difference, 1.5);
    std::printf("[ player   ] radial five-stop fill, mean difference %.4f\n", difference);
    if (const char* keep = std::getenv("QX_FILL_PLAYER_KEEP")) {
        own.save(QString(keep) + "/canvas.png");
        seen.save(QString(keep) + "/player.png");
    }
}

} // namespace

namespace {

// The colour applied in "Shape Fill" is the next shape's colour, whichever
// tool draws it; at the basic level the placement buttons never show.
TEST_F(ShapeFillTest, TheAppliedColourIsTheNextShapesColourForEveryTool)
{
    AddRect(20, RGB(10, 10, 10));
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    Type(pDlg->GetColorPage(), CFillColorPage::IDC_HEX, "#30A060");
    Click(pDlg, IDOK);
    m_pDoc->ResetFrames();
    m_pFrame->UpdateSelectionState();
    struct Case
    {
        UINT nTool;
        bool bDrag;
    };
    // Rectangle, ellipse, freehand (dragged); point by point (clicked).
    for (const Case& c : {Case{32775, true}, Case{32779, true}, Case{640, true}, Case{32781, false}}) {
        SCOPED_TRACE(c.nTool);
        const int nBefore = m_w->Current()->GetShapeCount();
        ASSERT_TRUE(m_w->ChooseMenu(c.nTool));
        if (c.bDrag) {
            m_w->Drag(At(60, 120), At(160, 200), 8);
        } else {
            m_w->Click(At(60, 120));
            m_w->Click(At(160, 130));
            m_w->Mouse(QEvent::MouseButtonPress, At(110, 200));
            m_w->Mouse(QEvent::MouseButtonRelease, At(110, 200));
            m_w->Mouse(QEvent::MouseButtonPress, At(110, 200));
            m_w->Mouse(QEvent::MouseButtonDblClick, At(110, 200));
            m_w->Mouse(QEvent::MouseButtonRelease, At(110, 200));
        }
        Pump();
        ASSERT_EQ(nBefore + 1, m_w->Current()->GetShapeCount());
        EXPECT_EQ(RGB(0x30, 0xA0, 0x60), m_w->Current()->GetShape(nBefore)->GetBodyColor());
    }

    m_w.reset();
    m_w = std::make_unique<qxtest::ToolWindow>(QX_SKILL_BASIC);
    m_pDoc = m_w->Doc();
    m_pFrame = m_w->Frame();
    m_pView = m_w->View();
    AddRect(20, RGB(10, 10, 10));
    pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    for (UINT nKind : {CFillBodyDlg::IDC_GRADIENT, CFillBodyDlg::IDC_IMAGE, CFillBodyDlg::IDC_SOLID}) {
        Click(pDlg, nKind);
        for (UINT nID : {CFillBodyDlg::IDC_ROTATE, CFillBodyDlg::IDC_SCALE, CFillBodyDlg::IDC_TRANSLATE})
            EXPECT_FALSE(pDlg->GetDlgItem(nID)->IsWindowVisible()) << nKind;
    }
}

} // namespace

namespace {

// The collapse button leaves the dialog's title bar in its place.
TEST_F(ShapeFillTest, CollapseLeavesTheTitleBar)
{
    AddRect(20, RGB(10, 10, 10));
    CFillBodyDlg* pDlg = Open();
    ASSERT_NE(nullptr, pDlg);
    ASSERT_NE(nullptr, m_pFrame->m_pFillTitle);
    Click(pDlg, CFillBodyDlg::IDC_COLLAPSE);
    EXPECT_FALSE(pDlg->IsWindowVisible());
    EXPECT_TRUE(m_pFrame->m_pFillTitle->IsWindowVisible());
    CString caption;
    m_pFrame->m_pFillTitle->GetWindowText(caption);
    EXPECT_STREQ("Shape Fill", caption);
}

} // namespace
