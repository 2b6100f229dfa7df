#include "tools/JQueryWidgetTools.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "view/ZivView.h"


IMPLEMENT_DYNAMIC(DrawJQueryTool, PrimitiveShapeTool)
IMPLEMENT_DYNAMIC(DrawJQueryButton, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryTextInput, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryCheckBox, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryRadioBox, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryListView, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryContainer, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryToolbar, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryNavbar, DrawJQueryToolbar)

namespace {

// The text size of every new widget.
constexpr int kWidgetTextSize = 18;
// What the new widgets stand above the box's top.
constexpr int kWidgetTopOffset = 8;

CZivDoc* DocumentOf(CMainFrame* f)
{
    return f ? f->GetDocument() : nullptr;
}

// The definition named by the movie's generator, on top of the others and
// in the movie's list.
template <class Definition>
Definition* AddDefinition(CZivDoc* pDoc, Definition* pDefinition)
{
    pDefinition->AssignNextLevelIn(pDoc->GetCurrentMovie());
    pDoc->AddShapeParent(pDefinition);
    return pDefinition;
}

// A widget with a text: its text asked first; the state at the box's
// corner, 8 higher, with the fixed size.
template <class Definition, class Frame>
ShapeByFrame* MakeTextWidget(CMainFrame* f, const CRect* pBox, const char* caption, BOOL bAllowBlank,
                             void (CZivMovie::*makeName)(CString&) const, float width, float height)
{
    CZivDoc* pDoc = DocumentOf(f);
    if (!pDoc || !pDoc->GetCurrentMovie())
        return nullptr;
    CString text;
    CShapeFont* pFont = DrawJQueryTool::AskWidgetText(f, caption, bAllowBlank, text);
    if (!pFont) {
        if (!bAllowBlank)
            return nullptr;
        // The text input goes on with an empty text, in the shared font.
        text.Empty();
        pFont = DrawJQueryTool::WidgetFont(pDoc);
    }
    CString name;
    (pDoc->GetCurrentMovie()->*makeName)(name);
    auto* pDefinition = AddDefinition(pDoc, new Definition(name, text, pFont, kWidgetTextSize));
    auto* pShape = new Frame(pDefinition);
    if (pBox) {
        pShape->SetXTranslate(static_cast<float>(pBox->left));
        pShape->SetYTranslate(static_cast<float>(pBox->top - kWidgetTopOffset));
    }
    pShape->SetBoxWidth(width);
    pShape->SetBoxHeight(height);
    return pShape;
}

// A group: named, its state at the place with the size given.
template <class Definition, class Frame>
ShapeByFrame* MakeGroupWidget(CMainFrame* f, void (CZivMovie::*makeName)(CString&) const, float x, float y,
                              float width, float height)
{
    CZivDoc* pDoc = DocumentOf(f);
    if (!pDoc || !pDoc->GetCurrentMovie())
        return nullptr;
    CString name;
    (pDoc->GetCurrentMovie()->*makeName)(name);
    auto* pDefinition = AddDefinition(pDoc, new Definition);
    pDefinition->SetName(name);
    auto* pShape = new Frame(pDefinition);
    pShape->SetXTranslate(x);
    pShape->SetYTranslate(y);
    pShape->SetBoxWidth(width);
    pShape->SetBoxHeight(height);
    return pShape;
}

// A group that takes the box whole.
template <class Definition, class Frame>
ShapeByFrame* MakeBoxGroup(CMainFrame* f, void (CZivMovie::*makeName)(CString&) const, const CRect& box)
{
    return MakeGroupWidget<Definition, Frame>(f, makeName, static_cast<float>(box.left), static_cast<float>(box.top),
                                              static_cast<float>(box.Width()), static_cast<float>(box.Height()));
}

} // namespace

// ---------------------------------------------------------------------------
// The text dialog

CJQueryWidgetText::CJQueryWidgetText(const CString& text, const CString& caption, BOOL bAllowBlank, CWnd* pParent)
    : CDialog(IDD, pParent), m_bAllowBlank(bAllowBlank), m_sText(text), m_sCaption(caption)
{
}

void CJQueryWidgetText::BuildControls()
{
    SetTemplate("Text", 188, 47);
    AddStatic("Text", IDC_STATIC, 8, 9, 22, 9);
    AddEdit(IDC_TEXT, 31, 7, 148, 14);
    AddButton("OK", IDOK, 75, 28, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 28, 50, 14);
}

void CJQueryWidgetText::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_sText);
}

BOOL CJQueryWidgetText::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_sCaption);
    return TRUE;
}

