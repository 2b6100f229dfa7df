// CSymbolHolder: the symbol table of one ActionScript 3 script, as far as
// the parser fills and reads it: the variables declared at script level and
// inside with blocks, the timeline slots that script-level vars become, the
// imports of the script (CPackageImport), and the function and with block
// the parser is inside. Lookups answer null when they find nothing; nothing
// here reports an error.
//
// CPackageImport records one imported class (package and name); the import
// map finds it by the class name alone. The slots are those of the
// script's timeline class (script/as3/TraitsAS3.h).
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/TraitsAS3.h"

#include <map>
#include <vector>

class CPackageImport : public CObject
{
public:
    CPackageImport(const CString& strPackage, const CString& strName, int bAutomatic)
        : m_strPackage(strPackage), m_strName(strName), m_bAutomatic(bAutomatic)
    {
    }
    ~CPackageImport() override = default;

    CString m_strPackage;
    CString m_strName;     // a class name, or "*" for a whole package
    int m_bAutomatic = 0;  // recorded by the compiler, not written by the script
    int m_bUsed = 0;       // the script has referred to it
    int m_bLoaded = 0;     // its package has been taken into the class model
    int m_nKind = 0;       // the class model's kind of the imported name
    int m_bInLibrary = 0;  // a class of the document's library: no source to read
    int m_bAsInterface = 0;   // named in an implements list
    int m_bAsNamespace = 0;   // names a namespace
    class Cjs_element* m_pUserNode = nullptr;   // the node that first used it; not owned
};

class CSymbolHolder : public CObject
{
public:
    CSymbolHolder() = default;
    CSymbolHolder(const CString& strClassName, const CString& strPackageName)
        : m_strClassName(strClassName), m_strPackageName(strPackageName)
    {
    }
    ~CSymbolHolder() override;
    CSymbolHolder(const CSymbolHolder&) = delete;
    CSymbolHolder& operator=(const CSymbolHolder&) = delete;

    // A variable with an owning function joins that function's variables
    // (the function deletes it); one without joins the script's variables.
    void AddVariable(CFunctionVariable* pVariable);
    int GetVariableCount() const { return static_cast<int>(m_Variables.size()); }
    CFunctionVariable* GetVariable(int i) const { return m_Variables[i]; }
    // The function's own variable of that name, or without a function the
    // script's; no fallback.
    CFunctionVariable* FindLocalVariable(const CString& strName, Cfunction_general* pFunction) const;
    // The function, its enclosing function (one level), then the script.
    CFunctionVariable* FindVariableInScope(const CString& strName, Cfunction_general* pFunction) const;
    // The first local variable of that name of the function, or none.
    static CFunctionVariable* FindFunctionVariable(Cfunction_general* pFunction, const CString& strName);

    void AddWithVariable(CWithVariable* pVariable) { m_WithVariables.push_back(pVariable); }
    int GetWithVariableCount() const { return static_cast<int>(m_WithVariables.size()); }
    CWithVariable* FindWithVariable(const CString& strName, const Cstmt* pWith) const;

    // Timeline slots, found by name.
    void AddSlot(CSlotInfoAS3* pSlot);
    int GetSlotCount() const { return static_cast<int>(m_Slots.size()); }
    CSlotInfoAS3* GetSlot(int i) const { return m_Slots[i]; }
    CSlotInfoAS3* FindVariable(const CString& strName) const;

    // Imports. AddPackageImport records package.name unless it is there;
    // AddImportRecord takes the record. A class import (not "*") also
    // enters the import map under its class name.
    void AddPackageImport(const CString& strPackage, const CString& strName, int bAutomatic);
    void AddImportRecord(CPackageImport* pImport);
    int HasPackageImport(const CString& strPackage, const CString& strName) const;
    CPackageImport* FindImport(const CString& strName) const;
    int GetImportCount() const { return static_cast<int>(m_Imports.size()); }
    CPackageImport* GetImport(int i) const { return m_Imports[i]; }

    // Records the import of package.name for the script unless it is
    // known: already imported, or a user class of the document (then the
    // class needs no import). A "*" import stays a package import.
    void ImportName(const CString& strPackage, const CString& strName, const class CZivDoc* pDoc);

    // The open namespace: "package:name" and the name alone (empty: none).
    void SetOpenNamespace(const CString& strKey, const CString& strName)
    {
        m_strOpenNamespaceKey = strKey;
        m_strOpenNamespaceName = strName;
    }

    Cfunction_general* m_pCurrentFunction = nullptr;  // not owned; null at script level
    Cstmt* m_pCurrentWith = nullptr;                  // not owned; null outside with blocks
    int m_bInterface = 0;
    // A class compiled from source: its script-level vars are no slots.
    int m_bClassFile = 0;
    CString m_strClassName;
    CString m_strPackageName;
    CString m_strOpenNamespaceKey;
    CString m_strOpenNamespaceName;
    // The record of the class the table belongs to; not owned (the
    // document's registry owns it). Null for scripts of no class.
    class CClassHierarchy* m_pClass = nullptr;
    // The table belongs to a package file (a class file), not to a script.
    int m_bPackageFile = 0;
    // The script defines a namespace.
    int m_bNamespaceScript = 0;
    // Marks the class model sets on a class's table; a class without a
    // base that carries one is defined before the other classes (mark B
    // first).
    int m_OrderMarkA = 0;
    int m_OrderMarkB = 0;

    // Package files the script took in through its imports; not owned.
    void AddPackageFile(class CPackageFile* pFile) { m_PackageFiles.push_back(pFile); }
    int GetPackageFileCount() const { return static_cast<int>(m_PackageFiles.size()); }
    class CPackageFile* GetPackageFile(int i) const { return m_PackageFiles[static_cast<size_t>(i)]; }
    // Names of the classes declared after the package block of the
    // script's file, in order, each once.
    void AddFilePrivateClass(const CString& strName);
    const CStringArray& GetFilePrivateClasses() const { return m_FilePrivateClasses; }

private:
    std::vector<CFunctionVariable*> m_Variables;
    std::vector<CWithVariable*> m_WithVariables;
    std::vector<CSlotInfoAS3*> m_Slots;
    std::vector<class CPackageFile*> m_PackageFiles;   // not owned
    CStringArray m_FilePrivateClasses;
    std::vector<CPackageImport*> m_Imports;
    std::map<CString, CPackageImport*> m_ImportsByName;   // not owning: m_Imports owns
};
