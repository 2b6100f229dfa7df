// The commands the properties panel's rows post that change the selected
// objects themselves: the hit area of buttons, the line spacing and
// alignment of texts, morphing, masks and their depth, bitmap caching, the
// switches of text fields, the version of components and the Position/size
// row. None of them has a menu entry. Also Show All Masking (33005), which
// works on the same mask settings, and the rows that open a window on the
// selection: the drop shadow (534, also Effects > Drop Shadow... 32981 and
// the modify command 33023), the HTML of a div (6230) and the ease in/out of
// tweens (6049). Each gives its value to every object
// of the current key frame; an object takes it only when it is selected
// and editable and of a kind that carries the setting (a group hands it to
// its members), and stores it in its definition. Also the retargeting of
// Set Dynamic Text actions when a text field is renamed.
#include "app/MainFrame.h"

#include "actions/Action.h"
#include "app/DocMovieCommands.h"
#include "app/SkillLevel.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/MovieComponentVersions.h"
#include "components/dialogs/ComponentRowCommands.h"
#include "model/KeyFrame.h"
#include "model/MasksWithSelection.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "panels/DropShadowDlg.h"
#include "panels/EaseInOutDlg.h"
#include "panels/HtmlDivEditorDlg.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "panels/PropertyList.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "swf/ExportSwf.h"
#include "text/dialogs/TextFieldLeadingDlg.h"
#include "tools/GlobalOps.h"

#include <cstdlib>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr UINT kHitAreaIds[] = {514, 519, 515, 520, 516}; // 100 % to 200 %
constexpr UINT kFirstLeading = 571, kLastLeading = 581;  // 60 % to 160 %
constexpr UINT kFirstAlign = 582, kLastAlign = 585;      // left, center, right, full
constexpr UINT kMorphingOff = 606, kMorphingOn = 607;
constexpr UINT kMakeMask = 609, kRemoveMask = 610, kClippingDepth = 611;
constexpr UINT kBitmapCachingOn = 1010, kBitmapCachingOff = 1011;
constexpr UINT kPositionRow = 6050, kNumeric = 33077;
constexpr UINT kTextFieldLeading = 956, kVariableName = 930;
constexpr int kVariableNameRow = 73;
constexpr UINT kComponentVersion6 = 967, kComponentVersion8 = 966, kComponentVersion9 = 6149;
constexpr int kMaskingDepthRow = 26;
constexpr UINT kButtonStateEffectMessage = 3524;
constexpr UINT kShowAllMasking = 33005;
constexpr UINT kDropShadow = 534, kEditHtmlDiv = 6230, kEaseInOut = 6049;
constexpr UINT kEffectsDropShadow = 32981, kModifyDropShadow = 33023;
// The effects button of the advanced and cartooning palettes, and the cell
// of its drop shadow picture.
constexpr UINT kEffectsButton = 1936;
constexpr int kDropShadowCell = 57;
constexpr UINT kSelectShapeFirst = 2070;

// The text-field switches: the id that turns the setting on, the one that
// turns it off, and the setter of one object.
struct QxFieldSwitch
{
    UINT nOn;
    UINT nOff;
    void (ShapeByFrame::*pSetter)(int);
};
constexpr QxFieldSwitch kFieldSwitches[] = {
    {651, 652, &ShapeByFrame::SetFieldReadOnlyIfSelected},
    {749, 748, &ShapeByFrame::SetFieldXsIfSelected},
    {653, 654, &ShapeByFrame::SetWordWrapIfSelected},
    {668, 669, &ShapeByFrame::SetFieldHtmlIfSelected},
    {655, 656, &ShapeByFrame::SetFieldMultilineIfSelected},
    {657, 658, &ShapeByFrame::SetFieldBorderIfSelected},
    {659, 660, &ShapeByFrame::SetFieldPasswordIfSelected},
    {665, 664, &ShapeByFrame::SetFieldScrollBarIfSelected},
};

void ShowStringBox(UINT nStringId, const char* pszDefault)
{
    AfxMessageBox(AfxLoadStringOr(nStringId, pszDefault), MB_OK);
}

