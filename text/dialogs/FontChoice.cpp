/*
 * Fills the face, style and script lists of a text dialog and turns each choice into a font record
 * and a preview font. Choices are written to a private copy of the caller's LOGFONT, which
 * CommitRecord copies back. A face change runs in a fixed order: take the face names, refill the
 * scripts, choose one, read the dialog back, rebuild the preview. Styles travel as packed values
 * in m_Styles, which either feed the style list or stay in place for the bold and italic buttons.
 * Face list items point at entries owned here, so those pointers are cleared before the entries
 * are deleted.
 */
#include "text/dialogs/FontChoice.h"

#include "common/BitmapBtn.h"
#include "common/Globals.h"
#include "model/ModelHost.h"
#include "platform/Dialog.h"
#include "platform/FaceStyles.h"
#include "text/fonts/FontName.h"
#include "text/fonts/InstalledFonts.h"

#include <cstdlib>
#include <cstring>

namespace {

// The device fonts of the player and the installed faces they stand for.
struct DeviceFont
{
    const char* pszDeviceName;
    const char* pszFace;
};
// FillFaceList indexes this table with fixed positions 0 to 2, in step with its targets and bDone
// arrays, so a new row needs changes there too.
constexpr DeviceFont kDeviceFonts[] = {
    {"_sans", "Arial"},
    {"_serif", "Times New Roman"},
    {"_typewriter", "Courier New"},
};

// The four standard styles in the order the style list shows them.
struct NamedStyle
{
    const char* pszName;
    DWORD nValue;
};
// These values must equal what StyleValue packs, because FillStyleList compares whole values. A
// reported weight of 600 therefore gets no name here, although StyleNameFor would call it bold.
constexpr NamedStyle kNamedStyles[] = {
    {"Regular", 400},
    {"Italic", CFontChoice::kItalicBit | 400},
    {"Bold", 700},
    {"Bold Italic", CFontChoice::kItalicBit | 700},
};

bool Contains(const std::vector<DWORD>& values, DWORD value)
{
    for (DWORD v : values)
        if (v == value)
            return true;
    return false;
}

} // namespace

// With a caller's record, m_pLogFont points into this object at m_LogFont; without one it stays
// null and the choice lives in m_Weight, m_Italic and m_CharSet. The null test on m_pLogFont
// throughout the class tells the two cases apart.
CFontChoice::CFontChoice(CMainFrame* pMainFrame, LOGFONT* pLogFont)
    : m_pMainFrame(pMainFrame), m_pLogFont(pLogFont ? &m_LogFont : nullptr), m_pCallerLogFont(pLogFont)
{
    if (pLogFont)
        m_LogFont = *pLogFont;
}

void CFontChoice::CommitRecord()
{
    if (m_pCallerLogFont)
        *m_pCallerLogFont = m_LogFont;
}

// The entries go without touching the face list, whose window may no longer exist by now. An
// earlier FreeFontEntries call makes this one do nothing.
CFontChoice::~CFontChoice()
{
    FreeFontEntriesAfterClose();
}

void CFontChoice::FreeFontEntriesAfterClose()
{
    // Clearing the pointer first makes FreeFontEntries skip its loop over the list items.
    m_pFaceList = nullptr;
    FreeFontEntries();
}

CString CFontChoice::StyleNameFor(LONG nWeight, BOOL bItalic)
{
    if (nWeight >= 600)
        return bItalic ? "Bold Italic" : "Bold";
    return bItalic ? "Italic" : "Regular";
}

int CFontChoice::SizeOfText(const CString& sizeText)
{
    // atoi reads leading digits and gives 0 when there are none, so "12pt" yields 12, while an
    // empty text, "abc" or "4" all end up as 6.
    const int nSize = std::atoi(sizeText.GetString());
    return nSize < 6 ? 6 : nSize;
}

BYTE CFontChoice::DefaultCharSet()
{
    const CAppValues* pApp = QxAppValues();
    // Without application values the answer is 0, the ANSI character set.
    return pApp ? pApp->UiFontCharSet() : 0;
}

