// CAutoRichEditCtrl: the program's rich edit control. It streams its whole
// content to and from strings (RTF or plain text) and reads and changes the
// character and paragraph format of the selection: bold, italic and
// underline toggles, alignment, bullets, text colour, face and size. The
// script library shows a script's description in it.
#pragma once

#include "platform/Collections.h"
#include "platform/RichEditCtrl.h"

class CAutoRichEditCtrl : public CRichEditCtrl
{
    DECLARE_DYNAMIC(CAutoRichEditCtrl)
public:
    CAutoRichEditCtrl();
    ~CAutoRichEditCtrl() override;

    // Streaming the whole content.
    void SetRTF(CString sRTF);
    CString GetRTF();
    CString GetPlainText();

    // The selection's character format, read with the mask.
    void GetSelectionCharFormat(CHARFORMAT& cf, DWORD dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_SIZE |
                                                               CFM_COLOR | CFM_FACE);
    BOOL IsSelectionBold();
    BOOL IsSelectionItalic();
    BOOL IsSelectionUnderlined();
    // Inverts an effect that is the same over the whole selection, and sets
    // one that is mixed; only that attribute changes.
    void ToggleCharEffect(DWORD dwMask, DWORD dwEffect);
    void ToggleBold() { ToggleCharEffect(CFM_BOLD, CFE_BOLD); }
    void ToggleItalic() { ToggleCharEffect(CFM_ITALIC, CFE_ITALIC); }
    void ToggleUnderline() { ToggleCharEffect(CFM_UNDERLINE, CFE_UNDERLINE); }

    void AlignLeft() { SetAlignment(PFA_LEFT); }
    void AlignRight() { SetAlignment(PFA_RIGHT); }
    void AlignCenter() { SetAlignment(PFA_CENTER); }
    void GetParagraphFormat(PARAFORMAT& pf);
    BOOL IsLeftAligned();
    BOOL IsRightAligned();
    BOOL IsCentered();
    BOOL IsBulleted();
    // Bullets on (with an offset of 4 when there was none) or off (indent
    // and offset back to 0).
    void ToggleBullets();

    // Runs the colour chooser; its colour (or, when cancelled, the current
    // one made explicit) becomes the selection's text colour. (With the
    // dialogs: common/dialogs/AutoRichEditCtrlColor.cpp.)
    void ChooseTextColor();
    // The face name is cut to 31 characters.
    void SetFontName(const CString& sFontName);
    void SetFontSize(int nPointSize);
    CString GetSelectionFontName();
    int GetSelectionFontSize();
    // Appends the face of every scalable outline font, as enumerated.
    void ListTrueTypeFonts(CStringArray& sl);

private:
    void SetAlignment(WORD wAlignment);

    CStringArray m_saFonts;
};
