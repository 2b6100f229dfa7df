#include "components/dialogs/ComponentEditDialogs.h"

#include "app/SkillLevel.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/ContentPage.h"
#include "components/MenuItem.h"
#include "components/MenuPopup.h"
#include "components/PlayerItem.h"
#include "components/ShapeComponent.h"
#include "components/SlidePage.h"
#include "components/TreeComponentItem.h"
#include "components/dialogs/MediaPlayerDlgs.h"
#include "components/dialogs/MenuContentsDlg.h"
#include "components/dialogs/SetContentDlg.h"
#include "components/dialogs/TextMenuItemDlg.h"
#include "file/dialogs/MissingFileDlg.h"

#include <algorithm>

static_assert(CSetContentDlg::kModeFile == kContentSourceFile && CSetContentDlg::kModeLinkName == kContentSourceLinkName
                  && CSetContentDlg::kModeText == kContentSourceText,
              "the content dialog's source choices are the page's");

BOOL CDialogComponentEditor::EditContentPage(CContentPage& page, CShapeComponent* pComponent, CZivProjectFile* pFile)
{
    CZivDoc* pDoc = QxDocumentOf(pFile);
    // The dialog's source choice: typed text, a file or a linkage name.
    int mode = CSetContentDlg::kModeText;
    if (page.m_nContentType >= kContentTextFile && page.m_nContentType <= kContentGraphicFile)
        mode = CSetContentDlg::kModeFile;
    else if (page.m_nContentType == kContentClip || page.m_nContentType == kContentBitmap)
        mode = CSetContentDlg::kModeLinkName;
    const BOOL bAS3 = pComponent && pComponent->IsVersion9();
    const int duration = std::clamp(static_cast<int>(page.m_fDuration) - 1, 0, 4);
    CSetContentDlg dlg(bAS3 ? CSetContentDlg::IDD_AS3 : CSetContentDlg::IDD, page.m_bApplyTransition,
                       page.m_nTransition, duration, mode, page.m_strContent, page.m_nContentType == kContentHtml,
                       page.m_nWidth, page.m_nHeight, pDoc);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    page.m_bApplyTransition = dlg.m_bApplyTransition ? 1 : 0;
    page.m_nTransition = dlg.m_nTransition;
    page.m_fDuration = static_cast<float>(dlg.m_nDuration + 1);
    page.m_strContent = dlg.m_strContent;
    page.m_nWidth = dlg.m_nContentWidth;
    page.m_nHeight = dlg.m_nContentHeight;
    page.TakeTypeOf(dlg.m_nMode, dlg.m_bHtml, pDoc);
    return TRUE;
}

BOOL CDialogComponentEditor::EditTextMenuItem(CMenuTextItem& item, BOOL bForce, CWnd* pParentWnd)
{
    return QxEditLabelPair(CTextMenuItemDlg::kMenuItem, item.m_Label, item.m_Value, bForce, pParentWnd);
}

BOOL CDialogComponentEditor::EditTreeElement(CTreeComponentTreeItem& item, BOOL bForce, CWnd* pParentWnd)
{
    return QxEditLabelPair(CTextMenuItemDlg::kTreeElement, item.m_Label, item.m_Id, bForce, pParentWnd);
}

void CDialogComponentEditor::EditSubmenuItem(CMenuPopupItem& item, int nLevel, CWnd* pParentWnd)
{
    CMenuPopup* pSubmenu = item.GetSubmenu();
    CMenuContentsDlg dlg(CMenuContentsDlg::kMenuItemWithSubmenu, pSubmenu, nLevel + 1, item.m_Label, item.m_Value,
                         pParentWnd);
    dlg.DoModal();
    item.m_Label = dlg.m_ItemName;
    item.m_Value = dlg.m_ItemValue;
    pSubmenu->m_Orientation = dlg.m_Orientation;
    pSubmenu->m_ItemWidth = dlg.m_ItemWidth;
}

void CDialogComponentEditor::EditPlayerItem(CPlayerItem& item, CShapeMediaPlayer* pPlayer)
{
    CZivDoc* pDoc = QxGetDocument();
    if (QxAtHtml5Level()) {
        CVideoSource dlg(pPlayer, &item, item.m_strFile, pDoc);
        if (dlg.DoModal() == IDOK)
            item.m_strFile = dlg.m_strPath;
        return;
    }
    CMediaContentDlg dlg(pPlayer, &item, item.m_strLabel, item.m_strFile, item.m_bFrequencyData, item.m_nScaleMode,
                         item.m_nOverlayTransition, item.m_nOverlayDuration, item.m_nOverlayTransitionTime, pDoc);
    if (dlg.DoModal() != IDOK)
        return;
    item.m_strLabel = dlg.m_strLabel;
    item.m_strFile = dlg.m_strFile;
    item.m_bFrequencyData = dlg.m_bFrequencyData;
    item.m_nScaleMode = dlg.m_nScaleMode;
    item.m_nOverlayTransition = dlg.m_nOverlayTransition;
    item.m_nOverlayDuration = dlg.m_nOverlayDuration;
    item.m_nOverlayTransitionTime = dlg.m_nOverlayTransitionTime;
    item.DeleteAllOverlays();
    for (int i = 0; i < dlg.GetOverlayCount(); ++i)
        item.AddOverlay(dlg.GetOverlay(i)->Clone());
}

BOOL CDialogComponentEditor::LocateStoredPath(CZivProjectFile* pDoc, StoredFile kind, CString& storedPath)
{
    return CCantFindFile::LocateStoredPath(
        pDoc, kind == StoredFile::kSlideImage ? CCantFindFile::kImageFile : CCantFindFile::kMediaFile, storedPath);
}

BOOL CDialogComponentEditor::AtHtml5Level()
{
    return QxAtHtml5Level() ? TRUE : FALSE;
}

CString CDialogComponentEditor::MediaFolder(const CZivProject* pProject)
{
    const CZivDoc* pDoc = QxDocumentOf(const_cast<CZivProject*>(pProject));
    return pDoc ? pDoc->m_strMediaFolder : CString();
}
