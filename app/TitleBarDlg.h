// The title bars of the floating panels. A panel can be collapsed to its
// title bar: a tiny captioned window that takes the panel's place, shows the
// panel's caption and holds one button that expands the panel again. The
// main frame creates a panel's title bar, hidden, together with the panel
// and destroys it with the panel; the panel collapses itself (hiding itself
// and showing the title bar right-aligned on its own top edge), the title
// bar expands it. The title bar's close box closes the panel through the
// panel's close command.
//
// CTitleBarDlg is the shared window; each subclass knows its panel: the
// main frame's pointer to the panel, to the title bar itself, and the
// panel's close command.
#pragma once

#include "common/BmpButton.h"
#include "platform/Dialog.h"

class CMainFrame;

class CTitleBarDlg : public CDialog
{
    DECLARE_DYNAMIC(CTitleBarDlg)
public:
    static constexpr UINT IDD = 4413;
    static constexpr UINT IDC_EXPAND = 1626;

    explicit CTitleBarDlg(CMainFrame* pMainFrame);
    ~CTitleBarDlg() override;

    BOOL OnInitDialog() override;
    CBmpButton* GetExpandButton() { return &m_btnExpand; }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }

    // The panel this title bar stands for (null when it is closed), the
    // main frame's slot of this title bar and the panel's close command.
    virtual CWnd* GetPanel() const = 0;
    virtual CWnd** GetSlot() const = 0;
    virtual UINT GetCloseCommand() const = 0;

    // Shows the panel again in the title bar's place: right edges and tops
    // aligned, the panel's size unchanged. Nothing when the panel is gone.
    void Expand();
    // Called by a panel that collapses: takes the caption and stands in its
    // place (right edges and tops aligned).
    void StandInFor(CWnd* pPanel);

protected:
    void BuildControls() override;
    void OnOK() override {}
    // The close box closes the panel.
    void OnCancel() override;
    void PostNcDestroy() override;

    CMainFrame* m_pMainFrame;   // not owned
    CBmpButton m_btnExpand;
};

class CShapesTitleDlg : public CTitleBarDlg
{
    DECLARE_DYNAMIC(CShapesTitleDlg)
public:
    using CTitleBarDlg::CTitleBarDlg;
    CWnd* GetPanel() const override;
    CWnd** GetSlot() const override;
    UINT GetCloseCommand() const override { return 601; }
};

class CFramesTitleDlg : public CTitleBarDlg
{
    DECLARE_DYNAMIC(CFramesTitleDlg)
public:
    using CTitleBarDlg::CTitleBarDlg;
    CWnd* GetPanel() const override;
    CWnd** GetSlot() const override;
    UINT GetCloseCommand() const override { return 548; }
};

class CScenesTitleDlg : public CTitleBarDlg
{
    DECLARE_DYNAMIC(CScenesTitleDlg)
public:
    using CTitleBarDlg::CTitleBarDlg;
    CWnd* GetPanel() const override;
    CWnd** GetSlot() const override;
    UINT GetCloseCommand() const override { return 928; }
};

class CPagesTitleDlg : public CTitleBarDlg
{
    DECLARE_DYNAMIC(CPagesTitleDlg)
public:
    using CTitleBarDlg::CTitleBarDlg;
    CWnd* GetPanel() const override;
    CWnd** GetSlot() const override;
    UINT GetCloseCommand() const override { return 6222; }
};

class CSymbolsTitleDlg : public CTitleBarDlg
{
    DECLARE_DYNAMIC(CSymbolsTitleDlg)
public:
    using CTitleBarDlg::CTitleBarDlg;
    CWnd* GetPanel() const override;
    CWnd** GetSlot() const override;
    UINT GetCloseCommand() const override { return 947; }
};

class CExplorerTitleDlg : public CTitleBarDlg
{
    DECLARE_DYNAMIC(CExplorerTitleDlg)
public:
    using CTitleBarDlg::CTitleBarDlg;
    CWnd* GetPanel() const override;
    CWnd** GetSlot() const override;
    UINT GetCloseCommand() const override { return 750; }
};

class CPropertiesTitleDlg : public CTitleBarDlg
{
    DECLARE_DYNAMIC(CPropertiesTitleDlg)
public:
    using CTitleBarDlg::CTitleBarDlg;
    // The title bar of a properties dialog that another window keeps (the
    // dialog of a widget group's member beside the group's Content
    // dialog): it stands in for that dialog, lives in the keeper's slot,
    // and its close box sends the close command to the keeper.
    CPropertiesTitleDlg(CMainFrame* pMainFrame, CWnd* pKept, CWnd* pKeeper, CWnd** pKeeperSlot);
    CWnd* GetPanel() const override;
    CWnd** GetSlot() const override;
    UINT GetCloseCommand() const override { return 499; }

protected:
    void OnCancel() override;

private:
    CWnd* m_pKept = nullptr;          // not owned; null: the main frame's panel
    CWnd* m_pKeeper = nullptr;        // not owned
    CWnd** m_pKeeperSlot = nullptr;
};

class CFillTitleDlg : public CTitleBarDlg
{
    DECLARE_DYNAMIC(CFillTitleDlg)
public:
    using CTitleBarDlg::CTitleBarDlg;
    CWnd* GetPanel() const override;
    CWnd** GetSlot() const override;
    UINT GetCloseCommand() const override { return 497; }
};

// Creates a panel's title bar, hidden, into its slot of the main frame
// (once; a title bar already there stays). Takes the new object.
void QxInstallTitleBar(CTitleBarDlg* pTitle);
template <class TTitle>
void QxCreateTitleBar(CMainFrame* pMainFrame)
{
    QxInstallTitleBar(new TTitle(pMainFrame));
}
