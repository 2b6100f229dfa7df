// CFontChoice: the font choice that the text dialogs share. A dialog that
// lets the author choose the font of a text derives from it beside its
// dialog base, makes its controls and hands them over (AttachControls); it
// then calls the operations below in its own order.
//
// The face list shows the main window's installed faces and, where the
// dialog offers them, the player's device fonts "_sans", "_serif" and
// "_typewriter", each standing for an installed face (Arial, Times New
// Roman, Courier New, or the face the system uses in their place). The
// style list (or the bold and italic buttons) offers the styles the chosen
// face really has, the script list the character sets in which it is
// installed. Every choice goes into the dialog's copy of the caller's font
// record (LOGFONT): height, weight, italic, character set and the face name
// cut to 31 characters; the record's other fields stay as the caller set
// them. The copy goes back to the caller's record on OK only, so that a
// cancelled dialog leaves the caller's record as it was.
//
// Style values: the weight in the low 27 bits, plus kItalicBit for italic
// (400 regular, 700 bold, 0x10000190 italic, 0x100002BC bold italic).
#pragma once

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/String.h"

#include <vector>

class CBitmapBtn;
class CDataExchange;
class CDialog;
class CFontName;
class CInstalledFonts;
class CMainFrame;

// One entry of the face list: the installed face it stands for and the
// name the list shows (the face itself, or a device font name). The
// dialog owns its entries; the faces belong to the main window.
struct QxFaceEntry
{
    CFontName* pFont = nullptr;
    CString strListedName;
};

class CFontChoice
{
public:
    static constexpr DWORD kItalicBit = 0x10000000;
    static constexpr DWORD kWeightMask = 0x7FFFFFF;
    static constexpr BYTE kJapaneseCharSet = 128;
    // The ids of the font choice's controls, the same in every dialog.
    static constexpr UINT IDC_FACE = 1071;
    static constexpr UINT IDC_STYLE = 1072;
    static constexpr UINT IDC_SIZE = 1073;
    static constexpr UINT IDC_LETTER_SPACING = 1119;
    static constexpr UINT IDC_SCRIPT = 1637;
    static constexpr UINT IDC_SCRIPT_LABEL = 30142;
    static constexpr UINT IDC_SPACING_LABEL = 30143;

    CFontChoice(CMainFrame* pMainFrame, LOGFONT* pLogFont);
    virtual ~CFontChoice();
    CFontChoice(const CFontChoice&) = delete;
    CFontChoice& operator=(const CFontChoice&) = delete;

    static DWORD StyleValue(LONG nWeight, BOOL bItalic) { return static_cast<DWORD>(nWeight) | (bItalic ? kItalicBit : 0); }
    // "Bold Italic", "Bold", "Italic" or "Regular": bold from weight 600.
    static CString StyleNameFor(LONG nWeight, BOOL bItalic);
    // The size of a size text: its decimal value, at least 6.
    static int SizeOfText(const CString& sizeText);
    // The application's default character set (128 for Japanese).
    static BYTE DefaultCharSet();
    // Whether the application is at one of the two HTML5 skill levels.
    static BOOL InHtml5MenuMode();

    // The face entry of a face list position, or null.
    QxFaceEntry* GetFaceEntry(int nIndex) const;
    const std::vector<DWORD>& GetStyles() const { return m_Styles; }
    // The chosen face name, style, size and character set: the style and
    // the character set from the dialog's record when it has one.
    void GetChosenFont(CString& face, LONG& nWeight, BOOL& bItalic, int& nSize, BYTE& nCharSet) const;

protected:
    void AttachControls(CDialog* pDialog, CComboBox* pFaceList, CComboBox* pStyleList, CComboBox* pScriptList,
                        CWnd* pPreviewWnd);

