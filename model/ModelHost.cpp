#include "model/ModelHost.h"

#include "text/fonts/GlyphCreation.h"

namespace {
CModelHost g_DefaultHost;
CModelHost* g_pHost = nullptr;
} // namespace

CModelHost& QxModelHost() { return g_pHost ? *g_pHost : g_DefaultHost; }
void QxSetModelHost(CModelHost* pHost) { g_pHost = pHost; }

// Without a window there is no text tool and no document to outline the
// characters a font lacks in the system face: the label font alone makes
// them.
BOOL CModelHost::CreateLabelGlyphs(CZivDoc* pDoc, LOGFONT& logFont, CShapeFont* pFont, const CString& text)
{
    (void)pDoc;
    return QxCreateGlyphs(nullptr, logFont, pFont, text, TRUE);
}