// Each selected, editable text field of the object (a group's members
// included) gets the setting in its definition.
void ForEachSelectedTextField(ShapeByFrame* pShape, const std::function<void(CShapeParent*)>& apply)
{
    if (!pShape)
        return;
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        ForEachSelectedTextField(pShape->GetMember(i), apply);
    if (pShape->GetMemberCount() == 0 && pShape->IsTextField() && pShape->IsSelectedAndEditable())
        if (CShapeParent* pDef = pShape->GetParentShape())
            apply(pDef);
}

// FALSE when a selected, editable object (a group's member included) is
// not a text field.
BOOL OnlyTextFieldsSelected(ShapeByFrame* pShape)
{
    if (!pShape)
        return TRUE;
    if (pShape->GetMemberCount() > 0) {
        for (int i = 0; i < pShape->GetMemberCount(); ++i)
            if (!OnlyTextFieldsSelected(pShape->GetMember(i)))
                return FALSE;
        return TRUE;
    }
    return !pShape->IsSelectedAndEditable() || pShape->IsTextField();
}

void RetargetDynamicText(CAction* pAction, const CString& oldName, const CString& newName)
{
    CString field;
    if (pAction && pAction->GetTextFieldName(field) && field == oldName)
        pAction->SetTextFieldName(newName);
}

} // namespace

void CMainFrame::SetShowAllMasking(BOOL bShow)
{
    m_bShowAllMasking = bShow;
    CZivDoc* pDoc = GetDocument();
    QxShowMaskingOfAll(pDoc ? pDoc->GetCurrentMovie() : nullptr, bShow);
    InvalidateView(TRUE);
    RefreshObjectList(TRUE);
    RefreshMovieOverview(TRUE);
}

void CMainFrame::MapPropertyRowCommands()
{
    for (int i = 0; i < 5; ++i)
        MapCommand(kHitAreaIds[i], [this, i] { SetHitAreaPercent(100 + 25 * i); });
    for (UINT nID = kFirstLeading; nID <= kLastLeading; ++nID)
        MapCommand(nID, [this, nID] { SetTextLeading(60 + 10 * static_cast<int>(nID - kFirstLeading)); });
    for (UINT nID = kFirstAlign; nID <= kLastAlign; ++nID)
        MapCommand(nID, [this, nID] { SetTextAlign(static_cast<int>(nID - kFirstAlign)); });
    MapCommand(kMorphingOff, [this] { ApplyObjectCommand(kMorphingOff); });
    MapCommand(kMorphingOn, [this] { ApplyObjectCommand(kMorphingOn); });
    MapCommand(kMakeMask, [this] { ApplyObjectCommand(kMakeMask); });
    MapCommand(kRemoveMask, [this] { ApplyObjectCommand(kRemoveMask); });
    MapCommand(kBitmapCachingOn, [this] { ApplyObjectCommand(kBitmapCachingOn); });
    MapCommand(kBitmapCachingOff, [this] { ApplyObjectCommand(kBitmapCachingOff); });
    MapCommand(kClippingDepth, [this] { OnClippingDepth(); });
    for (const QxFieldSwitch& s : kFieldSwitches) {
        MapCommand(s.nOn, [this, s] { SetTextFieldSwitch(s.pSetter, 1); });
        MapCommand(s.nOff, [this, s] { SetTextFieldSwitch(s.pSetter, 0); });
    }
    MapCommand(kPositionRow, [this] {
        if (m_bPlaying)
            return;
        EndCurrentMode(1, 1);
        PostMessage(WM_COMMAND, kNumeric, 0);
    });
    MapCommand(kTextFieldLeading, [this] { OnTextFieldLeading(); });
    MapCommand(kVariableName, [this] { OnTextFieldVariableName(); });
    MapCommand(kComponentVersion6, [this] { OnComponentVersion(6); });
    MapCommand(kComponentVersion8, [this] { OnComponentVersion(8); });
    MapCommand(kComponentVersion9, [this] { OnComponentVersion(9); });
    // Options > Show All Masking: every mask of the movie shows what it
    // masks (and cannot be picked meanwhile), or stops showing it.
    MapCommand(kShowAllMasking, [this] {
        if (m_bPlaying)
            return;
        EndCurrentMode(1, 1);
        SetShowAllMasking(!m_bShowAllMasking);
    });
    MapUpdate(kShowAllMasking, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying);
        pCmdUI->SetCheck(m_bShowAllMasking ? 1 : 0);
    });
    MapCommand(kDropShadow, [this] { OnDropShadow(); });
    MapUpdate(kDropShadow, [this](CCmdUI* pCmdUI) { OnUpdateDropShadow(pCmdUI); });
    MapCommand(kEffectsDropShadow, [this] { OnEffectsDropShadow(); });
    MapCommand(kModifyDropShadow, [this] { OnModifyDropShadow(); });
    for (const UINT nID : {kEffectsDropShadow, kModifyDropShadow})
        MapUpdate(nID, [this](CCmdUI* pCmdUI) {
            pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && m_bObjectsSelected);
        });
    MapCommand(kEditHtmlDiv, [this] { OnEditHtmlDiv(); });
    MapCommand(kEaseInOut, [this] { OnEaseInOut(); });
}

