#include "platform/DocTemplate.h"

#include "platform/Document.h"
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
    CFrameWnd* pFrame = nullptr;
    QPointer<QWidget> widget;

    CFrameWnd* Live() const
    {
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
    // The view shows the document: the window goes before the document.
    if (CFrameWnd* pFrame = GetFrame()) {
        CWinApp* pApp = AfxGetApp();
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
    if (m_bOwnsDocument)
        delete m_pOnlyDoc;
    m_pOnlyDoc = pDoc;
    m_bOwnsDocument = FALSE;
}

CFrameWnd* CSingleDocTemplate::GetFrame() const
{
    return m_pFrameWatch->Live();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    if (!m_pOnlyDoc) {
        CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
        m_pOnlyDoc = dynamic_cast<CDocument*>(pObject);
        if (!m_pOnlyDoc) {
            delete pObject;
            return nullptr;
        }
        m_bOwnsDocument = TRUE;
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
        m_pFrameWatch->pFrame = pFrame;
        m_pFrameWatch->widget = pFrame->GetWidget();
        pFrameWnd = pFrame;
        if (CWinApp* pApp = AfxGetApp(); pApp && !pApp->m_pMainWnd)
            pApp->m_pMainWnd = pFrame;
    }
    const BOOL bDone = lpszPathName && *lpszPathName ? m_pOnlyDoc->OnOpenDocument(lpszPathName)
                                                     : m_pOnlyDoc->OnNewDocument();
    if (!bDone)
        return nullptr;
    if (lpszPathName && *lpszPathName)
        m_pOnlyDoc->SetPathName(lpszPathName);
    pFrameWnd->InitialUpdateFrame(m_pOnlyDoc, bMakeVisible);
    return m_pOnlyDoc;
}
