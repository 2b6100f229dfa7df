#include "common/NumberBox.h"

#include <cstdlib>
#include <string>

int QxBoxNumber(const CDialog& dialog, UINT nBox)
{
    CString text;
    dialog.GetDlgItemText(static_cast<int>(nBox), text);
    return std::atoi(std::string(text.GetString()).substr(0, 9).c_str());
}

void QxSetBoxNumber(CDialog& dialog, UINT nBox, int nValue)
{
    dialog.SetDlgItemText(static_cast<int>(nBox), std::to_string(nValue).c_str());
}

void QxOnNumberArrow(CDialog& dialog, UINT nBox, CSpinButtonCtrl& spin, int& value)
{
    const int nDelta = spin.GetLastDelta();
    const int nPos = spin.GetPos();
    if (nDelta >= nPos || nPos >= 1000 - nDelta)
        spin.SetPos(500);
    const int nNumber = QxBoxNumber(dialog, nBox) + nDelta;
    QxSetBoxNumber(dialog, nBox, nNumber);
    value = nNumber;
}
