// Objects > Color/Image Fill... (113, key F): the fill of the selection. It
// opens "Shape Fill" (panels/FillBodyDlg.h) on the topmost selected object's
// fill: its colour and transparency, its gradient or its image with the
// image's placement. The window takes the main window's one fill-dialog slot
// (m_pFillDlg), which command 497 empties; the command pressed again closes
// it. The dialog's Apply comes back here to fill the selection as one
// undoable edit.
#include "app/MainFrame.h"

#include "app/TitleBarDlg.h"
#include "app/ToolPalette.h"
#include "app/ZivDoc.h"
#include "import/DavBitmap.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "panels/BorderStyleDlg.h"
#include "panels/ColorWindowDlgs.h"
#include "panels/FillBodyDlg.h"
#include "model/ZivMovie.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "text/fonts/GlyphHolder.h"
#include "tools/GlobalOps.h"

#include <algorithm>
#include <memory>

namespace {

constexpr UINT kFillSelected = 113, kLineColor = 114, kBackgroundColor = 1055, kBorderStyle = 943;
constexpr UINT kSelectShapeFirst = 2070;   // "First select a shape."

} // namespace

void CMainFrame::MapFillColorCommands()
{
    MapCommand(kFillSelected, [this] { OnFillSelected(); });
    MapUpdate(kFillSelected, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying && !m_bBonesMode); });
    MapCommand(kLineColor, [this] { OnLineColor(); });
    // One colour window at a time: Line Color and Background Color wait
    // until the open one is closed.
    MapUpdate(kLineColor, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying && !m_bFillDlgOpen && !m_bBonesMode); });
    MapCommand(kBackgroundColor, [this] { OnBackgroundColor(); });
    MapCommand(kBorderStyle, [this] { OnBorderStyle(); });
    // The background is the main movie's: not while a clip's or a button's
    // own timeline is edited.
    MapUpdate(kBackgroundColor, [this](CCmdUI* pCmdUI) {
        const CZivDoc* pDoc = GetDocument();
        const CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
        pCmdUI->Enable(!m_bPlaying && !m_bFillDlgOpen && (!pMovie || pMovie->m_bMainMovie) && !IsEditingButtonMovie()
                       && !m_bBonesMode);
    });
}

void CMainFrame::OpenFillWindow(CFillDlg* pDlg, UINT nTemplate)
{
    m_bFillDlgOpen = 1;
    m_pFillDlg = pDlg;
    pDlg->Create(nTemplate, this);
    pDlg->ShowWindow(SW_SHOW);
}

void CMainFrame::OnLineColor()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    CloseFillDialog();
    CloseFillAndEffectDialogs();
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    // The topmost selected shape's line, or the drawing line.
    const ShapeByFrame* pTop = TopSelectedShape();
    const COLORREF cr = pTop ? pTop->GetBorderColor() : m_crBorderColor;
    const int nTransparency = pTop ? pTop->GetBorderTransparency() : m_nBorderTransparency;
    OpenFillWindow(new CBorderColorDlg(cr, nTransparency, this), CBorderColorDlg::IDD);
}

void CMainFrame::OnBackgroundColor()
{
    if (m_bPlaying)
        return;
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    EndCurrentMode(1, 1);
    CloseFillDialog();
    CloseFillAndEffectDialogs();
    m_nCurrentTool = static_cast<int>(kBackgroundColor);
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    m_bPointMode = 0;
    OpenFillWindow(new CBackgroundColorDlg(pDoc->m_crBackground, this), CBackgroundColorDlg::IDD);
}

void CMainFrame::ApplyLineColorToSelection()
{
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    QxEditStyle().BeginCommand();
    CGlobalBorderColor(this).Execute();
    InvalidateView(TRUE);
    RefreshPropertiesPanel();
    if (CZivDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}

ShapeByFrame* CMainFrame::TopSelectedShape()
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    return pFrame ? pFrame->GetTopSelectedShape() : nullptr;
}

