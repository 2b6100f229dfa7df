// The class records of the ActionScript 3 class model, as far as the parser
// makes them: CClassHierarchy (one class: its name, package, base class and
// interfaces, its symbol table and the file-private classes declared in its
// source file), CPackageAS3 (a package and the class records in it) and
// CHelperPackageFile (the package-file record of a file-private class, into
// which the parser files that class's declaration).
//
// The build state keeps the registry (CAs3BuildState::RegisterAS3Class,
// FindAS3Package, FindSymbolHolder; bodies in swf/As3ClassRegistry.cpp) and
// owns every record registered with it.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "script/as3/MethodInfoAS3.h"
#include "script/as3/ScriptContainer.h"

#include <vector>

class CSymbolHolder;
class CPackageAS3;

class CClassHierarchy : public CObject
{
public:
    CClassHierarchy(const CString& strClassName, const CString& strPackage, const CString& strBaseName,
                    const CString& strBasePackage)
        : m_ClassName(strClassName), m_Package(strPackage), m_BaseName(strBaseName), m_BasePackage(strBasePackage)
    {
    }
    ~CClassHierarchy() override = default;
    CClassHierarchy(const CClassHierarchy&) = delete;
    CClassHierarchy& operator=(const CClassHierarchy&) = delete;

    // Adds a class declared in this class's source file after its package
    // block; marks it secondary.
    void AddSecondaryClass(CClassHierarchy* pClass);
    int GetSecondaryClassCount() const { return static_cast<int>(m_SecondaryClasses.size()); }
    CClassHierarchy* GetSecondaryClass(int i) const { return m_SecondaryClasses[static_cast<size_t>(i)]; }

    int m_Placed = 0;       // the build has put it in the class order
    int m_BuiltIn = 0;      // a class of the player
    int m_Secondary = 0;    // declared in another class's source file
    int m_bInterface = 0;   // an interface (from the import that loaded it)
    int m_bNamespaceDefinition = 0;   // its file defines a namespace
    CString m_ClassName;
    CString m_Package;
    CString m_BaseName;
    CString m_BasePackage;
    CStringArray m_InterfaceNames;
    CStringArray m_InterfacePackages;
    CSymbolHolder* m_SymbolHolder = nullptr;                // not owned (the document owns it)
    // The record of the base class, once the build has linked the classes
    // (CAs3BuildState::LinkAS3BaseClasses); not owned.
    CClassHierarchy* m_pBaseRecord = nullptr;
    std::vector<CClassHierarchy*> m_SecondaryClasses;       // not owned
};

class CPackageAS3 : public CObject
{
public:
    // From the dotted name ("" is the top-level package) or from its parts.
    explicit CPackageAS3(const CString& strName);
    explicit CPackageAS3(const CStringArray& parts);
    ~CPackageAS3() override = default;

    const CString& GetName() const { return m_strName; }
    int GetNamePartCount() const { return static_cast<int>(m_NameParts.GetSize()); }
    CString GetNamePart(int i) const { return m_NameParts[i]; }
    // Appends "\" and each part in turn; without parts the text becomes empty.
    void GetPath(CString& strPath) const;
    // Appends each part, preceded by "." whenever the text is not empty by
    // then; without parts the text stays as it is.
    void GetDottedName(CString& strName) const;
    void AddClass(CClassHierarchy* pClass) { m_Classes.push_back(pClass); }
    int GetClassCount() const { return static_cast<int>(m_Classes.size()); }
    CClassHierarchy* GetClass(int i) const { return m_Classes[static_cast<size_t>(i)]; }
    CClassHierarchy* FindClass(const CString& strName) const;

private:
    CString m_strName;                         // dotted: "a.b"
    CStringArray m_NameParts;                  // "a", "b"
    std::vector<CClassHierarchy*> m_Classes;   // not owned
};

// The package file of a class declared after the package block of another
// class's file: the class's statements are filed into it.
class CHelperPackageFile : public CPackageFile
{
public:
    CHelperPackageFile(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                       const CString& strFilePackage, const CString& strFileClass)
        : CPackageFile(pSymbols, pPackage, strClassName), m_strFilePackage(strFilePackage),
          m_strFileClass(strFileClass)
    {
    }

    int IsHelperFile() const override { return 1; }
    void GetOwnerClassName(CString& strName) const override { strName = m_strFileClass; }
    void GetOwnerPackage(CString& strPackage) const override { strPackage = m_strFilePackage; }
    CSymbolHolder* GetSymbolHolder() const { return m_pSymbolTable; }
    CPackageAS3* GetPackage() const { return m_pPackageRecord; }

    // The package and class of the source file the class was declared in.
    CString m_strFilePackage;
    CString m_strFileClass;
};
