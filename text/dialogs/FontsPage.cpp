#include "text/dialogs/FontsPage.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/StringTable.h"
#include "text/dialogs/FontLibraryText.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/EmbedChars.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFontsPage, CDialog)

namespace {

// Library fonts are sized in points (a character height).
constexpr int kLibraryHeightMode = 1;
constexpr BYTE kProofQuality = 2;

} // namespace

CFontsPage::CFontsPage(CZivDoc* pDoc, BOOL bAS3, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_pDoc(pDoc), m_bAS3(bAS3)
{
    MapCommand(IDC_ADD, &CFontsPage::OnAdd);
    MapCommand(IDC_DELETE, &CFontsPage::OnDelete);
}

void CFontsPage::BuildControls()
{
    SetTemplate("Fonts", 300, 140, WS_CHILD);
    AddListBox(IDC_LIST, 3, 5, 230, 130, LBS_NOTIFY | WS_BORDER | WS_VSCROLL);
    AddButton("Add", IDC_ADD, 240, 8, 55, 14);
    AddButton("Linkage ID", IDC_LINKAGE, 240, 27, 55, 14);
    AddButton("Delete", IDC_DELETE, 240, 46, 55, 14);
    AddButton("Export", IDC_EXPORT, 240, 65, 55, 14);
}

BOOL CFontsPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_bAS3) {
        SetDlgItemText(IDC_LINKAGE, "Class Name");
    } else {
        GetDlgItem(IDC_EXPORT)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_EXPORT)->EnableWindow(FALSE);
    }
    Fill();
    return TRUE;
}

void CFontsPage::Fill()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (!pList || !m_pDoc)
        return;
    pList->ResetContent();
    for (int i = 0; i < m_pDoc->GetLibFontCount(); ++i) {
        CShapeFont* pFont = m_pDoc->GetLibFont(i);
        CString row = pFont->GetFontName() + "\t" + pFont->GetExportName(m_bAS3);
        if (m_bAS3)
            row += "\t" + AfxLoadStringOr(pFont->IsIncludedInExport() ? kYesId : kNoId,
                                          pFont->IsIncludedInExport() ? "yes" : "no");
        const int nRow = pList->AddString(row);
        pList->SetItemDataPtr(nRow, pFont);
    }
}

int CFontsPage::GetRowCount() const
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    return pList ? pList->GetCount() : 0;
}

CString CFontsPage::GetRowText(int nRow) const
{
    CString text;
    if (auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST)))
        pList->GetText(nRow, text);
    return text;
}

CShapeFont* CFontsPage::GetSelectedFont() const
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    const int nRow = pList ? pList->GetCurSel() : LB_ERR;
    return nRow == LB_ERR ? nullptr : static_cast<CShapeFont*>(pList->GetItemDataPtr(nRow));
}

void CFontsPage::OnAdd()
{
    if (!m_pDoc)
        return;
    CZivApp* pApp = QxGetZivApp();
    const CString face = pApp ? pApp->m_strPrevFontName : CString("Arial");
    const int nSize = pApp ? pApp->nPrevFontSize : 24;
    const BYTE nCharSet = pApp ? static_cast<BYTE>(pApp->nPrevFontCharSet) : 0;
    CFontLibraryText tool(face, face, 400, FALSE, nSize, nCharSet, QxGetMainFrame());
    if (!tool.ChooseFont())
        return;

    auto* pFont = new CShapeFont(tool.GetFaceName(), tool.GetWeight(), tool.IsItalic(), tool.GetCharSet(),
                                 kLibraryHeightMode);
    pFont->SetF2(1);
    CString characters;
    QxBuildCharacterSet(kEmbedAll, tool.GetCharSet(), CString(), characters);

    LOGFONT lf{};
    lf.lfWeight = tool.GetWeight();
    lf.lfItalic = tool.IsItalic() ? 1 : 0;
    lf.lfCharSet = tool.GetCharSet();
    lf.lfQuality = kProofQuality;
    std::strncpy(lf.lfFaceName, tool.GetFaceName().GetString(), LF_FACESIZE - 1);
    tool.CreateGlyphs(lf, pFont, characters, TRUE);

    m_pDoc->AddLibFont(pFont);
    Fill();
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    for (int i = 0; pList && i < pList->GetCount(); ++i)
        if (pList->GetItemDataPtr(i) == pFont)
            pList->SetCurSel(i);
    // The linkage of the new font is asked next.
    PostMessage(WM_COMMAND, IDC_LINKAGE);
    m_pDoc->SetModifiedFlag(TRUE);
}

void CFontsPage::OnDelete()
{
    CShapeFont* pFont = GetSelectedFont();
    if (!pFont || !m_pDoc || !m_pDoc->RemoveLibFont(pFont))
        return;
    // Nothing else reaches a font taken out of the library: release it.
    if (pFont->GetUseCount() <= 0)
        delete pFont;
    Fill();
    m_pDoc->SetModifiedFlag(TRUE);
}
