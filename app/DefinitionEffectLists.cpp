#include "app/DefinitionEffectLists.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "model/ShapeParent.h"

QxDefinitionEffects QxCopyDefinitionEffects(const CShapeParent& parent, BOOL bWith3d)
{
    QxDefinitionEffects copies;
    copies.bWith3d = bWith3d;
    for (int i = 0; bWith3d && i < parent.Get3dEffectCount(); ++i)
        if (CEffect* pClone = parent.Get3dEffect(i)->Clone())
            copies.effects3d.emplace_back(pClone);
    for (int i = 0; i < parent.GetMotionScriptCount(); ++i)
        if (CEffect* pClone = parent.GetMotionScript(i)->Clone())
            copies.scripts.emplace_back(pClone);
    return copies;
}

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
    if (!QxIsDefinitionOf(pDoc, pParent))
        return;
    if (lists.bWith3d)
        pParent->Delete3dEffects();
    pParent->DeleteMotionScripts();
    for (const auto& p : lists.effects3d)
        if (CEffect* pCopy = p->Clone())
            pParent->Add3dEffect(pCopy);
    for (const auto& p : lists.scripts)
        if (auto* pCopy = dynamic_cast<CMotionScriptEffect*>(p->Clone()))
            pParent->AddMotionScript(pCopy);
    pDoc->SetModifiedFlag(TRUE);
    pMainFrame->MarkTimelineRowsDirty();
    pMainFrame->RefreshPropertiesPanel();
}
