// The controls of a SWF's web page settings: loop, transparency, full
// screen, the viewport line, where the SWF sits, the FlashVars and the
// embedding script. The "Options..." dialog of the web-publishing windows
// and the "HTML File" page of the export settings show the same controls
// and behave alike; the page also hands every change to its owner.
#pragma once

#include "platform/Controls.h"
#include "platform/Dialog.h"

#include <utility>

// The skill levels that show the advanced settings, and the basic ones.
// (app/PublishDlgs.cpp)
bool QxIsAdvancedSkill();
bool QxIsBasicSkill();

// The base class is a parameter so that the same controls can live in a dialog or in a property
// page; calls to inherited members need "this->" because the base depends on it. The members are
// copied to the controls once, at initialisation. After that each handler updates its member
// straight away and then calls OnSettingChanged, so an override can read the new value.
template <class TBase>
class CHtmlSettingsForm : public TBase
{
public:
    static constexpr UINT IDC_LOOP = 1676;
    static constexpr UINT IDC_TRANSPARENT = 1828;
    static constexpr UINT IDC_FLASHVARS = 1985;
    static constexpr UINT IDC_SUBFOLDER = 30030;
    static constexpr UINT IDC_SAME_FOLDER = 30031;
    static constexpr UINT IDC_IN_SUBFOLDER = 30032;
    static constexpr UINT IDC_FULL_SCREEN = 30047;
    static constexpr UINT IDC_EMBED_METHOD = 30052;
    static constexpr UINT IDC_VIEWPORT = 30190;
    // The group boxes and labels of the advanced part have identifiers of their own, unlike the
    // other captions, because OnInitDialog must find them to hide them.
    static constexpr UINT IDC_FLASHVARS_GROUP = 30053;
    static constexpr UINT IDC_EMBED_GROUP = 30054;
    static constexpr UINT IDC_FLASHVARS_LABEL = 30055;
    static constexpr UINT IDC_FLASHVARS_EXAMPLE = 30056;

    int m_bLoop = 0;
    int m_bTransparent = 0;
    int m_bAllowFullScreen = 0;
    // The one switch that starts on; the other three start off.
    int m_bViewport = 1;
    // Index in the script list: 0 is swfobject.js, 1 is AC_RunActiveContent.js.
    int m_nEmbedMethod = 0;
    CString m_strFlashVars;
    CString m_strSubfolder;
    int m_nSubfolderMode = 0;   // 0 beside the page, 1 in the subfolder

    BOOL OnInitDialog() override
    {
        // The base call comes first, before the controls are looked up. The check boxes, radio
        // buttons and combo box are not part of DoDataExchange, so they are filled by hand below.
        TBase::OnInitDialog();
        SetCheck(IDC_LOOP, m_bLoop);
        SetCheck(IDC_TRANSPARENT, m_bTransparent);
        SetCheck(IDC_FULL_SCREEN, m_bAllowFullScreen);
        SetCheck(IDC_VIEWPORT, m_bViewport);
        // The two tests are separate, so a mode other than 0 or 1 leaves both radio buttons clear
        // and the folder edit disabled.
        SetCheck(IDC_SAME_FOLDER, m_nSubfolderMode == 0);
        SetCheck(IDC_IN_SUBFOLDER, m_nSubfolderMode == 1);
        if (CWnd* pEdit = this->GetDlgItem(IDC_SUBFOLDER))
            pEdit->EnableWindow(m_nSubfolderMode == 1);
        if (CComboBox* pCombo = Combo()) {
            // The order of these strings fixes the meaning of m_nEmbedMethod; a new script belongs
            // at the end, or stored indices would point at another one.
            pCombo->AddString("swfobject.js");
            pCombo->AddString("AC_RunActiveContent.js");
            pCombo->SetCurSel(m_nEmbedMethod);
        }
        // The FlashVars and the embedding script are for the advanced levels;
        // elsewhere their values pass through unchanged.
        const bool bAdvanced = QxIsAdvancedSkill();
        for (UINT id : {IDC_FLASHVARS, IDC_FLASHVARS_GROUP, IDC_FLASHVARS_LABEL, IDC_FLASHVARS_EXAMPLE,
                        IDC_EMBED_GROUP, IDC_EMBED_METHOD})
            if (CWnd* pControl = this->GetDlgItem(id)) {
                // Disabled as well as hidden, so that the controls cannot take the keyboard focus
                // or react to shortcuts while out of sight.
                pControl->EnableWindow(bAdvanced);
                pControl->ShowWindow(bAdvanced ? SW_SHOW : SW_HIDE);
            }
        return TRUE;
    }

protected:
    template <class... Args>
    explicit CHtmlSettingsForm(Args&&... args) : TBase(std::forward<Args>(args)...)
    {
        // The identifier is captured by value because the loop variable is gone when the handler
        // runs. The handlers also hold this object's address, so they are valid only while it
        // exists.
        for (UINT id : {IDC_LOOP, IDC_TRANSPARENT, IDC_FULL_SCREEN, IDC_VIEWPORT})
            this->MapCommand(id, [this, id] { OnToggle(id); });
        this->AddCommandEntry(CBN_SELCHANGE, IDC_EMBED_METHOD, IDC_EMBED_METHOD, [this](UINT) { OnEmbedChosen(); });
        for (UINT id : {IDC_FLASHVARS, IDC_SUBFOLDER})
            this->AddCommandEntry(EN_CHANGE, id, id, [this](UINT) { OnTextEdited(); });
        this->MapCommand(IDC_SAME_FOLDER, [this] { OnSameFolder(); });
        this->MapCommand(IDC_IN_SUBFOLDER, [this] { OnInSubfolder(); });
    }