void CMainFrame::OnFillSelected()
{
    if (m_bPlaying)
        return;
    ShapeByFrame* pTop = TopSelectedShape();
    if (!pTop) {
        AfxMessageBox(kSelectShapeFirst, MB_OK);
        return;
    }
    // The command toggles its window.
    if (m_pFillDlg) {
        CloseFillDialog();
        return;
    }
    CloseFillAndEffectDialogs();
    EndCurrentMode(1, 1);
    // No drawing tool's options apply while the fill is edited.
    QxShowPaletteOptionPage(this, CToolsDlgBase::kBlankPage);
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    m_nCurrentOverlay = 0;
    // A drawing held as a symbol keeps its image and placement on the
    // shape inside it.
    ShapeByFrame* pFillShape = pTop;
    if (pTop->IsNonText()) {
        const CShapeParent* pParent = pTop->GetParentShape();
        CGlyphHolder* pHolder = pParent ? pParent->GetGlyphHolder() : nullptr;
        if (ShapeByFrame* pInner = pHolder ? pHolder->GetCurrentShape() : nullptr)
            pFillShape = pInner;
    }
    const CShapeParent* pDefinition = pFillShape->GetParentShape();
    const CShapeBitmap* pImage = pDefinition ? pDefinition->GetShapeBitmap() : nullptr;
    const CString imageFile = pImage ? pImage->GetFileName() : CString();
    // The dialog places the image from the shape's top-left corner, as the
    // fill is applied.
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    pFillShape->GetBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const float imageMatrix[6] = {pFillShape->GetBitmapScaleX(), pFillShape->GetBitmapScaleY(),
                                  pFillShape->GetBitmapSkew0(),  pFillShape->GetBitmapSkew1(),
                                  pFillShape->GetBitmapTx() - left, pFillShape->GetBitmapTy() - top};
    m_nCurrentTool = static_cast<int>(kFillSelected);
    auto* pDlg = new CFillBodyDlg(pTop->GetBodyColor(), pTop->GetBodyTransparency(), imageFile, pTop->GetGradient(),
                                  imageMatrix, this);
    m_bFillDlgOpen = 1;
    m_pFillDlg = pDlg;
    pDlg->Create(CFillBodyDlg::IDD, this);
    pDlg->ShowWindow(SW_SHOW);
    // The bar the dialog collapses to.
    QxCreateTitleBar<CFillTitleDlg>(this);
}

void CMainFrame::ApplyFillToSelection()
{
    // A symbol's drawing changes for every instance only after the one
    // question of this edit.
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    QxEditStyle().BeginCommand();
    CGlobalBodyColor(this).Execute();
    InvalidateView(TRUE);
    RefreshPropertiesPanel();
    if (CZivDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}

void CMainFrame::ApplyGradientToSelection(const CGradient& gradient)
{
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    QxEditStyle().BeginCommand();
    CGlobalGradientFill(this, &gradient).Execute();
    InvalidateView(TRUE);
    if (CZivDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}

BOOL CMainFrame::ApplyImageToSelection(const CString& imageFile, const float imageMatrix[6])
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || imageFile.IsEmpty())
        return FALSE;
    // The document's image for the file, read when it has none yet.
    CShapeBitmap* pImage = pDoc->GetBitmapOfFile(imageFile);
    if (!pImage)
        return FALSE;
    const int nIndex = pDoc->GetBitmapIndex(pImage);
    if (nIndex < 0)
        return FALSE;
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    QxEditStyle().BeginCommand();
    CGlobalShapeBitmap(this, nIndex, imageMatrix[0], imageMatrix[1], imageMatrix[2], imageMatrix[3], imageMatrix[4],
                       imageMatrix[5])
        .Execute();
    InvalidateView(TRUE);
    pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}

void CMainFrame::OnBorderStyle()
{
    if (m_bPlaying)
        return;
    const ShapeByFrame* pTop = TopSelectedShape();
    if (!pTop)
        return;
    EndCurrentMode(1, 1);
    // The list starts at 2 pixels: narrower widths show as 2.
    const int nWidest = std::max(2, pTop->GetT2Value());
    CBorderStyleDlg dialog(pTop->GetBosValue(), nWidest - 2, this);
    if (dialog.DoModal() != IDOK)
        return;
    QxEditStyleState& style = QxEditStyle();
    style.nBorderStyle = dialog.m_nTaper;
    // An untapered line chosen without a width keeps its widest width.
    style.nBorderThickness2 = dialog.m_nWidestIndex >= 0 ? dialog.m_nWidestIndex + 2 : nWidest;
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    style.BeginCommand();
    CGlobalBorderStyle(this).Execute();
    InvalidateView(TRUE);
    RefreshPropertiesPanel();
    if (CZivDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}
