/*
 * Takes a snapshot of chosen effect lists of a definition and later puts it back. The bits in
 * nLists steer both directions: a list that was not asked for is neither copied nor touched on
 * restore. Effects are cloned on the way in and again on the way out, so the snapshot shares no
 * effect with the definition and can be restored repeatedly, as undo and redo need. A restore
 * first confirms that the definition still belongs to the open document.
 */
#include "app/DefinitionEffectLists.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "model/ShapeParent.h"

namespace {

using Copies = std::vector<std::unique_ptr<CEffect>>;

// Clones of count entries of a list, by the list's getter.
template <class Get>
void CloneEach(int count, Get get, Copies& copies, BOOL& bComplete)
{
    for (int i = 0; i < count; ++i)
        if (const CEffect* pEffect = get(i)) {
            // A null entry is passed over without a mark, while a failed clone clears the flag and
            // leaves a gap: three effects with an uncloneable second give two copies, the third
            // now at index 1.
            if (CEffect* pClone = pEffect->Clone())
                copies.emplace_back(pClone);
            else
                bComplete = FALSE;
        }
}

// Empties a list, then gives it copies of the effects kept.
template <class Clear, class Add>
void PutBack(const Copies& copies, Clear clear, Add add)
{
    clear();
    // The kept copies stay owned by the snapshot, so the definition gets fresh clones; the add
    // callback becomes responsible for the raw pointer it receives.
    for (const auto& p : copies)
        if (CEffect* pCopy = p->Clone())
            add(pCopy);
}

} // namespace

QxDefinitionEffects QxCopyDefinitionEffects(const CShapeParent& parent, UINT nLists)
{
    QxDefinitionEffects copies;
    copies.nLists = nLists;
    // One flag serves all the lists: a single failed clone in one of them clears it, and nothing
    // sets it again.
    BOOL& bComplete = copies.bComplete;
    if (nLists & kQx3dList)
        CloneEach(parent.Get3dEffectCount(), [&](int i) { return parent.Get3dEffect(i); }, copies.effects3d,
                  bComplete);
    if (nLists & kQxScriptList)
        CloneEach(parent.GetMotionScriptCount(), [&](int i) { return parent.GetMotionScript(i); }, copies.scripts,
                  bComplete);
    if (nLists & kQxTransitionList)
        CloneEach(parent.GetTransitionCount(), [&](int i) { return parent.GetTransition(i); }, copies.transitions,
                  bComplete);
    if (nLists & kQxSpinRotateList)
        CloneEach(parent.GetSpinRotateCount(), [&](int i) { return parent.GetSpinRotate(i); }, copies.spinRotates,
                  bComplete);
    if (nLists & kQxShadowSettings) {
        copies.bShadow = parent.HasShadow();
        copies.nShadowX = parent.GetShadowX();
        copies.nShadowY = parent.GetShadowY();
        copies.nShadowTransparency = parent.GetShadowTransparency();
        copies.crShadow = parent.GetShadowColor();
    }
    return copies;
}

// Only compares addresses and never reads through pParent, so it can be asked about a definition
// that may have been deleted. A null document gives FALSE.
BOOL QxIsDefinitionOf(CZivDoc* pDoc, const CShapeParent* pParent)
{
    for (int i = 0; pDoc && i < pDoc->GetShapeParentCount(); ++i)
        if (pDoc->GetShapeParent(i) == pParent)
            return TRUE;
    return FALSE;
}

void QxRestoreDefinitionEffects(CShapeParent* pParent, const QxDefinitionEffects& lists)
{
    CMainFrame* pMainFrame = QxGetMainFrame();
    CZivDoc* pDoc = pMainFrame ? pMainFrame->GetDocument() : nullptr;
    // This test must come before pParent is used. It also covers a missing main window, since pDoc
    // is then null, which is why pMainFrame needs no further check below.
    if (!QxIsDefinitionOf(pDoc, pParent))
        return;
    CShapeParent& def = *pParent;
    if (lists.nLists & kQx3dList)
        PutBack(lists.effects3d, [&] { def.Delete3dEffects(); }, [&](CEffect* p) { def.Add3dEffect(p); });
    if (lists.nLists & kQxScriptList)
        PutBack(lists.scripts, [&] { def.DeleteMotionScripts(); }, [&](CEffect* p) {
            // AddMotionScript takes the narrower type, so a clone of another kind is deleted here;
            // nothing else owns it at this point.
            if (auto* pScript = dynamic_cast<CMotionScriptEffect*>(p))
                def.AddMotionScript(pScript);
            else
                delete p;
        });
    if (lists.nLists & kQxTransitionList)
        PutBack(lists.transitions, [&] { def.DeleteTransitions(); }, [&](CEffect* p) { def.AddTransition(p); });
    if (lists.nLists & kQxSpinRotateList)
        PutBack(lists.spinRotates, [&] { def.DeleteSpinRotateEffects(); }, [&](CEffect* p) { def.AddSpinRotate(p); });
    if (lists.nLists & kQxShadowSettings) {
        pParent->SetShadow(lists.bShadow);
        pParent->SetShadowX(lists.nShadowX);
        pParent->SetShadowY(lists.nShadowY);
        pParent->SetShadowTransparency(lists.nShadowTransparency);
        pParent->SetShadowColor(lists.crShadow);
    }
    // A restore changes the document too, so it is marked modified even when the step is an undo.
    pDoc->SetModifiedFlag(TRUE);
    pMainFrame->MarkTimelineRowsDirty();
    pMainFrame->RefreshPropertiesPanel();
}