BOOL CFontChoice::InHtml5MenuMode()
{
    const int nMode = QxApp().nSkillLevel;
    return nMode == QX_SKILL_HTML5_KEYFRAMES || nMode == QX_SKILL_HTML5_JQUERY;
}

const CInstalledFonts* CFontChoice::InstalledFonts() const
{
    return QxModelHost().InstalledFontsOf(m_pMainFrame);
}

QxFaceEntry* CFontChoice::GetFaceEntry(int nIndex) const
{
    // The range test lets callers pass GetCurSel's result directly, since CB_ERR is -1. An entry
    // can also be null after FreeFontEntries has cleared the item pointers, so callers test the
    // result.
    if (!m_pFaceList || nIndex < 0 || nIndex >= m_pFaceList->GetCount())
        return nullptr;
    return static_cast<QxFaceEntry*>(m_pFaceList->GetItemDataPtr(nIndex));
}

// A null control is accepted: the filling methods return early without their list, so a dialog
// with style buttons can leave out the style list. Attach before filling, or the fill does
// nothing.
void CFontChoice::AttachControls(CDialog* pDialog, CComboBox* pFaceList, CComboBox* pStyleList,
                                 CComboBox* pScriptList, CWnd* pPreviewWnd)
{
    m_pDialog = pDialog;
    m_pFaceList = pFaceList;
    m_pStyleList = pStyleList;
    m_pScriptList = pScriptList;
    m_pPreviewWnd = pPreviewWnd;
}

// --- faces -------------------------------------------------------------------

void CFontChoice::FillFaceList(BOOL bDeviceFonts)
{
    if (!m_pFaceList)
        return;
    const CInstalledFonts* pFonts = InstalledFonts();
    const int nFonts = pFonts ? pFonts->GetFontCount() : 0;
    // m_Entries owns the entry and the list item merely points at it. The position returned by
    // AddString is used for the pointer, so entry and text stay paired wherever the list inserts
    // the name.
    auto add = [this](CFontName* pFont, const CString& listed) {
        auto* pEntry = new QxFaceEntry{pFont, listed};
        m_Entries.push_back(pEntry);
        const int nIndex = m_pFaceList->AddString(listed);
        m_pFaceList->SetItemDataPtr(nIndex, pEntry);
    };
    for (int i = 0; i < nFonts; ++i) {
        CFontName* pFont = pFonts->GetFontName(i);
        CString face;
        pFont->GetFaceName(face);
        add(pFont, face);
    }
    if (!bDeviceFonts || DefaultCharSet() == kJapaneseCharSet)
        return;

    // A device font stands for its installed face; where that face is not
    // installed under its own name, for the face the system uses instead.
    CString targets[3];
    // Finds the lower-case installed name for each device font. If "arial" is among the faces it
    // is the target for "_sans"; otherwise the target is whatever name QxMatchFaceName answers for
    // "Arial".
    for (int d = 0; d < 3; ++d) {
        CString wanted = kDeviceFonts[d].pszFace;
        wanted.MakeLower();
        bool bListed = false;
        for (int i = 0; i < nFonts && !bListed; ++i) {
            CString face = pFonts->GetFontName(i)->FaceName();
            bListed = face.MakeLower() == wanted;
        }
        if (!bListed) {
            wanted = QxMatchFaceName(kDeviceFonts[d].pszFace);
            wanted.MakeLower();
        }
        targets[d] = wanted;
    }
    // Several installed faces can share a name; these flags let each device name into the list at
    // most once, tied to the first face that matches.
    BOOL bDone[3] = {FALSE, FALSE, FALSE};
    for (int i = 0; i < nFonts; ++i) {
        CFontName* pFont = pFonts->GetFontName(i);
        CString face = pFont->FaceName();
        face.MakeLower();
        // An empty name must not match a target that is itself empty.
        if (face.IsEmpty())
            continue;
        if (face == targets[0] && !bDone[0]) {
            add(pFont, kDeviceFonts[0].pszDeviceName);
            bDone[0] = TRUE;
        }
        if (face == targets[1] && !bDone[1]) {
            add(pFont, kDeviceFonts[1].pszDeviceName);
            bDone[1] = TRUE;
        } else if (face == targets[2] && !bDone[2]) {
            add(pFont, kDeviceFonts[2].pszDeviceName);
            bDone[2] = TRUE;
        }
    }
}

