// The tool palettes: small modeless windows that float over the canvas, one
// per skill level, with one picture button per drawing tool or tool family.
// A press posts the button's command to the main window, which chooses the
// tool. At idle time each button shows pressed while the main window's
// current tool is one of the tools it stands for, and is enabled as the
// state of the main window allows (no play on the canvas; for the tools
// that add objects, no bones mode either). The palettes share one screen
// position, kept in the preferences "nXToolsDlg" and "nYToolsDlg", and
// cannot be closed by the user: only the main window destroys them.
#pragma once

#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/PictureButton.h"

#include <memory>
#include <vector>

class CMainFrame;

// The palette kinds, one per slot of the main window.
enum class QxPaletteKind { Basic, Advanced, Cartoon, Html5, JQuery };

// When a palette button is enabled.
enum class QxButtonEnabling { NotPlaying, NotPlayingNorBones, Always };

// One button of a palette.
struct QxPaletteButton
{
    UINT nControlId;
    int nCell;                 // cell of the picture strip
    UINT nCommand;             // the command it posts (scope buttons: that of scope 0)
    bool bPressedPicture;      // the same cell of the pressed strip shows while pressed
    UINT nTipId;
    const char* pszTip;
    std::vector<UINT> pressedWhile; // current tools for which it shows pressed
    QxButtonEnabling enabling;
    int nColumn, nRow;         // place in the palette's grid
};

// All palettes share one place on the screen: a palette goes to it when it
// opens and keeps where it was when it closes, for the next one.
void QxMovePaletteToSharedPlace(CDialog* pPalette);
void QxRememberPalettePlace(CDialog* pPalette);

class CToolsDlgBase : public CDialog
{
    DECLARE_DYNAMIC(CToolsDlgBase)
public:
    CToolsDlgBase(UINT nIDTemplate, CMainFrame* pMainFrame, QxPaletteKind kind);
    ~CToolsDlgBase() override;

    // The palette's template, class and cell size for a kind and the icon
    // settings ("nIconSize" 1 large, "nIconColumns" 0 one column).
    static UINT TemplateFor(QxPaletteKind kind, int nIconSize, int nIconColumns);
    static int CellSizeFor(QxPaletteKind kind, int nIconSize);
    // The buttons of a palette kind in a template, in order.
    static std::vector<QxPaletteButton> ButtonsFor(QxPaletteKind kind, UINT nIDTemplate);
    // The command a scope button posts in a selection scope (0..3); 0 for
    // another scope or a button without scopes.
    static UINT ScopeCommand(UINT nFirstCommand, int nScope);

    QxPaletteKind GetKind() const { return m_kind; }
    int GetCellSize() const { return m_nCellSize; }
    BOOL IsInitialized() const { return m_bInitialized; }
    // The button of a control id, or null.
    CPictureButton* GetButton(UINT nControlId) const;
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetButtonCommand(UINT nControlId) const;
    // The palette's strips of pictures: normal and pressed.
    CBitmap* GetNormalStrip() { return &m_bmpNormal; }
    CBitmap* GetPressedStrip() { return &m_bmpPressed; }
    // Re-points a button to a command with the picture of a cell.
    BOOL SetButtonImage(UINT nControlId, int nCell, UINT nCommand);
    // The picture a button shows while pressed: a cell of the pressed strip.
    BOOL SetButtonPressedImage(UINT nControlId, int nCell);

    // Brings the buttons' pressed and enabled states up to date.
    void UpdateButtons();

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The user cannot close a palette.
    void OnClose() override {}
    void OnCancel() override {}
    void OnOK() override {}
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    struct Slot
    {
        QxPaletteButton button;
        UINT nCommand;
        std::unique_ptr<CPictureButton> pControl;
    };

    // The command a press of the button posts now.
    UINT PostedCommand(const Slot& slot) const;

    CMainFrame* m_pMainFrame;
    QxPaletteKind m_kind;
    int m_nCellSize;
    BOOL m_bInitialized = FALSE;
    std::vector<Slot> m_buttons;
    CBitmap m_bmpNormal, m_bmpPressed;
};

// The palettes by skill level. They differ in their buttons and templates,
// which the base takes from its tables.
class CToolsZDlg : public CToolsDlgBase
{
    DECLARE_DYNAMIC(CToolsZDlg)
public:
    explicit CToolsZDlg(CMainFrame* pMainFrame) : CToolsDlgBase(4360, pMainFrame, QxPaletteKind::Basic) {}
};

class CToolsADlg : public CToolsDlgBase
{
    DECLARE_DYNAMIC(CToolsADlg)
public:
    CToolsADlg(UINT nIDTemplate, CMainFrame* pMainFrame)
        : CToolsDlgBase(nIDTemplate, pMainFrame, QxPaletteKind::Advanced) {}
};

class CTools1XADlg : public CToolsADlg
{
    DECLARE_DYNAMIC(CTools1XADlg)
public:
    CTools1XADlg(UINT nIDTemplate, CMainFrame* pMainFrame) : CToolsADlg(nIDTemplate, pMainFrame) {}
};

class CToolsCDlg : public CToolsDlgBase
{
    DECLARE_DYNAMIC(CToolsCDlg)
public:
    CToolsCDlg(UINT nIDTemplate, CMainFrame* pMainFrame)
        : CToolsDlgBase(nIDTemplate, pMainFrame, QxPaletteKind::Cartoon) {}
};

class CTools1XCDlg : public CToolsCDlg
{
    DECLARE_DYNAMIC(CTools1XCDlg)
public:
    CTools1XCDlg(UINT nIDTemplate, CMainFrame* pMainFrame) : CToolsCDlg(nIDTemplate, pMainFrame) {}
};

class CToolsMDlg : public CToolsDlgBase
{
    DECLARE_DYNAMIC(CToolsMDlg)
public:
    CToolsMDlg(UINT nIDTemplate, CMainFrame* pMainFrame)
        : CToolsDlgBase(nIDTemplate, pMainFrame, QxPaletteKind::Html5) {}
};

class CTools1XMDlg : public CToolsMDlg
{
    DECLARE_DYNAMIC(CTools1XMDlg)
public:
    CTools1XMDlg(UINT nIDTemplate, CMainFrame* pMainFrame) : CToolsMDlg(nIDTemplate, pMainFrame) {}
};

class CToolsJDlg : public CToolsDlgBase
{
    DECLARE_DYNAMIC(CToolsJDlg)
public:
    CToolsJDlg(UINT nIDTemplate, CMainFrame* pMainFrame)
        : CToolsDlgBase(nIDTemplate, pMainFrame, QxPaletteKind::JQuery) {}
};
