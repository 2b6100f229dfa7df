// What the dialogs (and pages) that show an effect's settings as a list of
// parameter rows do alike when they are built: the controls made by hand
// beside those of the template, the rows' list among them, and the
// notifications of the list, its choice box and its "..." button routed to
// the list.
#pragma once

#include "effects/BaseParameterList.h"
#include "platform/Dialog.h"

template <class Dialog>
class CParameterRowsDlg : public Dialog
{
public:
    using Dialog::Dialog;

protected:
    // A control made by create over the rectangle given in dialog units (it
    // gets the rectangle in pixels), then listed in the template.
    template <class Create>
    void PlaceControl(UINT nID, int x, int y, int cx, int cy, Create create)
    {
        CRect rc(x, y, x + cx, y + cy);
        this->MapDialogRect(&rc);
        if (create(rc))
            this->AddTemplateItem(nID, x, y, cx, cy);
    }

    // The rows' list nID over the rectangle given in dialog units.
    void PlaceParameterList(CBaseParameterList& params, UINT nID, int x, int y, int cx, int cy)
    {
        PlaceControl(nID, x, y, cx, cy, [this, &params, nID](const CRect& rc) {
            return params.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED |
                                     LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                 rc, this, nID);
        });
    }

    // The list nID's selection, its choice box and its "..." button reach
    // the list.
    void MapParameterListCommands(CBaseParameterList& params, UINT nID)
    {
        this->AddCommandEntry(LBN_SELCHANGE, nID, nID, [&params](UINT) { params.OnSelectionChanged(); });
        this->AddCommandEntry(CBN_SELCHANGE, CBaseParameterList::kChoiceId, CBaseParameterList::kChoiceId,
                              [&params](UINT) { params.OnChoiceSelected(); });
        this->MapCommand(CBaseParameterList::kEllipsisId, [&params] { params.OnEllipsis(); });
    }
};
