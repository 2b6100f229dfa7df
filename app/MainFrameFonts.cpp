// The installed fonts: the main window lists them once, when it is created,
// and answers script names for faces. Also the text-field command that
// chooses the characters of their fonts the exported movie embeds.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "text/dialogs/EmbedFontDlg.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include "platform/SystemPath.h"
#include "platform/File.h"
#include "platform/WinApp.h"
#include "text/fonts/FontName.h"

#include <cstring>

namespace {

constexpr UINT kEmbedFonts = 955;

// BuildFontLists runs one enumeration for each entry, in this order. The order therefore decides
// which face enters the installed list first and which character set a face is created with.
constexpr BYTE kEnumCharSets[] = {186, 0, 238, 161, 162, 204, 163, 2, 129, 136, 134, 128, 177, 178, 130, 222, 255, 1};

// Runs once for each font that EnumFontFamiliesEx reports; lParam carries the main window that
// collects them. Returning nonzero keeps the enumeration going, so a skipped font must return 1 as
// well.
int EnumTrueTypeFontProc(const LOGFONT* pLogFont, const void* /*pMetrics*/, DWORD nFontType, LPARAM lParam)
{
    if ((nFontType & TRUETYPE_FONTTYPE) && pLogFont)
        reinterpret_cast<CMainFrame*>(lParam)->AddEnumeratedFont(*pLogFont, nFontType, FALSE);
    return 1;
}

// The pitch is tested on each reported font, so the fixed-pitch list does not rely on the
// enumeration to filter by the pitch set in the request.
int EnumFixedPitchFontProc(const LOGFONT* pLogFont, const void* /*pMetrics*/, DWORD nFontType, LPARAM lParam)
{
    if ((nFontType & TRUETYPE_FONTTYPE) && pLogFont && (pLogFont->lfPitchAndFamily & FIXED_PITCH))
        reinterpret_cast<CMainFrame*>(lParam)->AddEnumeratedFont(*pLogFont, nFontType, TRUE);
    return 1;
}

// The match is exact, including upper and lower case, unlike the order of the sorted list. The
// list keeps ownership of the entry returned.
CFontName* FindFace(const CTypedPtrArray<CObArray, CFontName*>& list, const CString& face)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i]->FaceName() == face)
            return list[i];
    return nullptr;
}

void RemoveFirstFace(CTypedPtrArray<CObArray, CFontName*>& list, const CString& face)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i]->FaceName() == face) {
            // The array holds plain pointers and RemoveAt does not free them, so the entry is
            // deleted first.
            delete list[i];
            list.RemoveAt(i);
            return;
        }
    }
}

} // namespace

// Entries stand in the order they were first enumerated. The index is not checked here, and the
// list still owns the result.
CFontName* CMainFrame::GetFontName(int index) const
{
    return m_InstalledFonts[index];
}

CFontName* CMainFrame::GetSortedFontName(int index) const
{
    return m_SortedFonts[index];
}

CFontName* CMainFrame::GetFixedFontName(int index) const
{
    return m_FixedFonts[index];
}

// Keeps one entry per face in each list. A face reported under 186 and later under 0 is created
// with 186 and then gets 0 through AddCharSet.
void CMainFrame::AddEnumeratedFont(const LOGFONT& lf, DWORD /*nFontType*/, BOOL bFixedList)
{
    auto& list = bFixedList ? m_FixedFonts : m_InstalledFonts;
    const CString face(lf.lfFaceName);
    if (CFontName* pFound = FindFace(list, face))
        pFound->AddCharSet(lf.lfCharSet);
    else
        list.Add(new CFontName(face, lf.lfCharSet));
}

CString CMainFrame::GetFontExclusionPath() const
{
    CString folder = SystemPath::ProgramFolder();
    return folder + "/Bin/excludefonts.txt";
}

// Each line of the file is one face name, which must match exactly to be removed. Without the file
// both lists stay as they are.
void CMainFrame::ApplyFontExclusions(const CString& path)
{
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText))
        return;
    CString line;
    while (file.ReadString(line)) {
        if (line.GetLength() > 256)
            line = line.Left(256);
        RemoveFirstFace(m_InstalledFonts, line);
        RemoveFirstFace(m_FixedFonts, line);
    }
}

// The exclusions come last: a face removed between two passes would be added again by the next
// character set that reports it.
BOOL CMainFrame::BuildFontLists()
{
    LOGFONT lf{};
    for (BYTE charSet : kEnumCharSets) {
        lf.lfCharSet = charSet;
        EnumFontFamiliesEx(&lf, EnumTrueTypeFontProc, reinterpret_cast<LPARAM>(this));
    }
    lf.lfPitchAndFamily = FIXED_PITCH;
    lf.lfCharSet = ANSI_CHARSET;
    EnumFontFamiliesEx(&lf, EnumFixedPitchFontProc, reinterpret_cast<LPARAM>(this));
    ApplyFontExclusions(GetFontExclusionPath());
    return 1;
}

