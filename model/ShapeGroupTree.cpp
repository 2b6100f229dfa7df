// CShapeGroup: the properties panel and the selection changes. A group
// selected and editable as a whole gives the panel its own values, as one
// shape; otherwise each member merges its own. Its entry in the objects tree
// is made in app/ShapeTreeItems.cpp.
#include "model/ShapeGroup.h"

#include "model/ModelHost.h"
#include "model/SelectionScope.h"
#include "model/ShapeParent.h"

namespace {

template <class Fn>
void EachMemberFromLast(const CTypedPtrArray<CObArray, ShapeByFrame*>& members, Fn fn)
{
    for (int i = members.GetSize() - 1; i >= 0; --i) {
        if (ShapeByFrame* p = members.GetAt(i))
            fn(p);
    }
}

} // namespace

void CShapeGroup::FillPropertyValues(ShapePropertyValues& values)
{
    if (IsSelected() && IsEditable()) {
        ShapeByFrame::FillPropertyValues(values);
        return;
    }
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* p = m_Members.GetAt(i))
            p->FillPropertyValues(values);
    }
}

void CShapeGroup::NoteSelectionChange(BOOL bWithVertices)
{
    EachMemberFromLast(m_Members, [&](ShapeByFrame* p) { p->NoteSelectionChange(bWithVertices); });
    ShapeByFrame::NoteSelectionChange(0);
}

BOOL CShapeGroup::RecordSelectionChanges(BOOL bVertices)
{
    if (m_pParent && m_pParent->m_bSelectionChanged) {
        QxSelectShapeInScope(this, QxModelHost().SelectionScope());
        return 1;
    }
    BOOL bAny = 0;
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* p = m_Members.GetAt(i); p && p->RecordSelectionChanges(bVertices))
            bAny = 1;
    }
    return bAny;
}
