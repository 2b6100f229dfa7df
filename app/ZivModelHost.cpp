#include "app/ZivModelHost.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"
#include "tools/GlobalSelect.h"

namespace {
CZivDoc* g_pDocument = nullptr;
} // namespace

CZivDoc* QxGetDocument() { return g_pDocument; }

// The document becomes the project the model works on, and the window's host
// answers the model's questions while it is there.
void QxSetDocument(CZivDoc* pDoc)
{
    static CZivModelHost s_Host;
    g_pDocument = pDoc;
    QxSetProject(pDoc);
    QxSetModelHost(pDoc ? &s_Host : nullptr);
}

CZivProject* QxProjectOf(CZivDoc* pDoc) { return pDoc; }

CZivMovie* QxRecordMovie(ZivRecordContext& ctx, CZivDoc* pDoc)
{
    if (auto* p = dynamic_cast<CZivDoc*>(&ctx))
        pDoc = p;
    return pDoc ? pDoc->GetCurrentMovie() : nullptr;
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

int CZivModelHost::SelectionScope()
{
    return QxSelectionScopeOf(QxGetMainFrame());
}

CGlyphHolder* CZivModelHost::CopyStateDrawing(const CGlyphHolder* pHolder)
{
    CZivDoc* pDoc = QxGetDocument();
    if (pDoc == nullptr || pHolder == nullptr)
        return nullptr;
    CGlyphHolder* pCopy = pHolder->DeepCopy(pDoc);
    pDoc->AddGlyphHolder(pCopy);
    return pCopy;
}

// --- text and fonts

// --- scripts and export