void CMainFrame::ForEachObjectOfKeyFrame(const std::function<void(ShapeByFrame*)>& apply, BOOL bInvalidate)
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return;
    EndCurrentMode(1, 1);
    CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    const int count = pFrame ? pFrame->GetShapeCount() : 0;
    for (int i = 0; i < count; ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            apply(pShape);
    if (bInvalidate && count > 0)
        InvalidateView(TRUE);
    RefreshPropertiesPanel();
    pDoc->SetModifiedFlag(TRUE);
}

void CMainFrame::SetHitAreaPercent(int nPercent)
{
    ForEachObjectOfKeyFrame([nPercent](ShapeByFrame* p) { p->SetHitAreaIfSelected(nPercent); }, FALSE);
}

void CMainFrame::SetTextLeading(int nPercent)
{
    ForEachObjectOfKeyFrame([nPercent](ShapeByFrame* p) { p->SetLineSpacingIfSelected(nPercent); }, TRUE);
}

void CMainFrame::SetTextAlign(int nAlign)
{
    ForEachObjectOfKeyFrame([nAlign](ShapeByFrame* p) { p->SetAlignmentIfSelected(nAlign); }, TRUE);
}

void CMainFrame::SetTextFieldSwitch(void (ShapeByFrame::*pSetter)(int), int nValue)
{
    ForEachObjectOfKeyFrame([pSetter, nValue](ShapeByFrame* p) { (p->*pSetter)(nValue); }, TRUE);
}

void CMainFrame::ApplyObjectCommand(UINT nID)
{
    if (m_bPlaying)
        return;
    if (nID == kBitmapCachingOn) {
        EndCurrentMode(1, 1);
        if (IsEditingButtonMovie()) {
            ShowStringBox(kButtonStateEffectMessage, "Effect cannot be applied to an object in a button state.");
            return;
        }
    }
    std::function<void(ShapeByFrame*)> apply;
    switch (nID) {
    case kMorphingOff: apply = [](ShapeByFrame* p) { p->SmoothMotionOffIfSelected(); }; break;
    case kMorphingOn: apply = [](ShapeByFrame* p) { p->SmoothMotionOnIfSelected(); }; break;
    case kMakeMask: apply = [](ShapeByFrame* p) { p->MakeMaskIfSelected(); }; break;
    case kRemoveMask: apply = [](ShapeByFrame* p) { p->ClearMaskIfSelected(); }; break;
    case kBitmapCachingOn: apply = [](ShapeByFrame* p) { p->SetSymbolBcOnIfSelected(); }; break;
    case kBitmapCachingOff: apply = [](ShapeByFrame* p) { p->SetSymbolBcOffIfSelected(); }; break;
    default: return;
    }
    // Caching changes nothing the canvas shows.
    ForEachObjectOfKeyFrame(apply, nID != kBitmapCachingOn && nID != kBitmapCachingOff);
}

void CMainFrame::OnClippingDepth()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    auto* pDlg = dynamic_cast<CPropertiesDlg*>(m_pPropertiesDlg);
    if (!pDlg)
        return;
    // The row's text as typed; no text counts as 0, and the number is read
    // from its leading digits.
    CString text;
    if (CPropertyList* pList = pDlg->GetEditedList())
        if (CPropertyItem* pItem = pList->FindPropertyItem(kMaskingDepthRow))
            text = pItem->m_Value;
    const int nDepth = text.IsEmpty() ? 0 : std::atoi(text.GetString());
    ForEachObjectOfKeyFrame([nDepth](ShapeByFrame* p) { p->SetMaskDepthIfSelected(nDepth); }, TRUE);
}

