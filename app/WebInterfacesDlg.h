// The web interfaces gallery (File > Insert from Animation Libraries > Web
// Interfaces...): the interfaces of the web interfaces folder, each a
// project file with its movie beside it (same name, ".swf"), listed by name
// and played in the preview, fitted to it. The dialog changes nothing: it
// leaves the chosen project file in the document (m_strInterfaceFile) and
// ends with kAdd or IDCANCEL; the command inserts the file afterwards.
#pragma once

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/WebBrowserCtrl.h"

class CMainFrame;
class CZivApp;
class CZivDoc;

// The size a movie of W x H pixels is shown at in a browser box of boxW x
// boxH pixels: scaled by the smaller ratio (up as well as down), its
// proportions kept, truncated toward zero; 0 x 0 for an empty movie.
CSize QxFitMovieInBox(int boxW, int boxH, int W, int H);

class CWebInterfacesDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4383;
    static constexpr UINT kAdd = 1217, kInsert = 1216;
    static constexpr UINT IDC_HIDDEN = 1182, IDC_REPLAY = 1596, IDC_NOTICE = 1412, IDC_BROWSER = 1024,
                          IDC_FOLDER = 1767, IDC_BROWSE = 1766, IDC_LIST = 1765, IDC_HELP = 1674;

    CWebInterfacesDlg(CZivApp* pApp, CZivDoc* pDoc, CMainFrame* pMainFrame, CWnd* pParent = nullptr);
    ~CWebInterfacesDlg() override;

    CString m_strFolder;
    CString m_strNotice;
    CString m_strSelectedPath;
    // The size the chosen interface was shown at (0 x 0 before).
    CSize m_shownSize;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ShowBlankPreview();
    void FillInterfaceList();
    void OnSelChangeList();
    void OnReplay();
    void OnHelp();

    CZivApp* m_pApp;             // not owned
    CZivDoc* m_pDoc;             // not owned
    CMainFrame* m_pMainFrame;    // not owned
    CListBox m_List;
    CWebBrowserCtrl m_Browser;
};

// The Web Interfaces command: the warning for an ActionScript 3 movie, the
// gallery, then the insertion (QxInsertWebInterface) once the gallery is
// gone.
void QxRunWebInterfaces(CZivDoc& doc);
// Inserts the chosen interface when the gallery ended with Add: its key
// frames from the movie's first on, the movie taking the interface's size
// and background, looping off.
void QxInsertWebInterface(CZivDoc& doc);
