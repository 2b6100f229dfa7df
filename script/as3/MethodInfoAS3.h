// CMethodInfoAS3, as far as the parser uses it: the ActionScript 3 method
// or script being compiled. The parser files the script's top-level
// statements and functions into it and marks what its code holds (a try, a
// with scope, an XML filter, a function literal) for the code generator.
#pragma once

#include "platform/Object.h"
#include "platform/WinTypes.h"

#include <vector>

class Cstmt;
class Cfunction_general;

class CMethodInfoAS3 : public CObject
{
public:
    CMethodInfoAS3() = default;
    ~CMethodInfoAS3() override;
    CMethodInfoAS3(const CMethodInfoAS3&) = delete;
    CMethodInfoAS3& operator=(const CMethodInfoAS3&) = delete;

    // AddStatement takes ownership; AddFunction too unless bOwned is FALSE
    // (the function of a function literal belongs to its literal node).
    void AddStatement(Cstmt* pStatement);
    void AddFunction(Cfunction_general* pFunction, BOOL bOwned = TRUE);
    int GetStatementCount() const { return static_cast<int>(m_Statements.size()); }
    Cstmt* GetStatement(int i) const { return m_Statements[static_cast<size_t>(i)]; }
    int GetFunctionCount() const { return static_cast<int>(m_Functions.size()); }
    Cfunction_general* GetFunction(int i) const { return m_Functions[static_cast<size_t>(i)]; }

    // A package file that the program generates for a library item: its
    // package needs no class folder.
    virtual int IsGeneratedPackage() const { return m_bGeneratedPackage; }

    int m_bGeneratedPackage = 0;
    // Function literals inside a function go to that function's nested
    // functions instead of to the method.
    int m_bRoutesNestedLiterals = 0;
    int m_bHasExceptionHandling = 0;
    int m_bUsesWith = 0;
    int m_bContainsXmlFilter = 0;
    int m_bContainsFunctionLiteral = 0;

private:
    std::vector<Cstmt*> m_Statements;
    std::vector<Cfunction_general*> m_Functions;
    std::vector<bool> m_FunctionOwned;   // index for index with m_Functions
};
