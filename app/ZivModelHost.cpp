#include "app/ZivModelHost.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ZivProject.h"
#include "tools/FontLibraryText.h"
#include "tools/TextTool.h"

namespace {
CZivDoc* g_pDocument = nullptr;
} // namespace

CZivDoc* QxGetDocument() { return g_pDocument; }

// The document is a project and the record context of its files.
CZivProject* QxProjectOf(CZivDoc* pDoc) { return pDoc; }
ZivRecordContext* QxRecordContextOf(CZivDoc* pDoc) { return pDoc; }

// The document becomes the project the model works on, and the window's host
// answers the model's questions while it is there.
void QxSetDocument(CZivDoc* pDoc)
{
    static CZivModelHost s_Host;
    g_pDocument = pDoc;
    QxSetProject(pDoc);
    QxSetModelHost(pDoc ? &s_Host : nullptr);
}

// --- waiting events and progress

int CZivModelHost::PumpMessages(BOOL bIdle)
{
    CZivDoc* pDoc = QxGetDocument();
    return pDoc ? pDoc->PumpMessages(bIdle) : 0;
}

// --- panels and lists

// --- canvas, overlays and play

// --- editing state

// --- text and fonts

CString CZivModelHost::GetUiFontName() const
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp ? pApp->m_strUiFontName : CString("Arial");
}

int CZivModelHost::GetUiFontCharSet() const
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp ? pApp->m_nFontCharSet : 0;
}

BOOL CZivModelHost::CreateLabelGlyphs(CZivDoc* pDoc, LOGFONT& logFont, CShapeFont* pFont, const CString& text)
{
    CNameText tool(0, pDoc ? pDoc->CommandFrame() : nullptr);
    return tool.CreateGlyphs(logFont, pFont, text, TRUE);
}

CShapeFont* CZivModelHost::ChooseLibraryFont()
{
    return QxChooseLibraryFont();
}

// --- scripts and export