void CFontChoice::ChooseInitialFace(BOOL bJapaneseDefault)
{
    if (!m_pFaceList)
        return;
    // FindString compares beginnings without regard to case, and -1 starts the search at the top,
    // so a requested "Cour" would select the first face starting that way.
    int nIndex = m_RequestedFace.IsEmpty() ? CB_ERR : m_pFaceList->FindString(-1, m_RequestedFace);
    if (nIndex == CB_ERR) {
        nIndex = 0;
        if (bJapaneseDefault && DefaultCharSet() == kJapaneseCharSet) {
            for (int i = 0; i < m_pFaceList->GetCount(); ++i) {
                QxFaceEntry* pEntry = GetFaceEntry(i);
                if (pEntry && pEntry->pFont && pEntry->pFont->FindCharSet(kJapaneseCharSet) != -1) {
                    nIndex = i;
                    break;
                }
            }
        }
    }
    m_pFaceList->SetCurSel(nIndex);
    m_FaceIndex = TakeSelectedFace();
    // An empty list leaves no selection and the "arial" names; position 0 then merely keeps the
    // index non-negative.
    if (m_FaceIndex < 0)
        m_FaceIndex = 0;
    SetRecordFaceName();
}

int CFontChoice::TakeSelectedFace()
{
    const int nIndex = m_pFaceList ? m_pFaceList->GetCurSel() : CB_ERR;
    QxFaceEntry* pEntry = GetFaceEntry(nIndex);
    if (pEntry && pEntry->pFont) {
        // The two names differ for device fonts: with "_sans" selected, m_FaceName gets the
        // installed face's own name for the record, while m_FontName keeps "_sans".
        pEntry->pFont->GetFaceName(m_FaceName);
        m_FontName = pEntry->strListedName;
    } else {
        m_FaceName = "arial";
        m_FontName = "arial";
    }
    return nIndex;
}

void CFontChoice::SetRecordFaceName()
{
    if (!m_pLogFont)
        return;
    // Zeroing the whole field first guarantees a terminator, as strncpy adds none when the name
    // fills all 31 characters, and leaves no remains of a longer earlier name.
    std::memset(m_pLogFont->lfFaceName, 0, sizeof m_pLogFont->lfFaceName);
    std::strncpy(m_pLogFont->lfFaceName, m_FaceName.GetString(), LF_FACESIZE - 1);
}

CString CFontChoice::SelectedFaceText() const
{
    CString text;
    const int nIndex = m_pFaceList ? m_pFaceList->GetCurSel() : CB_ERR;
    if (nIndex != CB_ERR)
        m_pFaceList->GetLBText(nIndex, text);
    return text;
}

// --- styles ------------------------------------------------------------------

void CFontChoice::BuildStyleSet(const CString& face)
{
    m_Styles.clear();
    std::vector<QxFaceStyle> reported;
    QxEnumFaceStyles(face, reported);
    for (const QxFaceStyle& style : reported) {
        const DWORD value = StyleValue(style.nWeight, style.bItalic);
        // Styles without a name are dropped, and so are repeats of the same weight and slant,
        // which would otherwise give the style list the same name twice.
        if (!style.strStyleName.IsEmpty() && !Contains(m_Styles, value))
            m_Styles.push_back(value);
    }
    // The standard styles the system makes for the face, synthesised ones
    // included.
    const struct { BOOL bItalic; LONG nWeight; } probes[] = {{FALSE, 400}, {FALSE, 700}, {TRUE, 400}, {TRUE, 700}};
    for (const auto& probe : probes) {
        LONG nGotWeight = 0;
        BOOL bGotItalic = FALSE;
        if (!QxProbeFaceStyle(face, probe.nWeight, probe.bItalic, nGotWeight, bGotItalic))
            continue;
        // The system may answer a request with a different style. If 700 is asked for and 400
        // comes back, the face has no bold to offer and the probe is dropped; italic is compared
        // as yes or no, whatever the non-zero value.
        if (nGotWeight != probe.nWeight || (bGotItalic != 0) != (probe.bItalic != 0))
            continue;
        const DWORD value = StyleValue(probe.nWeight, probe.bItalic);
        if (!Contains(m_Styles, value))
            m_Styles.push_back(value);
    }
}

