// The outside audio and image editors that the user registers: a program
// name and the program's location.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

class COutsideEditor : public CObject
{
    DECLARE_DYNAMIC(COutsideEditor)
public:
    COutsideEditor(const CString& name, const CString& location) : m_strName(name), m_strLocation(location) {}
    ~COutsideEditor() override = default;

    CString m_strName;
    CString m_strLocation;
};

class CAudioEditor : public COutsideEditor
{
    DECLARE_DYNAMIC(CAudioEditor)
public:
    using COutsideEditor::COutsideEditor;
    // A new entry with the same name and location; the caller owns it.
    CAudioEditor* Clone() const { return new CAudioEditor(m_strName, m_strLocation); }
};

class CImageEditor : public COutsideEditor
{
    DECLARE_DYNAMIC(CImageEditor)
public:
    using COutsideEditor::COutsideEditor;
    // A new entry with the same name and location; the caller owns it.
    CImageEditor* Clone() const { return new CImageEditor(m_strName, m_strLocation); }
};

// Owning lists of editors (the application's and the Preferences dialog's
// working copies): remove and delete one entry; FALSE when it is not there.
template <class TEditor>
BOOL QxRemoveEditorAt(CTypedPtrArray<CObArray, TEditor*>& list, int nIndex)
{
    if (nIndex < 0 || nIndex >= list.GetSize())
        return FALSE;
    delete list[nIndex];
    list.RemoveAt(nIndex);
    return TRUE;
}

template <class TEditor>
BOOL QxRemoveEditor(CTypedPtrArray<CObArray, TEditor*>& list, TEditor* pEditor)
{
    for (int i = 0; pEditor && i < list.GetSize(); ++i)
        if (list[i] == pEditor)
            return QxRemoveEditorAt(list, i);
    return FALSE;
}
