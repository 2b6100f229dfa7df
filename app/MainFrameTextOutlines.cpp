// Transforms > Break Apart Text: Break into Text Characters turns every
// selected text of the current key frame into one text per character;
// Convert to a Shape with Points turns each into one drawn shape made of its
// glyph outlines. Each is one undo step of the key frame. The entries are
// enabled only while every selected object is a text.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/Cursor.h"

namespace {

constexpr UINT kBreakIntoCharacters = 32934, kConvertToShape = 32935;

} // namespace

void CMainFrame::MapTextOutlineCommands()
{
    const auto run = [this](UINT nID) {
        EndCurrentMode(1, 1);
        m_nCurrentTool = static_cast<int>(nID);
        m_nCurrentOverlay = 0;
        m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
        if (!pFrame)
            return;
        if (nID == kBreakIntoCharacters)
            pFrame->BreakTextIntoCharacters();
        else
            pFrame->ConvertTextToShapes();
        UpdateSelectionState();
        InvalidateView(TRUE);
        RefreshObjectList(1);
        RefreshMovieOverview(1);
    };
    const auto rule = [this](CCmdUI* pCmdUI) {
        BOOL bEnable = !m_bPlaying && m_bObjectsSelected && !IsEditingButtonMovie() && !m_bBonesMode;
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
        for (int i = 0; bEnable && pFrame && i < pFrame->GetShapeCount(); ++i) {
            const ShapeByFrame* pShape = pFrame->GetShape(i);
            if (pShape && pShape->IsVisible() && pShape->IsSelected() && !pShape->IsText())
                bEnable = 0;
        }
        pCmdUI->Enable(bEnable);
    };
    for (UINT nID : {kBreakIntoCharacters, kConvertToShape}) {
        MapCommand(nID, [run, nID] { run(nID); });
        MapUpdate(nID, rule);
    }
}
