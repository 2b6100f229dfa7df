// The properties panel's dialog of the jQuery Mobile widgets: buttons,
// texts, text inputs, check boxes and radio buttons, and the groups
// (toolbars, navbars, list views, control groups). One class serves the
// nine kinds; the kind chooses the caption and the fixed rows: the
// position (never for a toolbar or navbar, nor for any member of a group),
// the text or label of a single widget or the contents of a group, and a
// button's action under "Behavior". Then comes one row per parameter of
// the widget's template (true/false and enumerated ones), less those that
// do not apply to a member of a group. Picking a parameter's choice leaves
// the parameter's name and the choice with the main window and posts its
// command; the main window sets it on every selected widget. A dialog that
// shows a group's member for the group's Content dialog posts its rows'
// commands there instead (SetCommandTarget), and leaves the parameter with
// that window (a CJQueryParameterReceiver), which sets it on the member.
//
// The dialog keeps no pointer to the widget. The parameter rows it built
// are kept with the widget's parameter names and membership; the refresh
// hands each reload the topmost selected widget, whose values the rows
// then show, or replaces the dialog when that widget would list other
// rows.
#pragma once

#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"

#include <memory>
#include <vector>

class CShapeParent;

// A window other than the main one that takes the parameter rows' command
// for the widget it shows: the row leaves the parameter's name and the
// picked choice here before it posts the command.
class CJQueryParameterReceiver
{
public:
    virtual void TakeJQueryParameter(const CString& name, int nValue) = 0;

protected:
    ~CJQueryParameterReceiver() = default;
};

class CJQueryWidgetPropertiesDlg : public CPropertiesDlg
{
public:
    // The summary's kind flag of the widget (74 to 82; 75, the text, for a
    // member of a group).
    CJQueryWidgetPropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline,
                               CMainFrame* pMainFrame, int nSummaryKind, CShapeParent* pWidget);
    ~CJQueryWidgetPropertiesDlg() override;

    int GetSummaryKind() const override { return m_nKind; }
    BOOL IsJQueryWidgetPropertiesDlg() const override { return TRUE; }
    // Its own kind and the jQuery Mobile family.
    BOOL AcceptsSummaryKind(int nKind) const override;
    // The widget lists the same rows: the rows take its parameter values.
    BOOL TakeSelection(CShapeParent* pTopmost) override;
    const QxRowDef* FindRowDef(int nRowId) const override;
    void BeforeRowApplies(const CPropertyItem& item) override;
    // Whether a summary kind flag is a jQuery Mobile widget's.
    static BOOL IsWidgetKind(int nSummaryKind);

    // The parameter rows of a widget in template order: its membership and
    // kind leave some out.
    struct QxParameterRow
    {
        int nIndex = 0;         // in the template
        CString name;           // the attribute
        CString label;          // two blanks and the title
        CString help;
        std::vector<CString> choices;
        int nChoice = -1;       // the stored choice; the blank when none
        QxRowDef def;
    };
    static std::vector<std::unique_ptr<QxParameterRow>> ParameterRowsOf(CShapeParent* pWidget, int nSummaryKind);

protected:
    std::vector<QxDialogRow> GetRows() const override;
    CString MakeCaption(const CPropertyValues& values) const override;

private:
    BOOL IsGroupKind() const;
    int m_nKind;
    BOOL m_bGrouped;            // a member of a toolbar, navbar, list view or control group
    std::vector<std::unique_ptr<QxParameterRow>> m_Parameters;
};
