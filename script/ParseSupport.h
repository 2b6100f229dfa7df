// Small helpers shared by the parser's source files.
#pragma once

#include "platform/String.h"

// Sets a flag of the compiler or the stream for the life of the object and
// restores its former value on every way out.
template <class T>
class CFlagScope
{
public:
    CFlagScope(T& flag, T value) : m_Flag(flag), m_Saved(flag) { m_Flag = value; }
    ~CFlagScope() { m_Flag = m_Saved; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    T& m_Flag;
    T m_Saved;
};

// Counts the links of a chain (a + b + c ..., a.b.c ..., f()()()) as nesting
// levels of the compiler: the tree of a chain is as deep as the chain is
// long, and every reader of the tree walks it recursively.
template <class Compiler>
class CChainDepth
{
public:
    explicit CChainDepth(Compiler* pCompiler) : m_pCompiler(pCompiler) {}
    ~CChainDepth()
    {
        for (; m_nLinks > 0; --m_nLinks)
            m_pCompiler->LeaveNesting();
    }
    CChainDepth(const CChainDepth&) = delete;
    CChainDepth& operator=(const CChainDepth&) = delete;

    // One more link; false (after the compiler's report) past the limit.
    bool Step()
    {
        if (!m_pCompiler->EnterNesting())
            return false;
        ++m_nLinks;
        return true;
    }

private:
    Compiler* m_pCompiler;
    int m_nLinks = 0;
};

class Cvar_declaration;

// ActionScript 3: the conversion a declaration's initial value needs to
// reach the declared type (to uint, to int, or a coerce); nothing without
// an initial value.
void QxSetInitialValueConversion(Cvar_declaration* pDeclaration);

class CPackageImport;
class CStreamString;

// The first use of an imported class inside a method or script being
// compiled takes the class into the document's class model: the import is
// marked used and loaded, and the method's enclosing script (or the method
// itself) imports its package. Outside a method nothing is loaded.
// FALSE when a class file the import compiled stopped with an error (the
// error has been shown; the parse stops too).
BOOL QxImportOnFirstUse(CStreamString* ps, CPackageImport* pImport);

// Whether a class file of that name lies at the top of the class paths
// (the project folder, the shared class paths, the core classes).
bool QxHasTopLevelClassFile(CStreamString* ps, const CString& strName);
// A class file at the top of the class paths (the anonymous package) that
// no import names is imported into the method's script on its first use;
// FALSE when its file has shown an error.
BOOL QxImportTopLevelClassOnFirstUse(CStreamString* ps, const CString& strName);
