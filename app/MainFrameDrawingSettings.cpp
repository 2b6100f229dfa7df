// The settings with which new shapes are drawn, and the commands that
// change them and apply them at once to the selection as one undoable edit:
// the border width (with the fraction of a pixel of the two thin widths),
// filling, the size of the area in which a click picks a point, whether
// selected points are drawn and whether the canvas is anti-aliased; with
// them Overlay Main Movie, how the main movie shows under a clip's or a
// button's timeline. Most
// border and fill commands have no menu entry: the properties panel's rows
// post them. UpdateFromSelectedShape takes the settings back from an object.
#include "app/MainFrame.h"

#include "app/ViewSpriteParentDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/FillPreview.h"
#include "model/KeyFramePaint.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "panels/BorderThickDlg.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "panels/PropertyList.h"
#include "platform/Cursor.h"
#include "platform/Menu.h"
#include "platform/StringTable.h"
#include "tools/GlobalOps.h"

#include <algorithm>

namespace {

constexpr UINT kNoBorder = 32885, kBorderThickness = 32827;
constexpr UINT kSelectionAreaSmall = 32832, kSelectionAreaMedium = 32833, kSelectionAreaBig = 32834;
constexpr UINT kFilledShape = 32862, kTransparentFill = 32863, kHideSelection = 32865, kAntialiased = 32869;
constexpr UINT kOverlayMainMovie = 33084;
// Menu texts of Hide Selection while the points are shown and hidden.
constexpr UINT kHidePointsText = 2263, kShowPointsText = 2264;

// The border commands of the properties panel's width row, with the width
// and fraction each sets. 744 sets 8, the same as 32844.
struct BorderChoice
{
    UINT nID;
    int nWidth;
    float fFraction;
};
constexpr BorderChoice kBorders[] = {
    {kNoBorder, 0, 1.0f}, {746, 1, 0.25f}, {747, 1, 0.5f}, {32828, 1, 1.0f}, {32829, 2, 1.0f}, {32830, 3, 1.0f},
    {32831, 4, 1.0f},     {32841, 5, 1.0f}, {32842, 6, 1.0f}, {32843, 7, 1.0f}, {32844, 8, 1.0f}, {737, 9, 1.0f},
    {738, 10, 1.0f},      {739, 11, 1.0f},  {740, 12, 1.0f},  {741, 13, 1.0f},  {742, 14, 1.0f},  {743, 15, 1.0f},
    {744, 8, 1.0f},
};

struct SelectionArea
{
    UINT nID;
    int nSize;
};
constexpr SelectionArea kSelectionAreas[] = {
    {kSelectionAreaSmall, 2}, {kSelectionAreaMedium, 3}, {kSelectionAreaBig, 4}};

// The half side of a point's handle, in which a click picks the point, for
// a selection area: Medium keeps the handles the canvas has always drawn.
int HandleHalfSizeFor(int nPointHitSize)
{
    return nPointHitSize + 1;
}

// The properties panel's "Is filled" row posts Filled Shape for both of its
// choices. When it is the row just chosen, the answer is the fill it names
// (0 no, 1 yes); otherwise -1, and the command flips the setting.
constexpr int kIsFilledRow = 2;
int FillChosenInPanel(CWnd* pPanel)
{
    auto* pDlg = dynamic_cast<CPropertiesDlg*>(pPanel);
    CPropertyList* pList = pDlg ? pDlg->GetCurrentPageList() : nullptr;
    if (!pList || pList->m_nLastRowID != kIsFilledRow)
        return -1;
    const CPropertyItem* pItem = pList->FindPropertyItem(kIsFilledRow);
    if (!pItem || !pItem->IsChoice() || (pItem->m_nChoice != 0 && pItem->m_nChoice != 1))
        return -1;
    return pItem->m_nChoice;
}

} // namespace

