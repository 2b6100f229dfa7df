// The windows that give the author code to paste into a web page of their
// own: the iframe code of a SWF already on a server (File > Export/Publish
// Movie > Add Flash Movie to Web Page with Iframe... > Step 2: Create Iframe
// Tag for Web Page), and the embedding code of a SWF on disk (Add Flash
// Movie to Web Page (Expert Mode)..., copy and paste). Both try the code in
// a trial page, "~test.html", in the desktop's browser.
#pragma once

#include "platform/Dialog.h"

#include "platform/CmdTarget.h"

class CZivDoc;

// The commands of these windows, in the document's table.
void QxMapWebPageCommands(CCmdMapOf<CZivDoc>& map);

// Writes the trial page (the text with the staged SWF player's lines, and
// one line end) and shows it where the Play preference says: the desktop's
// browser through the program's local server, or the program's Play window
// over the owner (by its address of the local server too where its movies
// come from web addresses, bServed). A failure of either is reported. FALSE
// when the page could not be written.
BOOL QxShowTrialPage(const CString& path, const CString& text, CWnd* pOwner, BOOL bServed = FALSE);

// A SWF on disk chosen for a window: its path into the box; a file that is
// no SWF empties the box ("Not a swf file."). FALSE when none was chosen.
BOOL QxChooseSwfFile(CWnd& dialog, UINT nPathBox, CString& path, CString& fileName);
// The animation exported as a SWF where the author says; its path into the
// box once it is written. FALSE when cancelled or not written.
BOOL QxCreateSwfFile(CZivDoc& doc, CWnd& dialog, UINT nPathBox, CString& path, CString& fileName);

// The files to upload (QxRequiredSwfFiles) shown in a window's box.
void QxShowUploadList(CWnd& dialog, UINT nBox, CZivDoc& doc, const CString& htmlName, const CString& swfName,
                      const CString& subfolder, BOOL bMedia, BOOL bScriptAndPage);

// The responsive template of the program's "Bin/responsive" folder, read
// whole ("Could not open the file" and empty when it cannot be read).
CString QxReadResponsiveTemplate(const char* name);

// "Copy and Paste to Existing Web Page": the code that embeds a SWF chosen
// on disk, or exported here from the animation, in one of three forms (the
// pieces to paste with notes saying where, a full page, the responsive
// example), with the files to upload.
class CPasteToHtmlDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4406;
    static constexpr UINT IDC_SWF_PATH = 1333;
    static constexpr UINT IDC_SWF_BROWSE = 1334;
    static constexpr UINT IDC_CREATE_SWF = 1342;
    static constexpr UINT IDC_CODE_ONLY = 1757;
    static constexpr UINT IDC_FULL_HTML = 1758;
    static constexpr UINT IDC_RESPONSIVE = 1300;
    static constexpr UINT IDC_CODE = 1613;
    static constexpr UINT IDC_COPY_CODE = 1768;
    static constexpr UINT IDC_SUBFOLDER = 30030;
    static constexpr UINT IDC_SAME_FOLDER = 30031;
    static constexpr UINT IDC_IN_SUBFOLDER = 30032;
    static constexpr UINT IDC_UPLOAD_LIST = 30049;
    static constexpr UINT IDC_COPY_LIST = 30050;
    static constexpr UINT IDC_OPTIONS = 1746;
    static constexpr UINT IDC_TEST = 30219;
    static constexpr UINT IDC_HELP = 1674;
    static constexpr UINT kSubfolderTimer = 1223;
    static constexpr int kCodeLimit = 5000;

    explicit CPasteToHtmlDlg(CZivDoc& doc, CWnd* pParent = nullptr);

    CString m_strCode;
    CString m_strSubfolder;
    int m_nSubfolderMode = 0;
    int m_nCodeKind = 0;          // 0 the pieces to paste, 1 a full page, 2 the responsive example
    int m_bSwfFromAnimation = 0;
    UINT_PTR m_nTimer = 0;
    // The controls inside a wizard page (a child window without Close).
    BOOL m_bEmbedded = FALSE;

    BOOL OnInitDialog() override;

    // The code of the chosen kind for the SWF of the box; the responsive
    // example needs a movie 600 pixels wide or more (a message and no code
    // otherwise).
    CString CodeOfKind(int nKind);

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void OnBrowseSwf();
    void OnCreateSwf();
    void OnKind(int nKind);
    void OnSameFolder();
    void OnInSubfolder();
    void OnSubfolderTyped();
    void OnOptions();
    void OnTest();
    void OnHelp();
    void ProduceCode();
    void RefreshUploadList();
    CString SwfPath();

    CZivDoc& m_Doc;
    CString m_strHtmlFileName, m_strSwfFileName;
};

// "Copy SWF File to Internet": the SWF chosen or exported here, and the
// files to upload with it, for a movie shown through an iframe.
class CHostSwfFile : public CDialog
{
public:
    static constexpr UINT IDD = 4880;
    static constexpr UINT IDC_INTRO = 30218;
    static constexpr UINT IDC_CREATE_SWF = 1342;
    static constexpr UINT IDC_SWF_PATH = 1333;
    static constexpr UINT IDC_SWF_BROWSE = 1334;
    static constexpr UINT IDC_UPLOAD_LIST = 30049;
    static constexpr UINT IDC_COPY_LIST = 30050;
    static constexpr UINT IDC_HELP = 1674;

    explicit CHostSwfFile(CZivDoc& doc, CWnd* pParent = nullptr);

    int m_bCreateSwf = 0;
    int m_bSwfFromAnimation = 0;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;

private:
    void RefreshUploadList();

    CZivDoc& m_Doc;
    CString m_strSwfFileName;
};

class CIframeCode : public CDialog
{
public:
    static constexpr UINT IDD = 4879;
    static constexpr UINT IDC_URL = 1333;
    static constexpr UINT IDC_IFRAME_ONLY = 1757;
    static constexpr UINT IDC_FULL_HTML = 1758;
    static constexpr UINT IDC_RESPONSIVE = 1300;
    static constexpr UINT IDC_CODE = 1613;
    static constexpr UINT IDC_EDIT = 1180;
    static constexpr UINT IDC_COPY = 1768;
    static constexpr UINT IDC_TEST = 30219;
    static constexpr UINT IDC_HELP = 1674;
    static constexpr int kCodeLimit = 5000;

    explicit CIframeCode(CZivDoc& doc, CWnd* pParent = nullptr);

    CString m_strSwfUrl;
    int m_nWidth = 99, m_nHeight = 99;
    int m_nCodeKind = 0;   // 0 the tag, 1 a full page, 2 the responsive example
    CString m_strCode;

    BOOL OnInitDialog() override;

    // The code of the kind; the responsive one is for movies 600 pixels
    // wide or more (a message and no code otherwise).
    CString CodeOfKind(int nKind) const;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnKind(int nKind);
    void OnEdit();
    void OnCopy();
    void OnTest();
    void OnHelp();
    void ShowCode(const CString& code);

    CZivDoc& m_Doc;
};