// Needs the installed list to be filled and filtered already. The sorted list owns clones, so it
// can be freed and rebuilt without touching the installed entries, but later changes to those do
// not show here.
void CMainFrame::BuildSortedFontList()
{
    for (int i = m_SortedFonts.GetSize() - 1; i >= 0; --i)
        delete m_SortedFonts[i];
    m_SortedFonts.RemoveAll();
    for (int i = 0; i < m_InstalledFonts.GetSize(); ++i)
        m_SortedFonts.Add(m_InstalledFonts[i]->Clone());
    // Neighbour swaps until a pass swaps nothing: stable.
    bool bSwapped = true;
    while (bSwapped) {
        bSwapped = false;
        for (int i = 0; i + 1 < m_SortedFonts.GetSize(); ++i) {
            // Only a strictly greater name is swapped. Swapping equal names too would make every
            // pass report a swap, and the loop would never end.
            if (m_SortedFonts[i]->FaceName().CompareNoCase(m_SortedFonts[i + 1]->FaceName()) > 0) {
                CFontName* p = m_SortedFonts[i];
                m_SortedFonts[i] = m_SortedFonts[i + 1];
                m_SortedFonts[i + 1] = p;
                bSwapped = true;
            }
        }
    }
}

// An unknown face leaves the caller's string untouched; a code page outside the table, or a
// character set the font lacks, empties it. With code page 1250 the font is searched for character
// set 238, and the name stored at that position is the answer.
void CMainFrame::GetScriptNameForCodePage(const CString& face, CString& out) const
{
    CFontName* pFont = FindFace(m_InstalledFonts, face);
    if (!pFont)
        return;
    // Minus one marks a code page without an entry, since 0 is a real result (code page 1252).
    int charSet = -1;
    switch (m_nAnsiCodePage) {
    case 1250: charSet = 238; break;
    case 1251: charSet = 204; break;
    case 1252: charSet = 0; break;
    case 1253: charSet = 161; break;
    case 1254: charSet = 162; break;
    case 1255: charSet = 177; break;
    case 1256: charSet = 178; break;
    case 1257: charSet = 186; break;
    case 932: charSet = 128; break;
    case 936: charSet = 134; break;
    case 949: charSet = 129; break;
    case 950: charSet = 136; break;
    default: break;
    }
    out.Empty();
    if (charSet < 0)
        return;
    const int pos = pFont->FindCharSet(charSet);
    if (pos < 0)
        return;
    // GetCharSet also hands back a byte, which is not needed here.
    BYTE code = 0;
    pFont->GetCharSet(pos, code, out);
}

// Follows the same rules for the caller's string as the code page variant, but the character set
// is given directly.
void CMainFrame::GetScriptNameForCharset(const CString& face, int charSet, CString& out) const
{
    CFontName* pFont = FindFace(m_InstalledFonts, face);
    if (!pFont)
        return;
    out.Empty();
    const int pos = pFont->FindCharSet(charSet);
    if (pos < 0)
        return;
    BYTE code = 0;
    pFont->GetCharSet(pos, code, out);
}

// ---------------------------------------------------------------------------
// Embedded characters of text fields

void CMainFrame::MapFontCommands()
{
    MapCommand(kEmbedFonts, &CMainFrame::OnEmbedFonts);
}

void CMainFrame::OnEmbedFonts()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetCurrentKeyFrameItem() : nullptr;
    // The cast gives null when the topmost selected object is not a text field, and the command
    // then ends without a message.
    auto* pTarget = pKeyFrame ? dynamic_cast<CTextFieldByFrame*>(pKeyFrame->GetTopSelectedShape()) : nullptr;
    CTextField* pField = pTarget ? pTarget->GetTextField() : nullptr;
    if (!pField)
        return;
    // The dialog opens on the settings of the topmost selected field only; other fields may differ
    // until OK gives them the same choice.
    CEmbedFontDlg dlg(pField->GetEmbedFlags(), pField->GetOtherCharacters());
    if (dlg.DoModal() != IDOK)
        return;
    // Reached only after OK, so Cancel leaves both the fields and the modified flag alone.
    pDoc->SetModifiedFlag(TRUE);
    // Every selected text field of the key frame takes the choice.
    for (int i = 0; i < pKeyFrame->GetShapeCount(); ++i)
        if (auto* pShape = dynamic_cast<CTextFieldByFrame*>(pKeyFrame->GetShape(i)))
            pShape->SetEmbedding(dlg.m_EmbedFlags, dlg.m_OtherChars);
    if (pKeyFrame->GetShapeCount() > 0)
        InvalidateView(TRUE);
    RefreshPropertiesPanel();
}
