// While the main window shows and hides several bars in a row, the canvas
// view does not resize its surfaces for every step; the view paints once the
// last bar is in place.
#pragma once

#include "view/ZivView.h"

class QxBarsSwitching
{
public:
    QxBarsSwitching() : m_bWas(CZivView::Prefs().bSuppressPaint) { CZivView::Prefs().bSuppressPaint = 1; }
    ~QxBarsSwitching() { CZivView::Prefs().bSuppressPaint = m_bWas; }
    QxBarsSwitching(const QxBarsSwitching&) = delete;
    QxBarsSwitching& operator=(const QxBarsSwitching&) = delete;

private:
    BOOL m_bWas;
};
