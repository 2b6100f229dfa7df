// The switches of the properties panel's rows. A check-box row posts one id
// when it is checked and another when it is cleared: Is a symbol (508/509),
// Has states (503/507) and Has bones (530/529); a jQuery Mobile property row
// leaves its property and value with the main window and posts 6219. None of
// them has a menu entry. Turning shapes into symbols and back rewrites the
// current key frame (and, when the user agrees, the other key frames where a
// shape occurs) and cannot be undone: once an object has really changed,
// the edit histories of the movie's key frames are given up.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

#include <functional>

namespace {

constexpr UINT kButtonStatesOn = 503, kButtonStatesOff = 507;
constexpr UINT kBonesOn = 530, kBonesOff = 529;
constexpr UINT kConvertToSymbol = 508, kConvertFromSymbol = 509;
constexpr UINT kJQueryProperty = 6219;

void ShowStringBox(UINT nStringId)
{
    CString text;
    AfxLoadString(nStringId, text);
    AfxMessageBox(text, MB_OK);
}

// The first selected, editable button of the object (a group asks its
// members) goes into the slot; FALSE at a second one.
BOOL TakeActionButton(ShapeByFrame* pShape, CShapeParent*& pSlot)
{
    if (!pShape)
        return TRUE;
    // A button placed as such, or a symbol or group made a button.
    const CShapeParent* pDef = pShape->GetParentShape();
    const BOOL bButton = pShape->IsButton() || (pDef && pDef->IsBt());
    if (bButton && pShape->IsSelectedAndEditable()) {
        if (pSlot)
            return FALSE;
        pSlot = pShape->GetParentShape();
        return TRUE;
    }
    for (int i = 0; i < pShape->GetMemberCount(); ++i) {
        if (!TakeActionButton(pShape->GetMember(i), pSlot))
            return FALSE;
    }
    return TRUE;
}

} // namespace

void CMainFrame::MapSymbolSwitchCommands()
{
    MapCommand(kButtonStatesOn, [this] { OnButtonStates(kButtonStatesOn); });
    MapCommand(kButtonStatesOff, [this] { OnButtonStates(kButtonStatesOff); });
    MapCommand(kBonesOn, [this] { OnBonesSwitch(kBonesOn); });
    MapCommand(kBonesOff, [this] { OnBonesSwitch(kBonesOff); });
    MapCommand(kConvertToSymbol, &CMainFrame::OnConvertToSymbol);
    MapCommand(kConvertFromSymbol, &CMainFrame::OnConvertFromSymbol);
    MapCommand(kJQueryProperty, &CMainFrame::OnJQueryProperty);
}

// ---------------------------------------------------------------------------
// Has states

void CMainFrame::OnButtonStates(UINT nID)
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (m_bPlaying || !pFrame || pFrame->GetShapeCount() == 0)
        return;
    m_pButtonMovie = nullptr;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        if (!TakeActionButton(pFrame->GetShape(i), m_pButtonMovie)) {
            ShowStringBox(2079);
            return;
        }
    }
    if (CShapeParent* pButton = m_pButtonMovie) {
        const BOOL bWant = nID == kButtonStatesOn ? 1 : 0;
        if ((pButton->HasStates() ? 1 : 0) != bWant) {
            pButton->SetHasStates(bWant);
            if ((pButton->HasStates() ? 1 : 0) == bWant)
                RefreshPropertiesPanel();
        }
    }
    pDoc->SetModifiedFlag(TRUE);
}

// ---------------------------------------------------------------------------
// Has bones

void CMainFrame::OnBonesSwitch(UINT nID)
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return;
    pDoc->SetModifiedFlag(TRUE);
    CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    if (!pFrame || pFrame->GetShapeCount() == 0)
        return;
    ShapeByFrame* pSelected = nullptr;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && pShape->IsSelectedAndEditable() && !pShape->CanHaveBones()) {
            // The row's check box shows the state as it stays.
            ShowStringBox(2080);
            RefreshPropertiesPanel();
            return;
        }
    }
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape || !pShape->IsSelectedAndEditable())
            continue;
        if (pSelected) {
            ShowStringBox(2081);
            RefreshPropertiesPanel();
            return;
        }
        pSelected = pShape;
    }
    if (!pSelected)
        return;
    if (nID == kBonesOn) {
        if (!pSelected->HasSkeleton() && pSelected->AddSkeleton())
            RefreshPropertiesPanel();
    } else if (pSelected->HasSkeleton() && pSelected->RemoveSkeleton()) {
        RefreshPropertiesPanel();
        if (CZivView* pView = GetView())
            pView->Invalidate(FALSE);
    }
}

