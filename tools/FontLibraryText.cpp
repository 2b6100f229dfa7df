/*
 * Lets the user choose a font and builds a shape font from it, without placing any text.
 * QxChooseLibraryFont makes a temporary text tool, whose ChooseFont fills the dialog from the
 * tool's fields and, on OK, writes the choice back to them. The glyphs are then made from those
 * fields, so the dialog has to come first.
 */
#include "tools/FontLibraryText.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "common/Globals.h"
#include "platform/StringTable.h"
#include "text/dialogs/AddNonRichTextDlg.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/EmbedChars.h"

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
    // At most 31 characters are copied; the zeroed structure supplies the terminator, so a longer
    // name is cut.
    std::strncpy(lf.lfFaceName, m_strFaceName.GetString(), LF_FACESIZE - 1);
    CAddNonRichTextDlg dlg(CAddNonRichTextDlg::IDD_ADD_FONT, GetMainFrame(), AfxLoadStringOr(kItemTextId, "Item 1"),
                           m_strFaceName, m_nWeight, m_bItalic, m_nSize, m_nLetterSpacing, m_nCharSet, &lf);
    // Cancel leaves the fields and m_bChosen untouched.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    LONG nWeight = 400;
    dlg.GetFontSettings(m_strFaceName, nWeight, m_bItalic, m_nSize, m_nLetterSpacing, m_nCharSet);
    m_nWeight = static_cast<int>(nWeight);
    dlg.GetFontName(m_strAltFaceName);
    m_bChosen = TRUE;
    return TRUE;
}

namespace {

// Library fonts are sized in points (a character height).
constexpr int kLibraryHeightMode = 1;
constexpr BYTE kProofQuality = 2;

} // namespace

// The "Add Font" of the font library: the tool starts from the face, size
// and character set of the last text, and the new font holds the glyphs of
// every character of the chosen character set.
CShapeFont* QxChooseLibraryFont()
{
    // Without an application object the dialog starts at Arial, size 24, character set 0.
    const CZivApp* pApp = QxGetZivApp();
    const CString face = pApp ? pApp->m_strPrevFontName : CString("Arial");
    const int nSize = pApp ? pApp->nPrevFontSize : 24;
    const BYTE nCharSet = pApp ? static_cast<BYTE>(pApp->nPrevFontCharSet) : 0;
    CFontLibraryText tool(face, face, 400, FALSE, nSize, nCharSet, QxGetMainFrame());
    if (!tool.ChooseFont())
        return nullptr;

    // Created after the cancel test, so that path has nothing to free; the raw pointer goes to the
    // caller, and nothing here deletes it.
    auto* pFont = new CShapeFont(tool.GetFaceName(), tool.GetWeight(), tool.IsItalic(), tool.GetCharSet(),
                                 kLibraryHeightMode);
    pFont->SetF2(1);
    CString characters;
    // Uses the character set chosen in the dialog, not the one the tool started with.
    QxBuildCharacterSet(kEmbedAll, tool.GetCharSet(), CString(), characters);

    LOGFONT lf{};
    lf.lfWeight = tool.GetWeight();
    lf.lfItalic = tool.IsItalic() ? 1 : 0;
    lf.lfCharSet = tool.GetCharSet();
    lf.lfQuality = kProofQuality;
    std::strncpy(lf.lfFaceName, tool.GetFaceName().GetString(), LF_FACESIZE - 1);
    tool.CreateGlyphs(lf, pFont, characters, TRUE);
    return pFont;
}