void CJQueryWidgetText::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!m_bAllowBlank && m_sText.IsEmpty()) {
        AfxMessageBox("Blank string is not allowed", MB_OK);
        return;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// DrawJQueryTool

CShapeFont* DrawJQueryTool::WidgetFont(CZivDoc* pDoc)
{
    if (!pDoc)
        return nullptr;
    if (CShapeFont* pFont = pDoc->FindFont("Arial", 600, FALSE, 0, 0, FALSE, 0))
        return pFont;
    auto* pFont = new CShapeFont("Arial", 600, FALSE, 0);
    pDoc->AddFont(pFont);
    return pFont;
}

CShapeFont* DrawJQueryTool::AskWidgetText(CMainFrame* pFrame, const CString& caption, BOOL bAllowBlank, CString& text)
{
    CJQueryWidgetText dialog(text, caption, bAllowBlank, pFrame);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    text = dialog.m_sText;
    CZivDoc* pDoc = DocumentOf(pFrame);
    CShapeFont* pFont = WidgetFont(pDoc);
    if (pFont) {
        LOGFONT logFont = QxDesignLogFont(*pFont);
        QxCreateGlyphs(pDoc, logFont, pFont, text, FALSE);
    }
    return pFont;
}

void DrawJQueryTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    TrackBox(nFlags, point, 0, 0);
}

void DrawJQueryTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CRect box;
    if (!EndModelBox(point, box))
        return;
    ShapeByFrame* pShape = CreateWidget(box);
    if (!pShape) {
        // The text was cancelled: nothing is made and the tool stays.
        CMainFrame* f = m_pMainFrame;
        if (CZivView* pView = f->GetView())
            pView->Invalidate(TRUE);
        f->m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
        return;
    }
    FinishNewShape(this, pShape);
}

ShapeByFrame* DrawJQueryButton::CreateWidget(const CRect& box)
{
    return MakeTextWidget<CShapeJQueryButton, CJQueryButtonByFrame>(m_pMainFrame, &box, "Button Label", FALSE,
                                                                    &CZivMovie::MakeJqButtonInstanceName, 89, 47);
}

ShapeByFrame* DrawJQueryTextInput::CreateWidget(const CRect& box)
{
    return MakeTextWidget<CShapeJQueryTextInput, CJQueryTextInputByFrame>(
        m_pMainFrame, &box, "TextInput Text", TRUE, &CZivMovie::MakeJqTextInputInstanceName, 184, 37);
}

ShapeByFrame* DrawJQueryCheckBox::CreateWidget(const CRect& box)
{
    return MakeTextWidget<CShapeJQueryCheckBox, CJQueryCheckBoxByFrame>(
        m_pMainFrame, &box, "Checkbox Label", FALSE, &CZivMovie::MakeJqCheckBoxInstanceName, 89, 47);
}

ShapeByFrame* DrawJQueryRadioBox::CreateWidget(const CRect& box)
{
    return MakeTextWidget<CShapeJQueryRadioBox, CJQueryRadioBoxByFrame>(
        m_pMainFrame, &box, "Radiobox Label", FALSE, &CZivMovie::MakeJqRadioInstanceName, 89, 47);
}

ShapeByFrame* DrawJQueryListView::CreateWidget(const CRect& box)
{
    return MakeBoxGroup<CShapeJQueryListView, CJQueryListViewShapeGroup>(m_pMainFrame,
                                                                         &CZivMovie::MakeJqListViewInstanceName, box);
}

ShapeByFrame* DrawJQueryContainer::CreateWidget(const CRect& box)
{
    return MakeGroupWidget<CShapeJQueryContainer, CJQueryContainerShapeGroup>(
        m_pMainFrame, &CZivMovie::MakeJqContainerInstanceName, static_cast<float>(box.left),
        static_cast<float>(box.top - kWidgetTopOffset), 89, 47);
}

ShapeByFrame* DrawJQueryToolbar::CreateWidget(const CRect& box)
{
    return MakeBoxGroup<CShapeJQueryToolbar, CJQueryToolbarShapeGroup>(m_pMainFrame,
                                                                       &CZivMovie::MakeJqToolbarInstanceName, box);
}

ShapeByFrame* DrawJQueryNavbar::CreateWidget(const CRect& box)
{
    return MakeBoxGroup<CShapeJQueryNavbar, CJQueryNavbarShapeGroup>(m_pMainFrame,
                                                                     &CZivMovie::MakeJqNavbarInstanceName, box);
}

BOOL DrawJQueryToolbar::AddAtTop()
{
    CMainFrame* f = m_pMainFrame;
    CZivDoc* pDoc = DocumentOf(f);
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(f->m_nCurrentKeyFrame) : nullptr;
    if (!pKeyFrame)
        return 0;
    const BOOL bNavbar = BarHeight() == 36;
    int count = 0;
    for (int i = 0; i < pKeyFrame->GetShapeCount(); ++i) {
        const ShapeByFrame* p = pKeyFrame->GetShape(i);
        count += p && (bNavbar ? p->IsJQueryNavbar() : p->IsJQueryToolbar()) ? 1 : 0;
    }
    if (count >= 2) {
        AfxMessageBox(bNavbar ? "Page already has 2 Navbars." : "Page already has 2 Toolbars.", MB_OK);
        return 0;
    }
    const int left = QxJQueryStageLeft(*pDoc), top = QxJQueryStageTop(*pDoc);
    const CRect box(left, top, left + pDoc->m_nMovieWidth, top + BarHeight());
    ShapeByFrame* pShape = CreateWidget(box);
    return pShape ? FinishNewShape(this, pShape) : 0;
}
