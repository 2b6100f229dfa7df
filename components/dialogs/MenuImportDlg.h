// CMenuImportDlg: "Import" (4594), behind File > Import... (33196): which
// kind of file to import: image, animated GIF, SWF, video, 2D vector
// graphic or 3D model. No kind is chosen when it opens, and OK is offered
// once one is; after OK the main window gets the import command of the
// chosen kind.
// While a button's state timeline is edited only an image can be chosen;
// a kind whose import is not there yet is greyed, with a tip.
#pragma once

#include "platform/Dialog.h"

class CMainFrame;

class CMenuImportDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4594;
    static constexpr UINT IDC_HELP = 1674;
    // The radio buttons, in the order of the choice.
    static constexpr UINT kKindIds[] = {1757, 30087, 1758, 1300, 1805, 30088};
    // The import command of each choice.
    static constexpr UINT kKindCommands[] = {32979, 6176, 635, 33195, 32978, 6177};

    // pCommands (when given) is the window the chosen command goes to: a
    // kind whose command it has no handler for is greyed.
    explicit CMenuImportDlg(BOOL bButtonTimeline, CCmdTarget* pCommands = nullptr);

    int m_nChoice = -1;   // -1: none

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnHelp();

    BOOL m_bButtonTimeline;
    CCmdTarget* m_pCommands;   // not owned
};

constexpr UINT kCmdFileImport = 33196;

// File > Import...: the chooser, then the chosen kind's command posted to
// the main window.
void QxRunFileImportCommand(CMainFrame& frame);
