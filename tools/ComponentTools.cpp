#include "tools/ComponentTools.h"

#include "app/DocMovieCommands.h"
#include "app/MainFrame.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/AS3OnlyComponents.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentClips.h"
#include "components/ListComponents.h"
#include "components/MediaPlayer.h"
#include "components/MenuPopup.h"
#include "components/ScrollPane.h"
#include "components/ShapeMenu.h"
#include "components/ShapeTree.h"
#include "components/SimpleComponents.h"
#include "components/SlideShow.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "swf/ExportSwf.h"
#include "tools/AuditTrail.h"
#include "view/ZivView.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(DrawComponentTool, PrimitiveShapeTool)
IMPLEMENT_DYNAMIC(DrawPushButton, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawCheckBox, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawSlider, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawListBox, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawComboBox, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawScrollPane, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawSlideShow, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawRichTextEditor, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawDateChooser, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawColorPicker, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawKnob, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawWindow, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawMenu, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawMediaPlayer, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawSpectrumAnalyzer, DrawComponentTool)
IMPLEMENT_DYNAMIC(DrawTree, DrawComponentTool)

namespace {

constexpr UINT kIdsVersion9Question = 21128;
constexpr UINT kIdsLabel = 2860;
// The hint page on the video player of HTML5 pages.
constexpr UINT kHtml5VideoHint = 762;
// The middle of the stage, where a component from the library goes.
constexpr float kToolStageCentreX = 304.5f, kToolStageCentreY = 203.0f;

CZivDoc* DocumentOf(CMainFrame* f)
{
    return f ? f->GetDocument() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// The drag

void DrawComponentTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    TrackBox(nFlags, point, 0, 0);
}

void DrawComponentTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CRect box;
    if (!EndModelBox(point, box))
        return;
    PlaceMade(box, TRUE);
}

void DrawComponentTool::PlaceMade(const CRect& box, BOOL bFinish)
{
    // A placement the author cancels takes the component's definition out
    // of the movie again; the class clips it brought into the library go
    // with it.
    CZivDoc* pDoc = DocumentOf(m_pMainFrame);
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    const int nClips = pDoc ? pDoc->GetLibMovieClipCount() : 0;
    const int nDefinitions = pMovie ? pMovie->GetShapeParentCount() : 0;
    CComponentByFrame* pShape = CreateComponent(box);
    if (!pShape || PlaceNew(pShape, bFinish))
        return;
    if (pDoc && pDoc->GetCurrentMovie() == pMovie && pMovie && pMovie->GetShapeParentCount() == nDefinitions)
        QxRemoveAS3ComponentClipsFrom(*pDoc, nClips);
}

void DrawComponentTool::AddAtDefaultSize()
{
    CMainFrame* f = m_pMainFrame;
    CZivDoc* pDoc = DocumentOf(f);
    if (!pDoc || !pDoc->GetCurrentMovie())
        return;
    const float w = static_cast<float>(GetDefaultWidth()), h = static_cast<float>(GetDefaultHeight());
    float x = -w / 2.0f, y = -h / 2.0f;
    if (pDoc->GetCurrentMovie() == pDoc->GetMainMovie()) {
        pDoc->GetAuditTrail().AddUserAction("Adding sprite from library inside main movie");
        x = kToolStageCentreX - w / 2.0f;
        y = kToolStageCentreY - h / 2.0f;
    } else {
        pDoc->GetAuditTrail().AddUserAction("Adding sprite from library inside sprite");
    }
    const CRect box(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w), static_cast<int>(y + h));
    PlaceMade(box, FALSE);
}