void CMainFrame::OnTextFieldLeading()
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return;
    EndCurrentMode(1, 1);
    CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    ShapeByFrame* pTarget = pFrame ? pFrame->GetTopSelectedShape() : nullptr;
    CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pDef)
        return;
    CTextFieldLeadingDlg dlg(pDef->GetFieldMaxLength());
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->SetModifiedFlag(TRUE);
    const int nLeading = dlg.m_Leading;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        ForEachSelectedTextField(pFrame->GetShape(i), [nLeading](CShapeParent* p) { p->SetFieldMaxLength(nLeading); });
    if (pFrame->GetShapeCount() > 0)
        InvalidateView(TRUE);
    RefreshPropertiesPanel();
}

void CMainFrame::OnTextFieldVariableName()
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !m_bObjectsSelected || !pDoc)
        return;
    CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    auto* pDlg = dynamic_cast<CPropertiesDlg*>(m_pPropertiesDlg);
    if (!pFrame || pFrame->GetShapeCount() == 0 || !pDlg)
        return;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (!OnlyTextFieldsSelected(pFrame->GetShape(i)))
            return;
    // The name as the row committed it.
    CString name;
    if (CPropertyList* pList = pDlg->GetEditedList())
        if (CPropertyItem* pItem = pList->FindPropertyItem(kVariableNameRow))
            name = pItem->m_Value;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        ForEachSelectedTextField(pFrame->GetShape(i), [&name](CShapeParent* p) { p->SetVariableName(name); });
    InvalidateView(TRUE);
    RefreshPropertiesPanel();
    pDoc->SetModifiedFlag(TRUE);
}

void CMainFrame::OnComponentVersion(int nVersion)
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return;
    EndCurrentMode(1, 1);
    const BOOL bAS3 = pDoc->IsAS3();
    if (nVersion == 9 && !bAS3) {
        // The components of version 9 need an ActionScript 3 movie: the
        // movie changes road when the author agrees.
        if (!EnsureAS3MovieForComponents()) {
            // Declined: the row shows the version the component kept.
            RefreshPropertiesPanel();
            return;
        }
    } else if (nVersion < 9 && bAS3) {
        if (!pDoc->ConfirmVersionChange(9, nVersion)) {
            RefreshPropertiesPanel();
            return;
        }
        pDoc->BackupBeforeVersionChange();
        pDoc->m_nSwfVersion = 8;
        pDoc->m_nSwfVersionWord = 8;
        // Every component of the movie follows, as after a change in the
        // export settings: the kinds with no earlier form leave the frames.
        QxConvertMovieComponents(*pDoc, 9, nVersion);
        pDoc->SetModifiedFlag(TRUE);
        InvalidateView(TRUE);
    } else {
        // The selected components alone change, as one undo step.
        pDoc->SetModifiedFlag(TRUE);
        CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
        QxRunComponentRowAsUndoStep(*this, "Version", [&] {
            for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
                if (ShapeByFrame* pShape = pFrame->GetShape(i))
                    pShape->ForEachSelectedComponent(
                        [pDoc, nVersion](CComponentByFrame& c) { c.OnSwfVersionChanged(pDoc, nVersion); });
        });
    }
    RefreshPropertiesPanel();
}

void CMainFrame::RetargetDynamicTextActions(const CString& oldName, const CString& newName)
{
    if (!oldName.IsEmpty())
        ForEachCurrentMovieAction([&](CAction* pAction) { RetargetDynamicText(pAction, oldName, newName); });
}

void CMainFrame::OnDropShadow()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    if (IsEditingButtonMovie() || m_bBonesMode)
        return;
    if (!m_bObjectsSelected) {
        ShowStringBox(kSelectShapeFirst, "First select a shape.");
        return;
    }
    OpenDropShadowWindow(TopSelectedShape());
}