void CFontChoice::FillStyleList()
{
    if (!m_pStyleList)
        return;
    m_pStyleList->ResetContent();
    BuildStyleSet(SelectedFaceText());
    // The outer loop runs over the names, so they are added in table order even though m_Styles
    // holds the reported styles first.
    for (const NamedStyle& named : kNamedStyles)
        for (DWORD value : m_Styles)
            if (value == named.nValue)
                m_pStyleList->AddString(named.pszName);
    // Here the set is scratch data: from now on the list's text carries the choice, and
    // ApplyStyleText reads it from there.
    m_Styles.clear();

    const LONG nWeight = m_pLogFont ? m_pLogFont->lfWeight : m_Weight;
    const BOOL bItalic = m_pLogFont ? m_pLogFont->lfItalic != 0 : m_Italic;
    const CString name = StyleNameFor(nWeight, bItalic);
    const int nIndex = m_pStyleList->FindString(-1, name);
    if (nIndex != CB_ERR) {
        m_pStyleList->SetCurSel(nIndex);
        m_StyleIndex = nIndex;
        // The members are rounded to the two standard weights, so a record weight of 650 selects a
        // bold name and sets m_Weight to 700; the record itself is not changed here.
        m_Weight = nWeight >= 600 ? 700 : 400;
        m_Italic = bItalic ? TRUE : FALSE;
        return;
    }
    m_pStyleList->SetCurSel(0);
    m_Weight = 400;
    m_Italic = FALSE;
    OnStyleSelected();
}

// Works from the text at m_StyleIndex, not the position, because the list leaves out styles the
// face lacks: position 1 can be "Italic" for one face and "Bold" for another.
void CFontChoice::ApplyStyleText()
{
    if (!m_pStyleList)
        return;
    if (m_StyleIndex < 0 || m_StyleIndex >= m_pStyleList->GetCount()) {
        m_StyleIndex = 0;
        m_pStyleList->SetCurSel(0);
    }
    CString text;
    if (m_StyleIndex < m_pStyleList->GetCount())
        m_pStyleList->GetLBText(m_StyleIndex, text);
    if (text == "Regular") {
        m_Weight = 400;
        m_Italic = FALSE;
    } else if (text == "Italic") {
        m_Weight = 400;
        m_Italic = TRUE;
    } else if (text == "Bold") {
        m_Weight = 700;
        m_Italic = FALSE;
    } else {
        m_Weight = 700;
        m_Italic = TRUE;
    }
    if (m_pLogFont) {
        m_pLogFont->lfWeight = m_Weight;
        m_pLogFont->lfItalic = m_Italic ? 1 : 0;
    }
}

// Does nothing by default. FillStyleList calls it when the wanted style is missing, so an override
// also runs while the list is being filled, not just on a user's choice.
void CFontChoice::OnStyleSelected()
{
}

// --- scripts -----------------------------------------------------------------

void CFontChoice::FillScriptList()
{
    if (!m_pScriptList)
        return;
    m_pScriptList->ResetContent();
    QxFaceEntry* pEntry = GetFaceEntry(m_pFaceList ? m_pFaceList->GetCurSel() : CB_ERR);
    if (!pEntry || !pEntry->pFont)
        return;
    const int nSets = pEntry->pFont->GetCharSetCount();
    for (int pos = 0; pos < nSets; ++pos) {
        BYTE code = 0;
        CString name;
        pEntry->pFont->GetCharSet(pos, code, name);
        // OEM and "other" are shown only for a face that has nothing else.
        if (nSets < 2 || (code != 255 && code != 1)) {
            const int nIndex = m_pScriptList->AddString(name);
            m_pScriptList->SetItemData(nIndex, code);
        }
    }
}

