#include "text/dialogs/FontLibraryText.h"

#include "platform/StringTable.h"
#include "text/dialogs/AddNonRichTextDlg.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFontLibraryText, CTextTool)

CFontLibraryText::CFontLibraryText(const CString& faceName, const CString& secondName, int nWeight, BOOL bItalic,
                                   int nSize, BYTE nCharSet, CMainFrame* pMainFrame)
    : CTextTool(0, pMainFrame)
{
    m_strFaceName = faceName;
    m_strAltFaceName = secondName;
    m_nWeight = nWeight;
    m_bItalic = bItalic ? TRUE : FALSE;
    m_nSize = nSize;
    m_nCharSet = nCharSet;
}

BOOL CFontLibraryText::ChooseFont()
{
    LOGFONT lf{};
    lf.lfWeight = m_nWeight;
    lf.lfItalic = m_bItalic ? 1 : 0;
    lf.lfCharSet = m_nCharSet;
    std::strncpy(lf.lfFaceName, m_strFaceName.GetString(), LF_FACESIZE - 1);
    CAddNonRichTextDlg dlg(CAddNonRichTextDlg::IDD_ADD_FONT, GetMainFrame(), AfxLoadStringOr(kItemTextId, "Item 1"),
                           m_strFaceName, m_nWeight, m_bItalic, m_nSize, m_nLetterSpacing, m_nCharSet, &lf);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    LONG nWeight = 400;
    dlg.GetFontSettings(m_strFaceName, nWeight, m_bItalic, m_nSize, m_nLetterSpacing, m_nCharSet);
    m_nWeight = static_cast<int>(nWeight);
    dlg.GetFontName(m_strAltFaceName);
    m_bChosen = TRUE;
    return TRUE;
}
