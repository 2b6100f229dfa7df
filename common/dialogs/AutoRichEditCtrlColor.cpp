// The one step of the rich edit control that runs a dialog: the colour
// chooser of the selection's text colour. It stands with the dialogs, so
// that the control itself includes none.
#include "common/AutoRichEditCtrl.h"
#include "platform/ColorDialog.h"

void CAutoRichEditCtrl::ChooseTextColor()
{
    CHARFORMAT cf{};
    GetSelectionCharFormat(cf);
    cf.dwEffects &= ~CFE_AUTOCOLOR;
    CColorDialog dlg(RGB(0, 0, 0), 0, this);
    if (dlg.DoModal() == IDOK)
        cf.crTextColor = dlg.GetColor();
    cf.dwMask = CFM_COLOR;
    SetSelectionCharFormat(cf);
}