void CFontChoice::ChooseScript(BOOL bUseDefault)
{
    if (!m_pScriptList)
        return;
    QxFaceEntry* pEntry = GetFaceEntry(m_pFaceList ? m_pFaceList->GetCurSel() : CB_ERR);
    // If the face lacks the default set, m_CharSet keeps its earlier value, which the name lookup
    // below then tries.
    if (bUseDefault && pEntry && pEntry->pFont && pEntry->pFont->FindCharSet(DefaultCharSet()) != -1)
        m_CharSet = DefaultCharSet();
    int nIndex = CB_ERR;
    CString name;
    const CInstalledFonts* pFonts = InstalledFonts();
    if (pFonts)
        pFonts->GetScriptNameForCharset(m_FaceName, m_CharSet, name);
    if (!name.IsEmpty())
        nIndex = m_pScriptList->SelectString(-1, name);
    // Second try: the name the installed fonts give for the code page. If that is not in the list
    // either, entry 0 is taken.
    if (nIndex == CB_ERR) {
        name.Empty();
        if (pFonts)
            pFonts->GetScriptNameForCodePage(m_FaceName, name);
        if (!name.IsEmpty())
            nIndex = m_pScriptList->SelectString(-1, name);
    }
    if (nIndex == CB_ERR) {
        m_pScriptList->SetCurSel(0);
        m_ScriptIndex = 0;
    } else {
        m_ScriptIndex = nIndex;
    }
    // Takes the code back from the selected item, so that m_CharSet and the record agree with the
    // script shown, even after a fallback.
    ApplyScript();
}

void CFontChoice::ApplyScript()
{
    if (!m_pScriptList || m_ScriptIndex < 0 || m_ScriptIndex >= m_pScriptList->GetCount())
        return;
    m_CharSet = static_cast<BYTE>(m_pScriptList->GetItemData(m_ScriptIndex));
    if (m_pLogFont)
        m_pLogFont->lfCharSet = m_CharSet;
}

// --- size, record, preview ---------------------------------------------------

void CFontChoice::ApplyHeightRule(BOOL bNegative)
{
    if (!m_pLogFont)
        return;
    const int nSize = SizeOfText(m_SizeText);
    // In a LOGFONT a negative height means the character height and a positive one the cell
    // height. Size text "12" gives -12 or 12, and "3" gives -6 or 6.
    m_pLogFont->lfHeight = bNegative ? -nSize : nSize;
}

void CFontChoice::SaveRecordAfterExchange()
{
    SetRecordFaceName();
    if (m_pLogFont)
        m_pLogFont->lfCharSet = m_CharSet;
}

void CFontChoice::ExchangeFontFields(CDataExchange* pDX, CString& fontName, int& nLetterSpacing, CString& sizeText,
                                     BOOL bNegativeHeight)
{
    // Runs in both directions, loading the controls and reading them back. Each range or length
    // check directly follows the exchange of its own field, as it refers to the control exchanged
    // last.
    DDX_CBString(pDX, IDC_FACE, fontName);
    DDX_Text(pDX, IDC_LETTER_SPACING, nLetterSpacing);
    DDV_MinMaxInt(pDX, nLetterSpacing, -50, 50);
    DDX_Text(pDX, IDC_SIZE, sizeText);
    DDV_MaxChars(pDX, sizeText, 3);
    // A failed check leaves the record as it was.
    if (pDX->m_bFailed)
        return;
    // The height comes from m_SizeText, so it follows the edited size when the dialog passes that
    // member as sizeText.
    ApplyHeightRule(bNegativeHeight);
    if (pDX->m_bSaveAndValidate)
        SaveRecordAfterExchange();
}

void CFontChoice::UpdatePreviewFont()
{
    // The old font object must go before a new one is created in the same member. Without a record
    // none is created and the preview window is given null.
    m_PreviewFont.DeleteObject();
    if (m_pLogFont)
        m_PreviewFont.CreateFontIndirect(m_pLogFont);
    if (m_pPreviewWnd && m_pPreviewWnd->GetSafeHwnd())
        m_pPreviewWnd->SetFont(m_PreviewFont.IsCreated() ? &m_PreviewFont : nullptr);
}