    // Installed faces, then the device fonts when bDeviceFonts is set and
    // the default character set is not Japanese.
    void FillFaceList(BOOL bDeviceFonts);
    // Selects the first face that begins with m_RequestedFace, else entry 0
    // (with bJapaneseDefault and a Japanese default character set: the first
    // face offered in that set), and takes the names of the entry.
    void ChooseInitialFace(BOOL bJapaneseDefault);
    // m_FaceName and m_FontName from the selected entry ("arial" for both
    // when there is none); answers the selected position or -1.
    int TakeSelectedFace();
    // The first 31 characters of m_FaceName into the record.
    void SetRecordFaceName();
    // The styles of the face into m_Styles: those the system reports with
    // a name, then each of the four standard styles it can make.
    void BuildStyleSet(const CString& face);
    // The style list variant: the names of the four standard styles the
    // face has; selects the record's style (or entry 0 and OnStyleSelected).
    void FillStyleList();
    void ApplyStyleText();
    void FillScriptList();
    // bUseDefault: first take the application's default character set when
    // the face offers it.
    void ChooseScript(BOOL bUseDefault);
    void ApplyScript();
    // The record's height from m_SizeText: -size with bNegative, else +size.
    void ApplyHeightRule(BOOL bNegative);
    // The record's face name and character set after a read-back.
    void SaveRecordAfterExchange();
    // The face, the letter spacing (-50 to 50) and the size text (three
    // characters) of the dialog's controls; once read back and valid, the
    // record's height (as ApplyHeightRule), face name and character set.
    void ExchangeFontFields(CDataExchange* pDX, CString& fontName, int& nLetterSpacing, CString& sizeText,
                            BOOL bNegativeHeight);
    void UpdatePreviewFont();
    void FreeFontEntries();
    // The same once the dialog's controls are gone (the dialog object
    // outlives its window): the face list is not touched.
    void FreeFontEntriesAfterClose();
    // OK: the dialog's record becomes the caller's.
    void CommitRecord();
    // The shared steps of a face change, after the dialog's own style steps.
    void FinishFaceChange();
    // The text of the face list's selection (empty when none).
    CString SelectedFaceText() const;
    // A new script list selection (entry 0 when none) into the record,
    // then read back and previewed.
    void OnScriptSelected();
    // A size edit once the dialog has started: read back and previewed.
    void OnSizeEdited();
    // At the HTML5 skill levels the script and letter spacing controls are
    // hidden and disabled.
    void HideScriptAndSpacingInHtml5();

    // --- the bold and italic buttons (dialogs that have them instead of a
    // style list). The buttons belong to the dialog.
    void AttachStyleButtons(CBitmapBtn* pBold, CBitmapBtn* pItalic);
    // The face's styles anew; the record's style when the face has it, else
    // the one the buttons ask for, with both buttons released.
    void RefreshStyles();
    // The first style whose class (regular, bold, italic, bold italic)
    // matches the buttons, else the first; applied, read back, previewed.
    void SelectStyleFromButtons();
    // The style at m_StyleIndex into the record and onto the buttons.
    void ApplyStyleIndex();
    // On opening, after the face is chosen: the face's styles, the caller's
    // style (m_Weight, m_Italic) when the face has it, else its first; then
    // the face's scripts with the record's chosen.
    void OpenStylesAndScripts();
    void ToggleBold();
    void ToggleItalic();
    // Each button is enabled when some style of the face can press it.
    void EnableStyleButtons();

    // Reads the dialog's data back from its controls (UpdateData).
    virtual BOOL ReadBack();
    // The style list's selection-change handling (style list dialogs).
    virtual void OnStyleSelected();

    BOOL m_EntriesFreed = FALSE;
    BOOL m_bStarted = FALSE;     // set at the end of OnInitDialog
    int m_FaceIndex = 0;
    int m_StyleIndex = 0;
    int m_ScriptIndex = 0;
    LONG m_Weight = 400;
    BOOL m_Italic = FALSE;
    BYTE m_CharSet = 0;
    CString m_RequestedFace;
    CString m_FaceName;
    CString m_FontName;
    CString m_SizeText;
    // The faces the main window lists (none without it).
    const CInstalledFonts* InstalledFonts() const;

    CMainFrame* m_pMainFrame;    // not owned
    LOGFONT* m_pLogFont;         // the dialog's copy of the caller's record, or null
    LOGFONT* m_pCallerLogFont;   // not owned
    LOGFONT m_LogFont{};
    std::vector<DWORD> m_Styles;
    CFont m_PreviewFont;

    CComboBox* m_pFaceList = nullptr;
    CComboBox* m_pStyleList = nullptr;
    CComboBox* m_pScriptList = nullptr;
    CWnd* m_pPreviewWnd = nullptr;
    CDialog* m_pDialog = nullptr;
    CBitmapBtn* m_pBoldBtn = nullptr;     // not owned
    CBitmapBtn* m_pItalicBtn = nullptr;   // not owned

private:
    std::vector<QxFaceEntry*> m_Entries;
};
