// File > Export/Publish Movie > Add Flash Movie to Web Page (Expert Mode)...:
// the choice between putting the movie into a page of the author's own and
// copying code into one, and the window that puts it in: the author picks
// the page and the SWF (or exports the animation), puts the movie at the
// top of the body or in place of an image, tries the page in the browser
// and saves it; saving over the page itself first keeps a ".bak" copy.
#pragma once

#include "platform/CmdTarget.h"
#include "platform/Collections.h"
#include "platform/Dialog.h"
#include "publish/PageInsertion.h"

class CZivDoc;

// "Add to Existing Web Page": 0 put the movie into a page, 1 copy code.
class CAddToPageMethods : public CDialog
{
public:
    static constexpr UINT IDD = 4407;
    static constexpr UINT IDC_INSERT = 1609;
    static constexpr UINT IDC_PASTE = 1610;
    static constexpr UINT IDC_HELP = 1674;

    explicit CAddToPageMethods(CWnd* pParent = nullptr);

    int m_nMethod = 0;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CAddMovieToHTML : public CDialog
{
public:
    static constexpr UINT IDD = 410;
    static constexpr UINT IDC_SAVE_AS = IDOK;
    static constexpr UINT IDC_TEST = 92;
    static constexpr UINT IDC_HELP = 1674;
    static constexpr UINT IDC_PAGE_PATH = 1333;
    static constexpr UINT IDC_PAGE_BROWSE = 1334;
    static constexpr UINT IDC_SAME_FOLDER = 30031;
    static constexpr UINT IDC_IN_SUBFOLDER = 30032;
    static constexpr UINT IDC_SUBFOLDER = 30030;
    static constexpr UINT IDC_CREATE_SWF = 1342;
    static constexpr UINT IDC_SWF_PATH = 1340;
    static constexpr UINT IDC_SWF_BROWSE = 1336;
    static constexpr UINT IDC_AT_TOP = 1331;
    static constexpr UINT IDC_REPLACE = 1332;
    static constexpr UINT IDC_IMAGES = 1343;
    static constexpr UINT IDC_LOOP = 1345;
    static constexpr UINT IDC_TRANSPARENT = 1828;
    static constexpr UINT IDC_FULL_SCREEN = 30047;
    static constexpr UINT IDC_ADVANCED = 30048;
    static constexpr UINT IDC_UPLOAD_LIST = 30049;
    static constexpr UINT IDC_COPY_LIST = 30050;
    static constexpr UINT IDC_ENTER = 1182;

    CAddMovieToHTML(CZivDoc& doc, CWnd* pParent = nullptr);
    ~CAddMovieToHTML() override;

    CString m_strPagePath;
    CString m_strSwfPath;
    CString m_strSubfolder;
    int m_nSubfolderMode = 0;
    int m_nLayout = 0;        // 0 at the top of the body, 1 in place of an image
    int m_nImage = -1;
    int m_bCreateSwf = 0;
    int m_bSwfFromAnimation = 0;
    int m_bPageLoaded = 0;
    int m_bLoop, m_bTransparent, m_bAllowFullScreen;
    CString m_strPreviewPath;  // the trial page Test wrote; empty when none
    // The controls inside a wizard page (a child window without Cancel,
    // staying open after Save As).
    BOOL m_bEmbedded = FALSE;

    void DeletePreview();

    const CAuthorPage& Page() const { return m_Page; }

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnBrowsePage();
    void OnBrowseSwf();
    void OnCreateSwfCheck();
    void CreateSwf();
    void OnLayout(int nLayout);
    void OnSelectImage();
    void OnOption(UINT nID);
    void OnSameFolder();
    void OnInSubfolder();
    void OnSubfolderChange();
    void OnAdvanced();
    void OnCopyList();
    void OnHelp();
    void OnTest();
    // The page with the movie, by the layout; empty when there is none.
    CString ChangedPage();
    // "Web page file is missing." / "Swf file is missing."; FALSE then.
    BOOL CheckPaths();
    void RefreshUploadList();
    void UpdateControls();

    CZivDoc& m_Doc;
    CAuthorPage m_Page;
    CString m_strHtmlFileName, m_strSwfFileName;
};

// The commands of the add-to-page windows, in the document's table.
void QxMapAddToPageCommands(CCmdMapOf<CZivDoc>& map);