void CFontChoice::FreeFontEntries()
{
    if (m_EntriesFreed)
        return;
    // Set before the work so that a second call, such as the destructor's, cannot delete the
    // entries again.
    m_EntriesFreed = TRUE;
    // The list may still show the entries; it must not hand them out again.
    if (m_pFaceList && m_pFaceList->GetSafeHwnd())
        for (int i = 0; i < m_pFaceList->GetCount(); ++i)
            m_pFaceList->SetItemDataPtr(i, nullptr);
    for (QxFaceEntry* pEntry : m_Entries)
        delete pEntry;
    m_Entries.clear();
}

// The names are taken first because ChooseScript looks scripts up by m_FaceName. The read-back
// comes before the preview, since it can bring height, face name and character set into the record
// the preview font is made from.
void CFontChoice::FinishFaceChange()
{
    m_FaceIndex = TakeSelectedFace();
    if (m_FaceIndex < 0)
        m_FaceIndex = 0;
    FillScriptList();
    ChooseScript(TRUE);
    ReadBack();
    UpdatePreviewFont();
}

BOOL CFontChoice::ReadBack()
{
    return m_pDialog ? m_pDialog->UpdateData(TRUE) : FALSE;
}

void CFontChoice::GetChosenFont(CString& face, LONG& nWeight, BOOL& bItalic, int& nSize, BYTE& nCharSet) const
{
    // This is the full name, not the record's copy cut to 31 characters.
    face = m_FaceName;
    nWeight = m_pLogFont ? m_pLogFont->lfWeight : m_Weight;
    bItalic = m_pLogFont ? (m_pLogFont->lfItalic != 0) : m_Italic;
    nSize = SizeOfText(m_SizeText);
    nCharSet = m_pLogFont ? m_pLogFont->lfCharSet : m_CharSet;
}

void CFontChoice::OnScriptSelected()
{
    m_ScriptIndex = m_pScriptList->GetCurSel();
    if (m_ScriptIndex < 0)
        m_ScriptIndex = 0;
    // Must come before the read-back: SaveRecordAfterExchange writes m_CharSet into the record and
    // would otherwise put the previous script there.
    ApplyScript();
    ReadBack();
    UpdatePreviewFont();
}

void CFontChoice::OnSizeEdited()
{
    // Edit controls also report changes while the dialog fills them; reading back then would take
    // values from controls not yet set.
    if (!m_bStarted)
        return;
    ReadBack();
    UpdatePreviewFont();
}

void CFontChoice::HideScriptAndSpacingInHtml5()
{
    if (!InHtml5MenuMode() || !m_pDialog)
        return;
    // The controls are hidden, not destroyed, because ExchangeFontFields still exchanges the
    // letter spacing by its id.
    for (UINT nID : {IDC_SCRIPT_LABEL, IDC_SCRIPT, IDC_SPACING_LABEL, IDC_LETTER_SPACING}) {
        m_pDialog->GetDlgItem(static_cast<int>(nID))->ShowWindow(SW_HIDE);
        m_pDialog->GetDlgItem(static_cast<int>(nID))->EnableWindow(FALSE);
    }
}

// --- the bold and italic buttons ----------------------------------------------

void CFontChoice::AttachStyleButtons(CBitmapBtn* pBold, CBitmapBtn* pItalic)
{
    m_pBoldBtn = pBold;
    m_pItalicBtn = pItalic;
}

void CFontChoice::RefreshStyles()
{
    m_StyleIndex = -1;
    BuildStyleSet(SelectedFaceText());
    // The match is on the exact value: a record weight of 650 does not find a style of 700 and
    // takes the fallback below.
    const DWORD value = m_pLogFont ? StyleValue(m_pLogFont->lfWeight, m_pLogFont->lfItalic) : StyleValue(m_Weight, m_Italic);
    for (size_t i = 0; i < m_Styles.size(); ++i)
        if (m_Styles[i] == value) {
            m_StyleIndex = static_cast<int>(i);
            return;
        }
    m_StyleIndex = 0;
    SelectStyleFromButtons();
    if (m_pBoldBtn)
        m_pBoldBtn->SetPressed(FALSE);
    if (m_pItalicBtn)
        m_pItalicBtn->SetPressed(FALSE);
}

