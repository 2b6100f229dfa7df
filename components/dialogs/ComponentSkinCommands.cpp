#include "components/dialogs/ComponentSkinCommands.h"

#include "app/MainFrame.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/ComponentByFrame.h"
#include "components/MediaPlayer.h"
#include "components/ShapeComponent.h"
#include "components/dialogs/AS3ComponentSkinsDlg.h"
#include "components/dialogs/ChangeSkinDlg.h"
#include "effects/dialogs/Html5EffectDlgs.h"
#include "model/KeyFrame.h"
#include "model/MovieTree.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/shapes/TextField.h"
#include "swf/ExportSwf.h"

namespace {

CShapeComponent* SelectedAS3Component(CMainFrame& frame, CComponentByFrame** ppShape)
{
    auto* pShape = dynamic_cast<CComponentByFrame*>(frame.TopSelectedShape());
    CShapeComponent* pComponent = pShape ? pShape->GetComponent() : nullptr;
    if (ppShape)
        *ppShape = pShape;
    return pComponent;
}

} // namespace

BOOL QxAcceptSkinVersion(CZivDoc& doc, int nVersion)
{
    if (nVersion <= doc.GetSwfVersion())
        return TRUE;
    CString question;
    question.Format("%s%d. \r\n\r\n%s",
                    AfxLoadStringOr(3993, "The selected skin requires a higher Flash version, version ").GetString(),
                    nVersion,
                    AfxLoadStringOr(3994, "Do you want to export at the higher Flash version?").GetString());
    if (AfxMessageBox(question, MB_YESNO) != IDYES)
        return FALSE;
    doc.m_nSwfVersion = nVersion;
    doc.m_nSwfVersionWord = nVersion;
    doc.UpdateAS3CatalogueForVersion();
    return TRUE;
}

CZivMovie* QxFirstInstanceSize(CZivDoc& doc, CShapeComponent& component, float& width, float& height)
{
    width = 50.0f;
    height = 75.0f;
    CZivMovie* pMovie = doc.FindMovieOfParent(doc.GetMainMovie(), &component);
    for (int i = 0; pMovie && i < pMovie->GetKeyFrameCount(); ++i)
        if (CKeyFrame* pFrame = pMovie->GetKeyFrame(i))
            for (int k = 0; k < pFrame->GetShapeCount(); ++k)
                if (auto* p = dynamic_cast<CComponentByFrame*>(pFrame->GetShape(k)); p && p->GetParentShape() == &component) {
                    width = p->GetWidth();
                    height = p->GetHeight();
                    return pMovie;
                }
    return pMovie;
}

void QxRefitComponentInstances(CZivDoc& doc, CShapeComponent& component)
{
    float width = 0.0f, height = 0.0f;
    CZivMovie* pMovie = QxFirstInstanceSize(doc, component, width, height);
    if (!pMovie)
        return;
    if (component.IsVersion9())
        component.ClampToSkinSize(&doc, width, height);
    for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i)
        if (CKeyFrame* pFrame = pMovie->GetKeyFrame(i))
            for (int k = 0; k < pFrame->GetShapeCount(); ++k)
                if (auto* p = dynamic_cast<CComponentByFrame*>(pFrame->GetShape(k)); p && p->GetParentShape() == &component) {
                    p->SetWidth(width);
                    p->SetHeight(height);
                }
}

void QxRunComponentSkinCommand(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (!pDoc || frame.m_bPlaying)
        return;
    CComponentByFrame* pShape = nullptr;
    CShapeComponent* pComponent = SelectedAS3Component(frame, &pShape);
    if (!pComponent)
        return;
    // Only a skin chosen with OK (and, for a skin of a later player, the
    // later player accepted) changes the component and marks the document;
    // but the HTML5 chooser gives a component without a skin the default
    // one as it opens, which stays when it is cancelled.
    BOOL bChosen = FALSE;
    BOOL bChanged = FALSE;
    if (QxAtHtml5Level()) {
        // The HTML5 levels choose among the skins of the HTML5 pages.
        const auto* pBefore = pComponent->GetHtml5Skin();
        CSkinsHtml5 dlg(pComponent, &frame, pDoc, QxGetZivApp());
        bChosen = dlg.DoModal() == IDOK;
        bChanged = pComponent->GetHtml5Skin() != pBefore;
    } else if (auto* pPlayer = dynamic_cast<CShapeMediaPlayer*>(pComponent); pPlayer && pPlayer->IsVersion8()) {
        // A version-8 media player wears a media-player style.
        CMediaPlayerSkinsDlg dlg(pPlayer, &frame, pDoc, QxGetZivApp());
        if ((bChosen = dlg.DoModal() == IDOK))
            pPlayer->SetStyleName(dlg.m_strKey);
    } else if (CAS3ComponentSkinsDlg dlg(pComponent, &frame, pDoc, QxGetZivApp()); dlg.DoModal() == IDOK) {
        if ((bChosen = QxAcceptSkinVersion(*pDoc, dlg.m_nVersion)))
            pComponent->SetAS3SkinName(dlg.m_strKey);
        else
            frame.InvalidateView();
    }
    if (bChosen) {
        pShape->FitSizeToSkin(pDoc);
        frame.InvalidateView();
    }
    frame.RefreshPropertiesPanel();
    if (bChosen || bChanged)
        pDoc->SetModifiedFlag(TRUE);
}

void QxRunScrollBarSkinCommand(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (!pDoc || frame.m_bPlaying)
        return;
    ShapeByFrame* pShape = frame.TopSelectedShape();
    auto* pField = pShape ? dynamic_cast<CTextField*>(pShape->GetParentShape()) : nullptr;
    if (!pField)
        return;
    CTextFieldScrollBarDlg dlg(pField->GetSkin(), &frame, pDoc, QxGetZivApp());
    if (dlg.DoModal() == IDOK && QxAcceptSkinVersion(*pDoc, dlg.m_nVersion))
        pField->SetSkin(dlg.m_strKey);
    frame.InvalidateView();
    frame.RefreshPropertiesPanel();
    pDoc->SetModifiedFlag(TRUE);
}

void QxUpdateChangeSkinsCommand(CMainFrame& frame, CCmdUI* pCmdUI)
{
    CZivDoc* pDoc = frame.GetDocument();
    pCmdUI->Enable(pDoc && pDoc->GetSwfVersion() >= 9 && !pDoc->IsEditingButtonStates() && !frame.m_bPlaying);
}

void QxRunChangeSkinsCommand(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (!pDoc || pDoc->GetSwfVersion() < 9 || pDoc->IsEditingButtonStates() || frame.m_bPlaying)
        return;
    frame.EndCurrentMode(TRUE, TRUE);
    std::vector<CChangeSkinDlg::Entry> entries;
    WalkMovieTree(pDoc->GetMainMovie(), [&](CZivMovie& movie) {
        for (int i = 0; i < movie.GetShapeParentCount(); ++i)
            if (auto* p = dynamic_cast<CShapeComponent*>(movie.GetShapeParent(i)); p && p->IsVersion9())
                entries.push_back({p->GetSkinComponentName(), p->GetAS3SkinName(), p});
    });
    CChangeSkinDlg dlg(std::move(entries), &frame, pDoc, QxGetZivApp());
    dlg.DoModal();
}
