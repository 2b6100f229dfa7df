// The properties panel's dialog of the ready-made UI components: scroll
// bars, push buttons, check boxes, list and combo boxes, sliders, scroll
// panes, slide shows, media players, colour pickers, date choosers, knobs,
// rich text editors, spectrum analysers, menus, trees and windows. One
// class serves the seventeen kinds; the summary's dialog kind flag chooses
// the rows. Every kind shares a frame: the "Look" heading, the position,
// its own look rows (among them the version and, where the kind has one,
// the skin), then behind the advanced levels the Flash 10 filters, the
// ease in/out and the motion path; a kind with an event script of its own
// (push button, slider, check box, list and combo box) keeps its
// "Behavior" heading and that row at every level.
#pragma once

#include "panels/PropertiesDlg.h"

class CComponentPropertiesDlg : public CPropertiesDlg
{
public:
    CComponentPropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline,
                            CMainFrame* pMainFrame, int nSummaryKind);
    int GetSummaryKind() const override { return m_nKind; }
    BOOL IsComponentPropertiesDlg() const { return TRUE; }
    // Whether a dialog kind flag of the summary is a component's.
    static BOOL IsComponentKind(int nSummaryKind);

protected:
    std::vector<QxDialogRow> GetRows() const override;
    CString MakeCaption(const CPropertyValues& values) const override;

private:
    int m_nKind;
};
