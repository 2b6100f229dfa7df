// The outside audio and image editors that the user registers: a program
// name and the program's location.
#pragma once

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
