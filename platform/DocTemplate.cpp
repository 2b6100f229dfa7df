/*
 * Keeps one document and one frame window together, and opens, creates and titles that document.
 * OpenDocumentFile makes either from its runtime class when it is missing and reuses it otherwise,
 * then loads the file or starts a new document before updating the frame. The frame can go away by
 * itself, so the methods that need it ask GetFrame, which checks that it is still there. Titles
 * and the file filter come from one resource string, split by GetDocString.
 */
#include "platform/DocTemplate.h"

#include "platform/Document.h"
#include "platform/FileDialog.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/FrameWnd.h"
#include "platform/WinApp.h"

#include <QPointer>
#include <QWidget>

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CCmdTarget)

// A frame deletes itself when its window goes; its widget is released
// first and deleted later. The frame is there while the widget still maps
// to it.
struct QxFrameWatch
{
    // May dangle after the frame has deleted itself, so it is compared, not followed, until Live
    // has confirmed it.
    CFrameWnd* pFrame = nullptr;
    QPointer<QWidget> widget;

    CFrameWnd* Live() const
    {
        // The QPointer turns null once the widget is deleted. In the gap between release and
        // deletion it is still set, and the mapping check below catches that case.
        if (!pFrame || !widget)
            return nullptr;
        return CWnd::FromWidget(widget.data()) == pFrame ? pFrame : nullptr;
    }
};

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass),
      m_pFrameWatch(std::make_unique<QxFrameWatch>())
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The application and the document both point back here; each link is cut only if it still
    // names this template.
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->GetDocTemplate() == this)
        pApp->AddDocTemplate(nullptr);
    if (m_pOnlyDoc && m_pOnlyDoc->GetDocTemplate() == this)
        m_pOnlyDoc->SetDocTemplate(nullptr);
    // The view shows the document: the window goes before the document.
    if (CFrameWnd* pFrame = GetFrame()) {
        CWinApp* pApp = AfxGetApp();
        // Noted before DestroyWindow, after which pFrame may be used only as an address to
        // compare.
        const bool bMain = pApp && pApp->m_pMainWnd == pFrame;
        pFrame->DestroyWindow();
        if (bMain && pApp->m_pMainWnd == pFrame)
            pApp->m_pMainWnd = nullptr;
    }
    m_pFrameWatch->pFrame = nullptr;
    if (m_bOwnsDocument)
        delete m_pOnlyDoc;
    m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDocument(CDocument* pDoc)
{
    if (pDoc == m_pOnlyDoc)
        return;
    // Deletes only a document that OpenDocumentFile created; one handed in here stays the caller's
    // to delete. Passing the current document again returns above and leaves its ownership as it
    // was.
    if (m_bOwnsDocument)
        delete m_pOnlyDoc;
    m_pOnlyDoc = pDoc;
    m_bOwnsDocument = FALSE;
    if (m_pOnlyDoc)
        m_pOnlyDoc->SetDocTemplate(this);
}

CFrameWnd* CSingleDocTemplate::GetFrame() const
{
    return m_pFrameWatch->Live();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszFileName, BOOL bMakeVisible)
{
    // The document keeps the file's whole path, whatever the working folder
    // becomes while it is read.
    const CString fullPath = lpszFileName && *lpszFileName ? SystemPath::FullPathName(lpszFileName) : CString();
    LPCTSTR lpszPathName = fullPath.IsEmpty() ? nullptr : fullPath.GetString();
    // The question about unsaved changes is put only when a frame is showing the document. One set
    // through SetDocument before the first frame exists goes straight on to loading.
    if (!m_pOnlyDoc) {
        CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
        // The runtime class may make an object that is not a document; the cast then gives null
        // and the object is deleted here. The frame below is handled the same way.
        m_pOnlyDoc = dynamic_cast<CDocument*>(pObject);
        if (!m_pOnlyDoc) {
            delete pObject;
            return nullptr;
        }
        m_bOwnsDocument = TRUE;
        m_pOnlyDoc->SetDocTemplate(this);
    } else if (GetFrame() && !m_pOnlyDoc->SaveModified()) {
        // The shown document stays when its changes are neither saved nor given up.
        return nullptr;
    }
    CFrameWnd* pFrameWnd = GetFrame();
    if (!pFrameWnd) {
        CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
        auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
        if (!pFrame) {
            delete pObject;
            return nullptr;
        }
        CCreateContext context;
        context.m_pNewViewClass = m_pViewClass;
        context.m_pCurrentDoc = m_pOnlyDoc;
        if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
            // A frame that could not be made stays ours.
            delete pFrame;
            return nullptr;
        }
        // Recorded only after LoadFrame succeeded, so GetFrame does not find a half-made frame.
        m_pFrameWatch->pFrame = pFrame;
        m_pFrameWatch->widget = pFrame->GetWidget();
        pFrameWnd = pFrame;
        if (CWinApp* pApp = AfxGetApp(); pApp && !pApp->m_pMainWnd)
            pApp->m_pMainWnd = pFrame;
    }
    // On failure the frame and document stay, and the next call reuses them. The path, title and
    // recent-file list are touched only after success.
    const BOOL bDone = lpszPathName && *lpszPathName ? m_pOnlyDoc->OnOpenDocument(lpszPathName)
                                                     : m_pOnlyDoc->OnNewDocument();
    if (!bDone)
        return nullptr;
    if (lpszPathName) {
        m_pOnlyDoc->SetPathName(lpszPathName);
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(lpszPathName);
    } else {
        m_pOnlyDoc->SetTitle(GetDefaultTitle());
    }
    pFrameWnd->InitialUpdateFrame(m_pOnlyDoc, bMakeVisible);
    UpdateFrameTitle(m_pOnlyDoc);
    return m_pOnlyDoc;
}

