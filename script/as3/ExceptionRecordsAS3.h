// The exception records of compiled ActionScript 3 code: CCatchAS3 (one
// catch clause) and CFinallyAS3 (the finally clause of a try). The
// instruction emitter fills them with the code offsets of the try statement
// and files them into the script container whose code it emits; the ABC
// block writer writes the ones that belong to a method body as that body's
// exception_info entries.
//
// Offsets are counted from the start of the body's code. The owner is the
// function node whose body holds the try statement; null for a script's own
// code (a frame script).
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class Cfunction_general;

class CExceptionRecordAS3 : public CObject
{
public:
    CExceptionRecordAS3() = default;
    ~CExceptionRecordAS3() override = default;

    virtual int IsFinally() const { return 0; }

    int m_nTo = 0;       // where the guarded code ends
    int m_nFrom = 0;     // where it begins
    int m_nTarget = 0;   // the handler
    Cfunction_general* m_pOwner = nullptr;   // not owned; null for a script's own code
};

class CCatchAS3 : public CExceptionRecordAS3
{
public:
    CCatchAS3() = default;

    // A field-for-field copy on the heap; the caller owns it.
    CCatchAS3* Clone() const { return new CCatchAS3(*this); }

    CString m_strTypeName;      // empty or "*": catches anything
    CString m_strVariableName;  // the catch variable
    CString m_strTypePackage;

private:
    CCatchAS3(const CCatchAS3&) = default;
};

class CFinallyAS3 : public CExceptionRecordAS3
{
public:
    CFinallyAS3() = default;

    int IsFinally() const override { return 1; }
    CFinallyAS3* Clone() const { return new CFinallyAS3(*this); }

private:
    CFinallyAS3(const CFinallyAS3&) = default;
};
