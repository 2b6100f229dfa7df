// Four pages of the Preferences dialog: "Toolbars", "Messages/Warnings",
// "Play" and "Save".
//
// Each page keeps its own copy of the values its controls show (m_values,
// set to the page's defaults, then filled from the dialog's working copy
// before the page's window exists). Every control handler changes the
// page's value and writes it at once into the dialog's working copy, so
// the working copy is complete whichever tab is open when OK is pressed:
// - a check box inverts the page's flag (it does not read the box) and
//   writes it;
// - a drop-down list writes its new selection index.
// The page's data exchange pairs each visible check box and list with its
// value; it runs when the page is made and when the user leaves its tab.
// Controls marked hidden are hidden and disabled: their values cannot
// change.
#pragma once

#include "app/PreferencePage.h"

#include <span>

// The base of the four pages: tables of the page's check boxes and lists
// with the working-copy value each one holds.
class CPreferenceValuesPage : public CPreferencePage
{
    DECLARE_DYNAMIC(CPreferenceValuesPage)
public:
    struct FlagControl
    {
        UINT nID;
        BOOL QxPreferenceValues::*pValue;
        BOOL bHidden;
    };
    struct ListControl
    {
        UINT nID;
        int QxPreferenceValues::*pValue;
        BOOL bHidden;
    };

    // Copies the values of the page's controls out of the working copy.
    void LoadFromWorkingCopy() override;

    // The page's values; only the fields that its controls hold are used.
    QxPreferenceValues m_values;

protected:
    CPreferenceValuesPage(UINT nIDTemplate, LPCTSTR lpszCaption, std::span<const FlagControl> flags,
                          std::span<const ListControl> lists);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    virtual void OnFlag(UINT nID);
    virtual void OnListChange(UINT nID);
    // Hides and disables a control.
    void HideControl(UINT nID);

    std::span<const FlagControl> m_flags;
    std::span<const ListControl> m_lists;
};

// "Toolbars": the three extra main-toolbar icons, where the frame
// navigation bar sits, the scenes icon and whether pop-ups stay on the
// monitor. The tool palette's layout lists and two bar switches are hidden.
class CToolBarPage : public CPreferenceValuesPage
{
    DECLARE_DYNAMIC(CToolBarPage)
public:
    static constexpr UINT IDD = 4450;
    static constexpr UINT IDC_TOOLS_TOOLBAR = 1668, IDC_STATUS_BAR = 1669, IDC_THREE_ICONS = 1670,
                          IDC_NAV_POSITION = 1672, IDC_SCENES_ICON = 1822, IDC_LIMIT_POPUPS = 1831,
                          IDC_ICON_SIZE = 30188, IDC_ICON_SUBMENU = 30189, IDC_ICON_SPACING = 30191,
                          IDC_ICON_COLUMNS = 30213;

    CToolBarPage();

    // The two hidden bar switches: the working copy holds no value for them,
    // so they keep the page's own.
    BOOL m_bToolsToolbar = FALSE;
    BOOL m_bStatusBar = FALSE;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnListChange(UINT nID) override;

private:
    void OnBarSwitch(UINT nID);
};

// "Messages/Warnings": which messages and hints the program shows.
class CWarningsPage : public CPreferenceValuesPage
{
    DECLARE_DYNAMIC(CWarningsPage)
public:
    static constexpr UINT IDD = 4382;
    static constexpr UINT IDC_CHANGE_ALL = 1555, IDC_ADD_TO_MOVIE = 1700, IDC_ANIMATION_MISSING = 1780,
                          IDC_TASK_HINTS = 1959, IDC_FTP_NOTICE = 30002;

    CWarningsPage();

protected:
    void BuildControls() override;
};

// "Play": the browser that previews the movie, the folder the movie plays
// from, and the Mark of the Web comment of the written pages.
class CPlayerOptionPage : public CPreferenceValuesPage
{
    DECLARE_DYNAMIC(CPlayerOptionPage)
public:
    static constexpr UINT IDD = 569;
    static constexpr UINT IDC_PLAY_FOLDER = 1400, IDC_SELECT_PATH = 1401, IDC_STABILITY = 1503,
                          IDC_INTERNAL_BROWSER = 1597, IDC_DEFAULT_BROWSER = 1598, IDC_MARK_OF_WEB = 1778;

    CPlayerOptionPage();

    void LoadFromWorkingCopy() override;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBrowser(UINT nID);
    void OnSelectPath();
};

// "Save": compression of saved projects and the autosave.
class CSaveOptions : public CPreferenceValuesPage
{
    DECLARE_DYNAMIC(CSaveOptions)
public:
    static constexpr UINT IDD = 91;
    static constexpr UINT IDC_COMPRESSED = 1989, IDC_AUTO_SAVE = 30108, IDC_INTERVAL = 30111;

    CSaveOptions();

protected:
    void BuildControls() override;
};
