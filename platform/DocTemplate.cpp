#include "platform/DocTemplate.h"

#include "platform/Document.h"
#include "platform/FrameWnd.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CCmdTarget)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate() = default;

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    if (!m_pOnlyDoc) {
        CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
        m_pOnlyDoc = dynamic_cast<CDocument*>(pObject);
        if (!m_pOnlyDoc) {
            delete pObject;
            return nullptr;
        }
    }
    if (!m_pFrame) {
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
            delete pFrame;
            return nullptr;
        }
        m_pFrame = pFrame;
        if (CWinApp* pApp = AfxGetApp(); pApp && !pApp->m_pMainWnd)
            pApp->m_pMainWnd = pFrame;
    }
    const BOOL bDone = lpszPathName && *lpszPathName ? m_pOnlyDoc->OnOpenDocument(lpszPathName)
                                                     : m_pOnlyDoc->OnNewDocument();
    if (!bDone)
        return nullptr;
    if (lpszPathName && *lpszPathName)
        m_pOnlyDoc->SetPathName(lpszPathName);
    m_pFrame->InitialUpdateFrame(m_pOnlyDoc, bMakeVisible);
    return m_pOnlyDoc;
}