BOOL DrawComponentTool::PlaceNew(CComponentByFrame* pShape, BOOL bFinish)
{
    CMainFrame* f = m_pMainFrame;
    if (bFinish)
        return FinishNewShape(this, pShape);
    CZivDoc* pDoc = DocumentOf(f);
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(f->m_nCurrentKeyFrame) : nullptr;
    if (!pKeyFrame) {
        DiscardNewShape(f, pShape);
        return FALSE;
    }
    if (!AddNewShape(pKeyFrame, pShape))
        return FALSE;
    f->RefreshListWindows(0);
    pKeyFrame->SelectOnly(pShape);
    f->UpdateSelectionState();
    if (CZivView* pView = f->GetView())
        pView->Invalidate(TRUE);
    f->RequestPropertiesRefresh(0);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Making a component

void DrawComponentTool::OfferVersion9(CZivDoc* pDoc)
{
    const CString question = AfxLoadStringOr(
        kIdsVersion9Question,
        "This component has a better version for movies in ActionScript 3 (export version 9). Change this movie "
        "to ActionScript 3 now?\n\nIf you do, the movie's ActionScript 1/2 code (frame and button actions, motion "
        "scripts) cannot run any more: it is taken out and shown to you, and a saved project is copied first. Answer "
        "No to keep the movie as it is: the component works in it too.");
    if (AfxMessageBox(question, MB_YESNO) != IDYES)
        return;
    pDoc->m_nSwfVersion = 9;
    pDoc->m_nSwfVersionWord = 9;
    // The ActionScript 1/2 code that has no place in the movie now goes,
    // after a copy of the project is kept, and the author is shown it.
    QxRemoveAS1CodeAfterBackup(*pDoc);
    pDoc->SetModifiedFlag(TRUE);
}

CComponentByFrame* DrawComponentTool::MakeComponent(const CRect& box, const Kind& kind,
                                                    CShapeComponent* pComponent, CComponentByFrame* pShape,
                                                    const CString& name)
{
    CZivDoc* pDoc = DocumentOf(m_pMainFrame);
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie) {
        delete pShape;
        delete pComponent;
        return nullptr;
    }
    pComponent->AssignNextLevelIn(pMovie);
    // The kind's own settings come before the size rule that depends on them.
    PrepareComponent(pComponent);
    if (!kind.bAttachOnlyAS3 || pDoc->IsAS3()) {
        // A component whose clip is missing would not open again once
        // saved: it stays at version 6, which needs no clip.
        if (!pComponent->AttachComponentClip(pDoc, TRUE))
            pComponent->ConvertComponentVersion(pDoc, 6);
    }
    pDoc->AddShapeParent(pComponent);
    pComponent->SetName(name);
    pShape->SetXTranslate(static_cast<float>(box.left));
    pShape->SetYTranslate(static_cast<float>(box.top));
    float width = static_cast<float>(box.Width()), height = static_cast<float>(box.Height());
    if (pComponent->IsVersion9() && pComponent->HasClipMovie())
        pComponent->ClampToSkinSize(pDoc, width, height);
    else
        FitOtherVersion(width, height);
    pShape->SetWidth(width);
    pShape->SetHeight(height);
    if (kind.bSystemFont) {
        const CZivApp* pApp = QxGetZivApp();
        pComponent->SetFontName(pApp ? pApp->m_strUiFontName : CString("Arial"));
        pComponent->SetCharSet(pApp ? pApp->m_nFontCharSet : 0);
    }
    if (kind.bLabel)
        pComponent->SetText(AfxLoadStringOr(kIdsLabel, "Label"));
    return pShape;
}

// The question comes first, so that the component is made for the
// version the movie ends at.
template <class Definition, class Frame>
CComponentByFrame* DrawComponentTool::MakeKindAt(const CRect& box, const Kind& kind,
                                                 void (CZivMovie::*makeName)(CString&) const)
{
    CZivDoc* pDoc = DocumentOf(m_pMainFrame);
    if (!pDoc || !pDoc->GetCurrentMovie())
        return nullptr;
    if (kind.bOffersVersion9 && !pDoc->IsAS3())
        OfferVersion9(pDoc);
    CString name;
    (pDoc->GetCurrentMovie()->*makeName)(name);
    auto* pComponent = new Definition;
    return MakeComponent(box, kind, pComponent, new Frame(pComponent), name);
}

CComponentByFrame* DrawPushButton::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapePushButton, CPushButtonByFrame>(box, {TRUE, TRUE, TRUE, FALSE},
                                                            &CZivMovie::MakePushButtonInstanceName);
}

CComponentByFrame* DrawCheckBox::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapeCheckBox, CCheckBoxByFrame>(box, {TRUE, TRUE, TRUE, TRUE},
                                                        &CZivMovie::MakeCheckBoxInstanceName);
}

void DrawCheckBox::FitOtherVersion(float& width, float& height) const
{
    width = 12.0f;
    height = 12.0f;
}

CComponentByFrame* DrawSlider::CreateComponent(const CRect& box)
{
    m_bHorizontal = box.Width() > box.Height();
    return MakeKindAt<CShapeSlider, CSliderByFrame>(box, {FALSE, TRUE, FALSE, FALSE},
                                                    &CZivMovie::MakeSliderInstanceName);
}

void DrawSlider::PrepareComponent(CShapeComponent* pComponent) const
{
    pComponent->SetHorizontal(m_bHorizontal ? 1 : 0);
}

CComponentByFrame* DrawListBox::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapeListBox, CListBoxByFrame>(box, {TRUE, TRUE, FALSE, FALSE},
                                                      &CZivMovie::MakeListBoxInstanceName);
}

CComponentByFrame* DrawComboBox::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapeComboBox, CComboBoxByFrame>(box, {TRUE, TRUE, FALSE, FALSE},
                                                        &CZivMovie::MakeComboBoxInstanceName);
}

CComponentByFrame* DrawMenu::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapeMenu, CMenuByFrame>(box, kAS3OnlyKind,
                                                &CZivMovie::MakeMenuInstanceName);
}