// Weights from 600 count as bold. With styles 300, 400 and 700, Bold alone picks 700, while no
// button picks 300, the first match. With 400 alone, Bold finds no match; index 0 applies and
// ApplyStyleIndex releases the button again.
void CFontChoice::SelectStyleFromButtons()
{
    m_StyleIndex = 0;
    const bool bBold = m_pBoldBtn && m_pBoldBtn->IsPressed();
    const bool bItalic = m_pItalicBtn && m_pItalicBtn->IsPressed();
    for (size_t i = 0; i < m_Styles.size(); ++i) {
        const bool bIsBold = (m_Styles[i] & kWeightMask) >= 600;
        const bool bIsItalic = (m_Styles[i] & kItalicBit) != 0;
        if (bIsBold == bBold && bIsItalic == bItalic) {
            m_StyleIndex = static_cast<int>(i);
            break;
        }
    }
    ApplyStyleIndex();
    ReadBack();
    UpdatePreviewFont();
}

void CFontChoice::OpenStylesAndScripts()
{
    SetRecordFaceName();
    RefreshStyles();
    // RefreshStyles may have read the dialog back on its fallback path, so the face name is put
    // into the record again.
    SetRecordFaceName();
    // Uses the members, not the record, because that fallback may already have replaced the
    // record's weight and italic.
    const DWORD value = StyleValue(m_Weight, m_Italic);
    m_StyleIndex = 0;
    for (size_t i = 0; i < m_Styles.size(); ++i)
        if (m_Styles[i] == value) {
            m_StyleIndex = static_cast<int>(i);
            break;
        }
    ApplyStyleIndex();
    FillScriptList();
    ChooseScript(FALSE);
}

// The buttons are set from the style actually applied, so they show what the face gives and not
// what was pressed. An index outside m_Styles applies weight 400, upright.
void CFontChoice::ApplyStyleIndex()
{
    LONG nWeight = 400;
    BOOL bItalic = FALSE;
    if (m_StyleIndex == -1) {
        m_StyleIndex = 0;
    } else if (m_StyleIndex >= 0 && m_StyleIndex < static_cast<int>(m_Styles.size())) {
        nWeight = static_cast<LONG>(m_Styles[m_StyleIndex] & kWeightMask);
        bItalic = (m_Styles[m_StyleIndex] & kItalicBit) ? TRUE : FALSE;
    }
    // A face without any style (none reported, none made) is taken as regular.
    if (m_pLogFont) {
        m_pLogFont->lfWeight = nWeight;
        m_pLogFont->lfItalic = bItalic ? 1 : 0;
    }
    if (m_pBoldBtn)
        m_pBoldBtn->SetPressed(nWeight >= 600);
    if (m_pItalicBtn)
        m_pItalicBtn->SetPressed(bItalic);
}

// The flipped button is just a request: SelectStyleFromButtons looks for a matching style and may
// set the button back.
void CFontChoice::ToggleBold()
{
    if (m_pBoldBtn)
        m_pBoldBtn->SetPressed(!m_pBoldBtn->IsPressed());
    SelectStyleFromButtons();
}

void CFontChoice::ToggleItalic()
{
    if (m_pItalicBtn)
        m_pItalicBtn->SetPressed(!m_pItalicBtn->IsPressed());
    SelectStyleFromButtons();
}

// Reads m_Styles, so it belongs after RefreshStyles or OpenStylesAndScripts. Styles 400 and
// 0x10000190 enable Italic and disable Bold; an empty set disables both.
void CFontChoice::EnableStyleButtons()
{
    bool bHasBold = false, bHasItalic = false;
    for (DWORD value : m_Styles) {
        bHasBold = bHasBold || (value & kWeightMask) >= 600;
        bHasItalic = bHasItalic || (value & kItalicBit) != 0;
    }
    if (m_pBoldBtn && m_pBoldBtn->GetSafeHwnd())
        m_pBoldBtn->EnableWindow(bHasBold);
    if (m_pItalicBtn && m_pItalicBtn->GetSafeHwnd())
        m_pItalicBtn->EnableWindow(bHasItalic);
}