BOOL CSingleDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    CString all;
    if (!AfxLoadString(m_nIDResource, all))
        return FALSE;
    int nStart = 0;
    // Skips one line break per index. With "Main\n\nPlan", index 2 moves the start to 5, then 6,
    // and yields "Plan"; index 1 finds an empty part and answers FALSE, just as a missing part
    // does.
    for (int i = 0; i < static_cast<int>(index); ++i) {
        const int nBreak = all.Find('\n', nStart);
        if (nBreak < 0)
            return FALSE;
        nStart = nBreak + 1;
    }
    const int nEnd = all.Find('\n', nStart);
    rString = nEnd < 0 ? all.Mid(nStart) : all.Mid(nStart, nEnd - nStart);
    return !rString.IsEmpty();
}

CString CSingleDocTemplate::GetDefaultTitle() const
{
    CString title;
    if (!GetDocString(title, docName))
        title = "Untitled";
    return title;
}

BOOL CSingleDocTemplate::DoPromptFileName(CString& fileName, BOOL bOpen) const
{
    CString name, extension;
    GetDocString(name, filterName);
    GetDocString(extension, filterExt);
    CString filter;
    if (!extension.IsEmpty()) {
        const CString pattern = "*" + extension;
        // An extension ".abc" with the name "Plans" gives "Plans|*.abc||"; without a name the
        // pattern serves as its own label. No extension leaves the filter empty.
        filter = (name.IsEmpty() ? pattern : name) + "|" + pattern + "||";
    }
    // The dialog takes the extension without its dot: ".abc" becomes "abc".
    const CString defaultExt = extension.Left(1) == "." ? extension.Mid(1) : extension;
    const DWORD flags = bOpen ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    CFileDialog dialog(bOpen, defaultExt, bOpen ? nullptr : fileName.GetString(), flags, filter, GetFrame());
    // Both start in the folder of the open project, when it has been saved.
    if (m_pOnlyDoc)
        dialog.SetInitialFolder(CFileDialog::FolderOf(m_pOnlyDoc->GetPathName()));
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Reached only after OK, so cancelling leaves the caller's name unchanged.
    fileName = dialog.GetPathName();
    return !fileName.IsEmpty();
}

void CSingleDocTemplate::UpdateFrameTitle(CDocument* pDoc) const
{
    CFrameWnd* pFrame = GetFrame();
    // A document other than the template's own must not retitle the frame.
    if (!pFrame || !pDoc || pDoc != m_pOnlyDoc)
        return;
    CString appTitle;
    if (!GetDocString(appTitle, windowTitle))
        appTitle = AfxGetAppName();
    CString name = pDoc->GetTitle();
    if (name.IsEmpty()) {
        pFrame->SetWindowText(appTitle);
        return;
    }
    // The mark goes on this local copy, not on the document's title: a modified "Plan" in "Editor"
    // shows as "Plan* - Editor".
    if (pDoc->IsModified())
        name += "*";
    pFrame->SetWindowText(name + " - " + appTitle);
}