void DrawMenu::PrepareComponent(CShapeComponent* pComponent) const
{
    if (auto* pMenu = dynamic_cast<CShapeMenu*>(pComponent))
        pMenu->SetMainPopup(new CMainmenuPopup);
}

CComponentByFrame* DrawScrollPane::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapeScrollPane, CScrollPaneByFrame>(box, {FALSE, TRUE, FALSE, FALSE},
                                                            &CZivMovie::MakeScrollPaneInstanceName);
}

void DrawScrollPane::FitOtherVersion(float& width, float& height) const
{
    width = std::max(width, 75.0f);
    height = std::max(height, 75.0f);
}

CComponentByFrame* DrawSlideShow::CreateComponent(const CRect& box)
{
    const int skill = QxApp().nSkillLevel;
    const BOOL bHtml5 = skill == QX_SKILL_HTML5_KEYFRAMES || skill == QX_SKILL_HTML5_JQUERY;
    CComponentByFrame* pShape = MakeKindAt<CShapeSlideShow, CSlideShowByFrame>(
        box, {!bHtml5, TRUE, FALSE, FALSE}, &CZivMovie::MakeSlideShowInstanceName);
    // The pages of these levels play a slide show with its HTML5 skin; the
    // show is made without one when the program has none.
    auto* pShow = pShape ? dynamic_cast<CShapeSlideShow*>(pShape->GetComponent()) : nullptr;
    if (pShow && !pShow->EnsureHtml5SkinAtHtml5Level(DocumentOf(m_pMainFrame)))
        AfxMessageBox("Html5 was not successfully attached to slideshow in ExportHtml5ComponentSkins");
    return pShape;
}

void DrawSlideShow::FitOtherVersion(float& width, float& height) const
{
    width = std::max(width, 75.0f);
    height = std::max(height, 75.0f);
}

CComponentByFrame* DrawRichTextEditor::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapeRichTextEditor, CRichTextEditorByFrame>(box, kAS3OnlyKind,
                                                                    &CZivMovie::MakeTextEditorInstanceName);
}

CComponentByFrame* DrawDateChooser::CreateComponent(const CRect& box)
{
    CComponentByFrame* pShape =
        MakeKindAt<CShapeDateChooser, CDateChooserByFrame>(box, kAS3OnlyKind, &CZivMovie::MakeDateChooserInstanceName);
    // One month at one size, whatever was drawn and whatever the skin says.
    if (pShape) {
        pShape->SetWidth(176.0f);
        pShape->SetHeight(176.0f);
    }
    return pShape;
}

CComponentByFrame* DrawColorPicker::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapeColorPicker, CColorPickerByFrame>(box, kAS3OnlyKind,
                                                              &CZivMovie::MakeColorPickerInstanceName);
}

CComponentByFrame* DrawKnob::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapeKnob, CKnobByFrame>(box, kAS3OnlyKind, &CZivMovie::MakeKnobInstanceName);
}

CComponentByFrame* DrawTree::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapeTree, CTreeByFrame>(box, kAS3OnlyKind,
                                                &CZivMovie::MakeTreeInstanceName);
}

void DrawTree::PrepareComponent(CShapeComponent* pComponent) const
{
    if (auto* pTree = dynamic_cast<CShapeTree*>(pComponent))
        pTree->SetRootItem(CShapeTree::NewRoot());
}

CComponentByFrame* DrawWindow::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapeWindow, CWindowByFrame>(box, kAS3OnlyKind, &CZivMovie::MakeWindowInstanceName);
}

CComponentByFrame* DrawMediaPlayer::CreateComponent(const CRect& box)
{
    const BOOL bHtml5 = QxAtHtml5Level();
    CComponentByFrame* pShape = MakeKindAt<CShapeMediaPlayer, CMediaPlayerByFrame>(
        box, {!bHtml5, FALSE, FALSE, FALSE}, &CZivMovie::MakeMediaPlayerInstanceName);
    const auto* pPlayer = pShape ? dynamic_cast<const CShapeMediaPlayer*>(pShape->GetComponent()) : nullptr;
    if (pPlayer && pPlayer->IsVersion8()) {
        float width = pShape->GetWidth(), height = pShape->GetHeight();
        QxClampToPlayerStyle(DocumentOf(m_pMainFrame), *pPlayer, width, height);
        pShape->SetWidth(width);
        pShape->SetHeight(height);
    }
    const CZivApp* pApp = QxGetZivApp();
    if (pShape && bHtml5 && m_pMainFrame && !(pApp && pApp->bDontShowHtml5Video))
        m_pMainFrame->PostMessage(WM_COMMAND, kHtml5VideoHint, 0);
    return pShape;
}

CComponentByFrame* DrawSpectrumAnalyzer::CreateComponent(const CRect& box)
{
    return MakeKindAt<CShapeSpectrumAnalyzer, CSpectrumAnalyzerByFrame>(box, kAS3OnlyKind,
                                                                        &CZivMovie::MakeSpectrumInstanceName);
}
