// Objects > Color/Image Fill... (113, key F): the fill colour of the
// selection. It opens a modeless colour window ("Shape Fill") on the
// topmost selected object's colour and transparency; its Apply makes them
// the current drawing fill, so that new shapes take it too, and fills every
// selected object with it as one undoable edit ("Color fill"). The window
// takes the main window's one colour-window slot (m_pFillDlg), which
// command 497 empties; the command pressed again closes it.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/MessageBox.h"
#include "tools/DrawingOptionDialogs.h"
#include "tools/GlobalOps.h"

namespace {

constexpr UINT kFillSelected = 113;
constexpr UINT kSelectShapeFirst = 2070;   // "First select a shape."

// The colour window of the selection's fill ("Shape Fill"): a solid colour
// and a transparency. Apply takes them as the drawing fill and fills the
// selected objects with them.
class CFillBodyDlg : public CDrawFillColorDlg
{
public:
    CFillBodyDlg(COLORREF crColor, int nTransparency, CMainFrame* pMainFrame)
        : CDrawFillColorDlg(crColor, nTransparency, pMainFrame, nullptr)
    {
    }

protected:
    void StoreDefaults() override
    {
        CDrawFillColorDlg::StoreDefaults();
        m_pMainFrame->ApplyFillToSelection();
    }
};

} // namespace

void CMainFrame::MapFillColorCommands()
{
    MapCommand(kFillSelected, [this] { OnFillSelected(); });
    MapUpdate(kFillSelected, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying && !m_bBonesMode); });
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
    EndCurrentMode(1, 1);
    m_nCurrentOverlay = 0;
    OpenColorWindow(new CFillBodyDlg(pTop->GetBodyColor(), pTop->GetBodyTransparency(), this), "Shape Fill");
}

void CMainFrame::OpenColorWindow(CDrawFillColorDlg* pDlg, const char* pszCaption)
{
    m_bFillDlgOpen = 1;
    m_pFillDlg = pDlg;
    pDlg->SetCaption(pszCaption);
    pDlg->Create(CDrawFillColorDlg::IDD, this);
    pDlg->ShowWindow(SW_SHOW);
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