void CMainFrame::MapDrawingSettingsCommands()
{
    for (const BorderChoice& border : kBorders) {
        const int nWidth = border.nWidth;
        const float fFraction = border.fFraction;
        // The panel's rows post these whatever the play state.
        MapCommand(border.nID, [this, nWidth, fFraction] { SetBorderWidth(nWidth, fFraction); });
    }
    MapUpdate(kNoBorder, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying); });

    MapCommand(kBorderThickness, [this] {
        if (m_bPlaying)
            return;
        CBorderThickDlg dlg(m_nBorderWidth, this);
        // An entry left unchosen keeps the width as it was.
        if (dlg.DoModal() != IDOK || dlg.m_nWidth < 0)
            return;
        m_nBorderWidth = dlg.m_nWidth;
        SetBorderWidth(m_nBorderWidth, 1.0f);
        if (CZivDoc* pDoc = GetDocument())
            pDoc->SetModifiedFlag(TRUE);
    });
    MapUpdate(kBorderThickness, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying); });

    for (const SelectionArea& area : kSelectionAreas) {
        const int nSize = area.nSize;
        MapCommand(area.nID, [this, nSize] {
            if (m_bPlaying)
                return;
            m_nPointHitSize = nSize;
            ShapeByFrame::SetHandleHalfSize(HandleHalfSizeFor(m_nPointHitSize));
            InvalidateView(TRUE);
        });
        MapUpdate(area.nID, [this, nSize](CCmdUI* pCmdUI) {
            pCmdUI->Enable(!m_bPlaying);
            pCmdUI->SetCheck(m_nPointHitSize == nSize ? 1 : 0);
        });
    }

    // What Filled Shape and Transparent Fill do first.
    auto beginFillChange = [this] {
        EndCurrentMode(1, 1);
        m_bChangeAllInstances = 1;
        m_bAskedChangeAllInstances = 0;
        QxEditStyle().BeginCommand();
        m_nCurrentOverlay = 0;
        m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
        PublishCanvasState();
    };
    MapCommand(kFilledShape, [this, beginFillChange] {
        if (m_bPlaying)
            return;
        // Read before the change of mode, which may touch the panel.
        const int nChosen = FillChosenInPanel(m_pPropertiesDlg);
        const BOOL bFill = nChosen >= 0 ? nChosen : !m_bFilledShape;
        beginFillChange();
        m_bFilledShape = bFill ? 1 : 0;
        if (bFill)
            CGlobalFillColor(this).Execute();
        else
            CGlobalFillTransparent(this).Execute();
        RefreshPropertiesPanel();
    });
    MapUpdate(kFilledShape, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying);
        pCmdUI->SetCheck(m_bFilledShape ? 1 : 0);
    });
    MapCommand(kTransparentFill, [this, beginFillChange] {
        if (m_bPlaying)
            return;
        beginFillChange();
        CGlobalFillTransparent(this).Execute();
    });
    MapUpdate(kTransparentFill, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying);
        pCmdUI->SetCheck(m_bFilledShape ? 0 : 1);
    });

    MapCommand(kHideSelection, [this] {
        if (m_bPlaying)
            return;
        m_bHidePointSelection = !m_bHidePointSelection;
        if (CMenu* pMenu = GetMenu())
            pMenu->ModifyMenu(kHideSelection, MF_BYCOMMAND | MF_STRING, kHideSelection,
                              m_bHidePointSelection ? AfxLoadStringOr(kShowPointsText, "Show Points")
                                                    : AfxLoadStringOr(kHidePointsText, "Hide Points"));
        PublishCanvasState();
        InvalidateView(TRUE);
    });
    MapUpdate(kHideSelection, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
        pCmdUI->SetCheck(m_bHidePointSelection ? 1 : 0);
    });

    MapCommand(kAntialiased, [this] {
        if (m_bPlaying)
            return;
        m_bAntialiased = !m_bAntialiased;
        PublishCanvasState();
        InvalidateView(TRUE);
    });
    MapUpdate(kAntialiased, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(m_bAntialiased ? 1 : 0);
    });

    MapCommand(kOverlayMainMovie, [this] {
        CZivApp* pApp = QxGetZivApp();
        if (m_bPlaying || !pApp)
            return;
        CViewSpriteParent dlg(m_bOverlayMainMovie, QxTransparencyToPercent(pApp->nViewSpriteParentTrans), this);
        if (dlg.DoModal() == IDOK) {
            m_bOverlayMainMovie = dlg.m_bShow ? 1 : 0;
            // A percent typed outside 0 .. 100 stands for the nearest end.
            pApp->nViewSpriteParentTrans = QxPercentToTransparency(std::clamp(dlg.m_nPercent, 0, 100));
        }
        QxCanvasPaintState& paint = QxCanvasPaint();
        paint.bShowParentMovie = m_bOverlayMainMovie;
        paint.nParentTransparency = pApp->nViewSpriteParentTrans;
        InvalidateView(TRUE);
    });
    MapUpdate(kOverlayMainMovie, [this](CCmdUI* pCmdUI) {
        const CZivDoc* pDoc = GetDocument();
        pCmdUI->Enable(!m_bPlaying && pDoc && pDoc->GetCurrentMovie() != pDoc->GetMainMovie());
        pCmdUI->SetCheck(m_bOverlayMainMovie ? 1 : 0);
    });
}

void CMainFrame::SetBorderWidth(int nWidth, float fFraction)
{
    EndCurrentMode(1, 1);
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    m_nBorderWidth = nWidth;
    m_fBorderWidthScale = fFraction;
    // The edit gives each selected object the width and fraction; an
    // unfilled one refuses a width of 0 with a message and keeps its border.
    QxEditStyle().BeginCommand();
    CGlobalBorderThick(this).Execute();
    RefreshPropertiesPanel();
}

void CMainFrame::UpdateFromSelectedShape(ShapeByFrame* pShape)
{
    if (m_bPlaying)
        return;
    if (!pShape) {
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
        pShape = pFrame ? pFrame->GetTopSelectedShape() : nullptr;
    }
    if (pShape) {
        m_nBorderWidth = pShape->GetBorderThickness();
        m_bFilledShape = pShape->IsFilled();
        m_bLastSegmentClosed = pShape->IsClosed();
    }
    RefreshPropertiesPanel();
}
