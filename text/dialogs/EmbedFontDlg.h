// CEmbedFontDlg: "Embed Font Characters in SWF", where the author chooses
// which characters of a text field's font the exported movie embeds. It
// edits the embed flags (1 all characters; 2 uppercase, 4 lowercase,
// 8 digits, 16 punctuation, 32 the other characters) and the string of
// other characters; the caller reads both back after OK.
#pragma once

#include "platform/Dialog.h"

class CEmbedFontDlg : public CDialog
{
    DECLARE_DYNAMIC(CEmbedFontDlg)
public:
    static constexpr UINT IDD = 4631;
    static constexpr UINT IDC_DONT_EMBED = 1757;
    static constexpr UINT IDC_EMBED_ALL = 1758;
    static constexpr UINT IDC_EMBED_FOLLOWING = 1300;
    static constexpr UINT IDC_UPPERCASE = 1903;
    static constexpr UINT IDC_LOWERCASE = 1904;
    static constexpr UINT IDC_NUMBERS = 1905;
    static constexpr UINT IDC_PUNCTUATION = 1906;
    static constexpr UINT IDC_OTHER = 1907;
    static constexpr UINT IDC_OTHER_CHARS = 1908;
    static constexpr UINT IDC_HELP = 1674;

    enum EmbedFlag : int {
        embedAll = 1, embedUppercase = 2, embedLowercase = 4, embedNumbers = 8, embedPunctuation = 16, embedOther = 32
    };

    CEmbedFontDlg(int nEmbedFlags, const CString& otherChars, CWnd* pParentWnd = nullptr);

    int m_EmbedFlags;
    CString m_OtherChars;
    int m_Mode;           // 0 don't embed, 1 all characters, 2 the characters below
    int m_Uppercase;
    int m_Lowercase;
    int m_Numbers;
    int m_Punctuation;
    int m_Other;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnDontEmbed();
    void OnEmbedAll();
    void OnEmbedFollowing();
    void OnUppercase();
    void OnLowercase();
    void OnNumbers();
    void OnPunctuation();
    void OnOther();
    void OnHelp();

private:
    // Mode 0 or 1: nothing checked, no other characters, all disabled.
    void ClearChoices();
    // Enables the check boxes (and the field when "Other" is checked) in mode 2.
    void EnableChoices(BOOL bEnable, BOOL bField);
};