    // The controls, the first check box at the top of the template.
    void BuildSettingsControls()
    {
        this->AddButton("Movie loops", IDC_LOOP, 14, 10, 160, 10, BS_AUTOCHECKBOX);
        this->AddButton("Transparent background", IDC_TRANSPARENT, 14, 24, 160, 10, BS_AUTOCHECKBOX);
        this->AddButton("Allow full screen", IDC_FULL_SCREEN, 14, 38, 160, 10, BS_AUTOCHECKBOX);
        this->AddButton("Responsive Web Design", IDC_STATIC, 6, 54, 372, 26, BS_GROUPBOX);
        this->AddButton("Add <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>", IDC_VIEWPORT,
                        14, 65, 356, 10, BS_AUTOCHECKBOX);
        this->AddButton("Swf Location", IDC_STATIC, 6, 84, 372, 44, BS_GROUPBOX);
        // WS_GROUP opens the radio group here, and the one on the folder edit closes it, so the
        // two location buttons exclude each other and nothing else.
        this->AddButton("Swf and web page in same directory", IDC_SAME_FOLDER, 14, 96, 200, 10,
                        BS_AUTORADIOBUTTON | WS_GROUP);
        this->AddButton("Swf in subdirectory", IDC_IN_SUBFOLDER, 14, 111, 90, 10, BS_AUTORADIOBUTTON);
        this->AddEdit(IDC_SUBFOLDER, 108, 109, 100, 13, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP);
        this->AddStatic("Example: graphics", IDC_STATIC, 214, 111, 100, 8);
        this->AddButton("Pass Variables to SWF Using FlashVars", IDC_FLASHVARS_GROUP, 6, 132, 372, 44, BS_GROUPBOX);
        this->AddStatic("Parameter string", IDC_FLASHVARS_LABEL, 14, 146, 70, 8);
        this->AddEdit(IDC_FLASHVARS, 86, 144, 200, 13, ES_AUTOHSCROLL | WS_BORDER);
        this->AddStatic("Example: conf=conf.xml", IDC_FLASHVARS_EXAMPLE, 86, 161, 200, 8);
        this->AddButton("Javascript Approach for Embedding Swf", IDC_EMBED_GROUP, 6, 180, 372, 30, BS_GROUPBOX);
        this->AddComboBox(IDC_EMBED_METHOD, 14, 192, 120, 60);
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        TBase::DoDataExchange(pDX);
        // Only the two texts travel through data exchange. A call that reads the controls leaves
        // the switches, the mode and the script index as their handlers last set them.
        DDX_Text(pDX, IDC_FLASHVARS, m_strFlashVars);
        DDX_Text(pDX, IDC_SUBFOLDER, m_strSubfolder);
    }

    // A control changed a value (the edits after their text was taken).
    virtual void OnSettingChanged() {}

private:
    CComboBox* Combo() { return dynamic_cast<CComboBox*>(this->GetDlgItem(IDC_EMBED_METHOD)); }

    void SetCheck(UINT nID, int bChecked)
    {
        if (auto* pButton = dynamic_cast<CButton*>(this->GetDlgItem(static_cast<int>(nID))))
            pButton->SetCheck(bChecked ? BST_CHECKED : BST_UNCHECKED);
    }

    void OnToggle(UINT nID)
    {
        // The state is read back from the button instead of flipping the member, so the two cannot
        // drift apart. A missing button counts as off.
        auto* pButton = dynamic_cast<CButton*>(this->GetDlgItem(static_cast<int>(nID)));
        // The chain below picks the member to assign, and an identifier not named in it falls to
        // the viewport switch. A further check box needs its own branch, or it would change that
        // one.
        const int bOn = pButton && pButton->GetCheck() == BST_CHECKED ? 1 : 0;
        (nID == IDC_LOOP ? m_bLoop
         : nID == IDC_TRANSPARENT ? m_bTransparent
         : nID == IDC_FULL_SCREEN ? m_bAllowFullScreen
                                  : m_bViewport) = bOn;
        OnSettingChanged();
    }

    void OnEmbedChosen()
    {
        if (CComboBox* pCombo = Combo()) {
            m_nEmbedMethod = pCombo->GetCurSel();
            OnSettingChanged();
        }
    }

    void OnTextEdited()
    {
        // Fetches both texts, whichever edit changed. If the exchange fails, OnSettingChanged is
        // not called.
        if (this->UpdateData(TRUE))
            OnSettingChanged();
    }

    void OnSameFolder()
    {
        // The mode and the member are set before the edit is touched. Clearing a single-line edit
        // sends EN_CHANGE, so OnTextEdited can run inside SetWindowText and must already find the
        // new mode. OnSettingChanged may thus be called more than once for one click.
        m_nSubfolderMode = 0;
        m_strSubfolder.Empty();
        if (CWnd* pEdit = this->GetDlgItem(IDC_SUBFOLDER)) {
            pEdit->SetWindowText("");
            pEdit->EnableWindow(FALSE);
        }
        OnSettingChanged();
    }

    void OnInSubfolder()
    {
        m_nSubfolderMode = 1;
        if (CWnd* pEdit = this->GetDlgItem(IDC_SUBFOLDER)) {
            pEdit->EnableWindow(TRUE);
            // Takes whatever the edit holds now. After "graphics" was typed and the same-folder
            // button chosen, the edit is empty, so coming back here gives an empty name until one
            // is typed again.
            pEdit->GetWindowText(m_strSubfolder);
        }
        OnSettingChanged();
    }
};