void CMainFrame::OnEffectsDropShadow()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    EndCurrentMode(0, 0);
    // The effects button of the palette shows the drop shadow and repeats
    // it when clicked; the palette shows its empty option page. This
    // happens before the selection is looked at.
    for (CToolsDlgBase* pPalette : {m_pToolsA, m_pToolsC})
        if (pPalette && pPalette->GetSafeHwnd()) {
            pPalette->SetButtonPressedImage(kEffectsButton, kDropShadowCell);
            pPalette->ShowPage(CToolsDlgBase::kBlankPage);
            break;
        }
    for (CToolsDlgBase* pPalette : {m_pToolsA, m_pToolsC})
        if (pPalette && pPalette->GetSafeHwnd() && pPalette->GetButtonCommand(kEffectsButton) != kEffectsDropShadow) {
            pPalette->SetButtonImage(kEffectsButton, kDropShadowCell, kEffectsDropShadow);
            break;
        }
    if (!m_bObjectsSelected) {
        ShowStringBox(kSelectShapeFirst, "First select a shape.");
        return;
    }
    ShapeByFrame* pTarget = TopSelectedShape();
    if (!pTarget)
        return;
    if (pTarget->IsJQuery()) {
        AfxMessageBox("Drop shadow, if applicable to the widget, is selected in the widget's properties dialog.",
                      MB_OK);
        return;
    }
    const BOOL bHtml5 = QxAtHtml5Level();
    if (bHtml5 && pTarget->IsDiv()) {
        AfxMessageBox("Drop shadow effect cannot be applied to Html Div objects.", MB_OK);
        return;
    }
    OpenDropShadowWindow(pTarget);
}

void CMainFrame::OnModifyDropShadow()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    EndCurrentMode(0, 0);
    OpenDropShadowWindow(TopSelectedShape());
}

void CMainFrame::OpenDropShadowWindow(ShapeByFrame* pTarget)
{
    const CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pDef)
        return;
    // One window at a time: the open one goes as its Cancel would, so that
    // the new one starts from the objects' own shadow.
    if (auto* pOld = dynamic_cast<CDropShadowDlg*>(m_pDropShadowDlg))
        pOld->RestorePreview();
    if (CWnd* pOld = m_pDropShadowDlg) {
        m_pDropShadowDlg = nullptr;
        pOld->DestroyWindow();
    }
    auto* pDlg = new CDropShadowDlg(pDef->HasShadow(), pDef->GetShadowX(), pDef->GetShadowY(),
                                    pDef->GetShadowTransparency(), pDef->GetShadowColor(), this);
    m_pDropShadowDlg = pDlg;
    pDlg->Create(CDropShadowDlg::IDD, this);
    pDlg->ShowWindow(SW_SHOW);
}

void CMainFrame::OnUpdateDropShadow(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && m_bObjectsSelected);
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    BOOL bShadow = FALSE;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && pShape->IsSelectedAndEditable()) {
            bShadow = pShape->GetParentShape() && pShape->GetParentShape()->HasShadow();
            break;
        }
    }
    pCmdUI->SetCheck(bShadow ? 1 : 0);
}

void CMainFrame::OnEditHtmlDiv()
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return;
    EndCurrentMode(1, 1);
    ShapeByFrame* pTarget = TopSelectedShape();
    CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pDef)
        return;
    CString text;
    pDef->GetText(text);
    CHtmlDivEditorDlg dlg(text, this);
    // Cancel changes nothing: no div takes the target's text.
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.m_strHtml != text)
        pDoc->SetModifiedFlag(TRUE);
    const CString edited = dlg.m_strHtml;
    CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    const int count = pFrame ? pFrame->GetShapeCount() : 0;
    for (int i = 0; i < count; ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i); pShape && pShape->IsSelectedAndEditable())
            pShape->SetDivText(edited.GetString());
    if (count > 0)
        InvalidateView(TRUE);
    RefreshPropertiesPanel();
}

void CMainFrame::OnEaseInOut()
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return;
    EndCurrentMode(1, 1);
    ShapeByFrame* pTarget = TopSelectedShape();
    if (!pTarget)
        return;
    CEaseInOutDlg dlg(pTarget, this, pDoc);
    if (dlg.DoModal() == IDOK) {
        pDoc->SetModifiedFlag(TRUE);
        CGlobalEasing(dlg.m_nEasing, this).Execute();
        RefreshPropertiesPanel();
    }
    InvalidateView(TRUE);
}
