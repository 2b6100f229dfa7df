#include "common/dialogs/CaptionWidth.h"

#include "platform/Dialog.h"
#include "platform/Gdi.h"

#include <algorithm>
#include <cstring>

int QxCaptionExtraWidth(CDialog& dialog, const CString& caption, int nTemplateWidth)
{
    LOGFONT lfTitle{};
    if (!QxGetMenuFont(lfTitle))
        std::strcpy(lfTitle.lfFaceName, "DejaVu Sans");
    lfTitle.lfWeight = 700;
    CFont fontTitle;
    CRect rcUnit(0, 0, 100, 0);
    dialog.MapDialogRect(&rcUnit);
    if (!fontTitle.CreateFontIndirect(&lfTitle) || rcUnit.Width() <= 0)
        return 0;
    const int nBar = QxFontHeight(fontTitle) + 6;
    const int nNeeded = QxTextWidth(fontTitle, caption) + 6 * nBar;
    return std::max(0, (nNeeded * 100 + rcUnit.Width() - 1) / rcUnit.Width() - nTemplateWidth);
}
