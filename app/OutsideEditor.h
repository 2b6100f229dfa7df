// The outside audio and image editors that the user registers: a program
// name and the program's location.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class COutsideEditor : public CObject
{
public:
    COutsideEditor(const CString& name, const CString& location) : m_strName(name), m_strLocation(location) {}
    ~COutsideEditor() override = default;

    CString m_strName;
    CString m_strLocation;
};

class CAudioEditor : public COutsideEditor
{
public:
    using COutsideEditor::COutsideEditor;
    CAudioEditor* Copy() const { return new CAudioEditor(m_strName, m_strLocation); }
};

class CImageEditor : public COutsideEditor
{
public:
    using COutsideEditor::COutsideEditor;
    CImageEditor* Copy() const { return new CImageEditor(m_strName, m_strLocation); }
};