// ---------------------------------------------------------------------------
// A jQuery Mobile widget's property

void CMainFrame::OnJQueryProperty()
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return;
    EndCurrentMode(1, 1);
    pDoc->SetModifiedFlag(TRUE);
    CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    const int count = pFrame ? pFrame->GetShapeCount() : 0;
    for (int i = 0; i < count; ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->SetJQueryProperty(m_strJQueryPropertyText, m_nJQueryPropertyValue);
    if (count > 0)
        if (CZivView* pView = GetView())
            pView->Invalidate(FALSE);
    RefreshPropertiesPanel();
}

// ---------------------------------------------------------------------------
// Is a symbol

namespace {

// What both conversions do once an object has changed: the movie's edit
// histories go (there is no undo for a conversion) and the clipboards are
// emptied, since they may hold copies of what changed. A command that
// converts nothing keeps both.
void GiveUpHistories(CZivDoc* pDoc)
{
    // The fonts' usage is counted again from what the movie holds now.
    pDoc->ResetFontUsage();
    pDoc->ClearCopyBuffers();
    pDoc->SetModifiedFlag(TRUE);
    for (int k = 0; k < pDoc->GetKeyFrameCount(); ++k) {
        if (CKeyFrame* pFrame = pDoc->GetKeyFrame(k))
            pFrame->DiscardOtherMods();
    }
}

// Puts the new object in the old one's place; FALSE when nothing changed.
BOOL ReplaceConverted(CZivDoc* pDoc, CKeyFrame* pFrame, ShapeByFrame* pOld, ShapeByFrame* pNew, int index)
{
    // A key frame that refuses the new object keeps the old one (the refusal
    // has told the user why). The new definition goes with it unless other
    // key frames took it on: their objects stay what they became.
    if (!pFrame->InsertShape(pNew, index)) {
        const CShapeParent* pMade = pNew->GetParentShape();
        delete pNew;
        if (pMade && pMade->GetRefCount() > 0)
            return TRUE;
        pDoc->DeleteUnreferencedObjects();
        return FALSE;
    }
    pDoc->MoveShapeDepth(pOld->GetParentShape(), pNew->GetParentShape());
    pFrame->RemoveShape(pOld);
    delete pOld;
    return TRUE;
}

void RefreshAfterConversion(CMainFrame* pFrame)
{
    if (CZivView* pView = pFrame->GetView())
        pView->Invalidate(FALSE);
    pFrame->MarkTimelineFramesDirty();
    pFrame->MarkTimelineRowsDirty();
    pFrame->RefreshObjectList(1);
    pFrame->RefreshMovieOverview(1);
    pFrame->RefreshPropertiesPanel();
    pFrame->UpdateSelectionState();
}

// Both conversions: the current key frame's objects from the last to the
// first, each replaced in place by what the conversion gives for it.
void ConvertInCurrentFrame(CMainFrame& f, LPCTSTR audit, const std::function<ShapeByFrame*(ShapeByFrame*)>& convert)
{
    f.UpdateSelectionState();
    CZivDoc* pDoc = f.GetDocument();
    if (f.m_bPlaying || !f.m_bObjectsSelected || !pDoc)
        return;
    CKeyFrame* pFrame = pDoc->GetKeyFrame(f.m_nCurrentKeyFrame);
    if (!pFrame || pFrame->GetShapeCount() == 0)
        return;
    int nConverted = 0;
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pOld = pFrame->GetShape(i);
        ShapeByFrame* pNew = pOld ? convert(pOld) : nullptr;
        if (pNew && ReplaceConverted(pDoc, pFrame, pOld, pNew, i))
            ++nConverted;
    }
    if (nConverted)
        GiveUpHistories(pDoc);
    pDoc->GetAuditTrail().AddUserAction(audit);
    RefreshAfterConversion(&f);
}

} // namespace

void CMainFrame::OnConvertToSymbol()
{
    // One question about other key frames for the whole command.
    BOOL bAsk = 1;
    int nAnswer = IDYES;
    ConvertInCurrentFrame(*this, "Convert to Symbol", [&bAsk, &nAnswer](ShapeByFrame* pOld) -> ShapeByFrame* {
        return pOld->IsMarked() ? nullptr : pOld->ConvertSelectedToSymbol(&bAsk, &nAnswer);
    });
}

void CMainFrame::OnConvertFromSymbol()
{
    ConvertInCurrentFrame(*this, "Convert from Symbol",
                          [](ShapeByFrame* pOld) { return pOld->ConvertSelectedFromSymbol(); });
}
