// The exception records of an ActionScript 3 method body: a catch clause
// (CCatchAS3) or a finally clause (CFinallyAS3) of a try statement, with the
// code offsets the try statement recorded (counted from the first byte of
// the body's code), and the table that a method's code hands them to.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

#include <memory>
#include <vector>

class Cfunction_general;

class CFinallyAS3 : public CObject
{
public:
    CFinallyAS3() = default;
    CFinallyAS3(Cfunction_general* pMethod, int from, int to, int target)
        : m_pMethod(pMethod), m_nFrom(from), m_nTo(to), m_nTarget(target)
    {
    }
    CFinallyAS3(const CFinallyAS3&) = default;
    ~CFinallyAS3() override = default;

    // The function whose body holds the try; null for a script's code. Not owned.
    Cfunction_general* m_pMethod = nullptr;
    int m_nFrom = 0;     // first byte of the guarded code
    int m_nTo = 0;       // the byte after it
    int m_nTarget = 0;   // the handler
};

class CCatchAS3 : public CFinallyAS3
{
public:
    CCatchAS3() = default;
    CCatchAS3(Cfunction_general* pMethod, int from, int to, int target, const CString& strTypeName,
              const CString& strTypePackage, const CString& strVariable)
        : CFinallyAS3(pMethod, from, to, target), m_strTypeName(strTypeName), m_strTypePackage(strTypePackage),
          m_strVariable(strVariable)
    {
    }
    CCatchAS3(const CCatchAS3&) = default;
    ~CCatchAS3() override = default;

    CString m_strTypeName;      // "" or "*": any exception
    CString m_strTypePackage;
    CString m_strVariable;      // the catch clause's variable
};

// The exception records of one method record or script, in the order of the
// exception table: the catches, then the finally record.
struct CAbcExceptionTable
{
    std::vector<std::unique_ptr<CCatchAS3>> m_Catches;
    std::unique_ptr<CFinallyAS3> m_pFinally;
};
