/*
 * The box's text is what an arrow step starts from: it is read, moved by the delta, written back
 * and stored in the caller's value.
 */
#include "common/NumberBox.h"

#include <cstdlib>
#include <string>

int QxBoxNumber(const CWnd& parent, UINT nBox)
{
    CString text;
    parent.GetDlgItemText(static_cast<int>(nBox), text);
    // Nine characters give at most 999999999, which fits an int.
    return std::atoi(std::string(text.GetString()).substr(0, 9).c_str());
}

void QxSetBoxNumber(CWnd& parent, UINT nBox, int nValue)
{
    parent.SetDlgItemText(static_cast<int>(nBox), std::to_string(nValue).c_str());
}

void QxOnNumberArrow(CWnd& parent, UINT nBox, CSpinButtonCtrl& spin, int& value)
{
    const int nDelta = spin.GetLastDelta();
    const int nPos = spin.GetPos();
    // With a step of 1, positions up to 1 and from 999 on go back to 500.
    if (nDelta >= nPos || nPos >= 1000 - nDelta)
        spin.SetPos(500);
    const int nNumber = QxBoxNumber(parent, nBox) + nDelta;
    QxSetBoxNumber(parent, nBox, nNumber);
    value = nNumber;
}
