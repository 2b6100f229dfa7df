#include "common/ListBoxItems.h"

#include "common/Globals.h"
#include "platform/StringTable.h"

#include <cstring>

namespace {

// The cells of the main window's 16-pixel button strips.
constexpr int kCellWidth = 16;
constexpr int kAddCell = 10, kEditCell = 0, kDeleteCell = 3, kUpCell = 1, kDownCell = 2;

int MulDivRound(int a, int b, int c)
{
    return c == 0 ? -1 : static_cast<int>((static_cast<long long>(a) * b + (c / 2)) / c);
}

} // namespace

void QxSetUpListEditorButtons(const CBitmap* pStrip, const CBitmap* pDisabledStrip, CButton* const (&buttons)[5],
                              const char* const (&tips)[5], const UINT (&tipIds)[5])
{
    const int cells[] = {kAddCell, kEditCell, kDeleteCell, kUpCell, kDownCell};
    for (int i = 0; i < 5; ++i) {
        if (pStrip)
            buttons[i]->SetImage(pStrip, cells[i], kCellWidth, i == 0 ? nullptr : pDisabledStrip);
        buttons[i]->SetTip(AfxLoadStringOr(tipIds[i], tips[i]));
    }
}

BOOL QxSetListEditorFont(CFont& font, CWnd* pList)
{
    if (!pList)
        return FALSE;
    const CAppValues* pApp = QxAppValues();
    LOGFONT lf{};
    lf.lfHeight = -MulDivRound(pApp ? pApp->UiFontSize() : 8, 96, 72);
    lf.lfWeight = 500;
    lf.lfCharSet = pApp ? pApp->UiFontCharSet() : DEFAULT_CHARSET;
    const CString face = pApp ? pApp->UiFontName() : CString("Arial");
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    if (!font.CreateFontIndirect(&lf))
        return FALSE;
    pList->SetFont(&font);
    return TRUE;
}
