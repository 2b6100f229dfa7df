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
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CClassVariable;
class CZivProject;

// Classes declared after the package block of a class file are private to
// that file: each file files them under a package of its own, which is also
// the name of the file's private namespace they are named in, so that two
// files' helper classes of one name stay apart.
inline constexpr char kQxFilePrivatePrefix[] = "private@";
// The package of the classes private to the file of that class.
CString QxFilePrivatePackage(const CString& package, const CString& className);
// Whether the package is one QxFilePrivatePackage gives.
bool QxIsFilePrivatePackage(const CString& package);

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

    // Before a source is parsed again: the script's variables, with
    // variables and slots are deleted, last first.
    void DeleteVariables();
    void DeleteWithVariables();
    void DeleteSlots();

    void AddWithVariable(CWithVariable* pVariable) { m_WithVariables.push_back(pVariable); }
    int GetWithVariableCount() const { return static_cast<int>(m_WithVariables.size()); }
    CWithVariable* FindWithVariable(const CString& strName, const Cstmt* pWith) const;

    // Timeline slots, found by name.
    void AddSlot(CSlotInfoAS3* pSlot);
    // A slot for each object of the movie that a script reaches by its
    // instance name: clips, buttons, components that have a clip, and text
    // fields, in the movie's order.
    void DeclareStageInstances(const class CZivMovie* pMovie);
    int GetSlotCount() const { return static_cast<int>(m_Slots.size()); }

    // The syntax check of a script editor, on this table (its variables,
    // with variables and slots are dropped first). A frame script
    // (bFrameScript) is checked after the stage instances of the project's
    // current movie are declared and the code of its key frames before
    // currentKeyFrame is compiled, so that the text meets their
    // declarations; an error there is shown with the key frame's label and
    // the SWF frame it starts at. The text is compiled last (bShow: also
    // "No errors."). errorMark, the editor's error field, takes each
    // compile's error flag in turn; the answer is the last one.
    BOOL CheckScript(int& errorMark, CZivProject* pProject, int currentKeyFrame, const CString& text, BOOL bFrameScript,
                     BOOL bShow);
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
    // The imports of whole packages ("*"), in import order.
    const std::vector<CPackageImport*>& GetWholePackageImports() const { return m_WholePackageImports; }

    // Records the import of package.name for the script unless it is
    // known: already imported, or a user class of the project (then the
    // class needs no import). A "*" import stays a package import.
    void ImportName(const CString& strPackage, const CString& strName, const CZivProject* pProject);

    // The import of one class, or of every class of a package ("*"): the
    // pair joins the import list once (marked as a library class when the
    // project's library exports package.name); the class, or each class
    // of the package, becomes visible by its name, an earlier class of that
    // name from another package giving way. Notes the imported package.
    void ImportClass(const CString& strPackage, const CString& strName, const CZivProject* pProject);
    // Every class of a package by its name: the library's classes of it,
    // else the class files of its folder; for the player's packages the
    // classes each "flash." package is known to hold.
    void ImportPackageClasses(const CString& strPackage, const CZivProject* pProject);
    // The package of the script's imports while there is one; a second
    // package marks the script as importing from several.
    void NoteImportedPackage(const CString& strPackage);

    // The open namespace: "package:name" and the name alone (empty: none).
    void SetOpenNamespace(const CString& strKey, const CString& strName)
    {
        m_strOpenNamespaceKey = strKey;
        m_strOpenNamespaceName = strName;
    }

    // -- Class members, keyed by name, or by the open namespace ":" name for
    // a member declared in the table's open namespace; owned. A second
    // member under the same key replaces the first.
    void AddClassVariable(CClassVariable* pMember);
    CClassVariable* FindClassVariable(const CString& strKey) const;
    int HasClassVariable(const CString& strKey) const { return FindClassVariable(strKey) != nullptr; }
    // 1 when no member is stored under the key of the name in that
    // namespace ("package:name"; another namespace counts as none).
    int IsMemberNameFree(const CString& strName, const CString& strNamespace) const;
    int GetClassVariableCount() const { return static_cast<int>(m_ClassVariables.size()); }
    // The namespace in force in the function: its own use namespace, else
    // its enclosing function's, else the table's; strOut is left alone
    // when none is open.
    void GetOpenNamespace(CString& strOut, const Cfunction_general* pFunction) const;
    // A member for code inside the class: the key under the open namespace,
    // then the bare name, in this table (unless bInheritedOnly) and then
    // along the chain of base records (at most 100) up to the first player
    // class or record without a table. Null when the type class or the
    // table's definition name is empty.
    CClassVariable* FindClassMember(const Cfunction_general* pFunction, const CString& strTypePackage,
                                    const CString& strTypeClass, const CString& strName, int bInheritedOnly) const;
    // The same search, whatever the class asked for (only the definition
    // name must be set).
    CClassVariable* FindMember(const Cfunction_general* pFunction, const CString& strPackage, const CString& strClass,
                               const CString& strName, int bInheritedOnly = 0) const;
    // 1 when the name must not be taken for a member of this table's
    // class: a script-level variable of the timeline table this one is
    // the base of, or no member of that name in the class.
    int IsOutsideClass(const CString& strName) const;
    // 1 when the class of this table (a class file) surely has no member of
    // that name: neither it nor a base declares one, no class up to Object
    // is dynamic, every base is a class file or a sealed player class whose
    // members the player tables list in full (at that catalogue version),
    // and the name is none of Object's. 0 when it has one or that cannot be
    // told.
    int LacksMember(const CString& strName, int catalogueVersion = 9) const;
    // 1 when the class of this table (a class file) has no static member of
    // that name (statics of a base are not reached through the class) and
    // the name is none of what every class object has.
    int LacksStaticMember(const CString& strName) const;

    // Names of the members the class model declared private for the class
    // (generated code reaches them through the private namespace).
    void AddPrivateMemberName(const CString& strName);
    int IsPrivateMemberName(const CString& strName) const;
    // The key of the class's own private namespace: every class has one of
    // its own, apart from its file's (GetFilePrivatePackage, where the
    // classes private to the file are named), so that a subclass's private member never
    // meets its base's of the same name.
    CString GetPrivateNamespaceKey() const;
    // The package the classes private to this table's file are filed under
    // and named in (a private namespace of the file's own): the table's
    // package when the table is one of those classes, else the one
    // QxFilePrivatePackage gives its class.
    CString GetFilePrivatePackage() const;

    // Numbers the registers of a function's variables before its body is
    // emitted: parameters and declared locals in order from nFirstRegister,
    // the arguments object (when the function uses it) right after the
    // parameters; with bWantArguments an "arguments" variable is added.
    // Answers the number of parameters.
    int AssignRegisters(Cfunction_general* pFunction, int nFirstRegister, int bWantArguments);

    Cfunction_general* m_pCurrentFunction = nullptr;  // not owned; null at script level
    Cstmt* m_pCurrentWith = nullptr;                  // not owned; null outside with blocks
    int m_bInterface = 0;
    // A class compiled from source: its script-level vars are no slots.
    int m_bClassFile = 0;
    CString m_strClassName;
    CString m_strPackageName;
    CString m_strOpenNamespaceKey;
    CString m_strOpenNamespaceName;
    // The base class, package and name joined by "."; "" when none.
    CString m_strBaseClass;
    // The definition a class file provides: members are looked up only
    // in tables where it is set.
    CString m_strDefinitionName;
    // The package of the imports while they all come from one package;
    // the second mark is set once a second package is imported.
    CString m_strImportedPackage;
    int m_bImportsSeveralPackages = 0;
    // For the table of a class a timeline class extends: the timeline
    // class's table; not owned.
    CSymbolHolder* m_pDerivedTimelineTable = nullptr;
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

    // The ABC records made for the script, in the order the builders made
    // them; not owned.
    void AddMethodInfo(class CMethodInfoAS3* pMethod) { m_MethodInfos.push_back(pMethod); }
    void InsertMethodInfo(int index, class CMethodInfoAS3* pMethod);
    int GetMethodInfoCount() const { return static_cast<int>(m_MethodInfos.size()); }
    class CMethodInfoAS3* GetMethodInfo(int i) const { return m_MethodInfos[static_cast<size_t>(i)]; }
    void AddClassTraits(class CClassTraits* pTraits) { m_ClassTraits.push_back(pTraits); }
    int GetClassTraitsCount() const { return static_cast<int>(m_ClassTraits.size()); }
    class CClassTraits* GetClassTraits(int i) const { return m_ClassTraits[static_cast<size_t>(i)]; }
    void AddInstanceTraits(class CInstanceTraits* pTraits) { m_InstanceTraits.push_back(pTraits); }
    int GetInstanceTraitsCount() const { return static_cast<int>(m_InstanceTraits.size()); }
    class CInstanceTraits* GetInstanceTraits(int i) const { return m_InstanceTraits[static_cast<size_t>(i)]; }
    void AddScriptTraits(class CScriptTraits* pTraits) { m_ScriptTraits.push_back(pTraits); }
    int GetScriptTraitsCount() const { return static_cast<int>(m_ScriptTraits.size()); }
    class CScriptTraits* GetScriptTraits(int i) const { return m_ScriptTraits[static_cast<size_t>(i)]; }

    // A class declared in the script's file after its package block is
    // private to the file: every reference to it that names no package
    // yet (parameter types of the method records, the types of the script's
    // variables and members, the parameter, local and return types of
    // their functions, the declaring class of members) gets the file's
    // private package.
    void MarkPrivateClass(const CString& strName);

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
    std::vector<class CMethodInfoAS3*> m_MethodInfos;          // not owned
    std::vector<class CClassTraits*> m_ClassTraits;            // not owned
    std::vector<class CInstanceTraits*> m_InstanceTraits;      // not owned
    std::vector<class CScriptTraits*> m_ScriptTraits;          // not owned
    CStringArray m_FilePrivateClasses;
    std::vector<CPackageImport*> m_Imports;
    std::map<CString, CPackageImport*> m_ImportsByName;   // not owning: m_Imports owns
    std::vector<CPackageImport*> m_WholePackageImports;   // not owning
    // Every import by its package and name (each pair is recorded once).
    // The order compares the texts (a pair's own order would compare the
    // pointers CString converts to).
    struct PairOrder
    {
        bool operator()(const std::pair<CString, CString>& a, const std::pair<CString, CString>& b) const
        {
            const int first = a.first.Compare(b.first);
            return first != 0 ? first < 0 : a.second.Compare(b.second) < 0;
        }
    };
    std::map<std::pair<CString, CString>, CPackageImport*, PairOrder> m_ImportsByPair;   // not owning
    CPackageImport* FindPackageImport(const CString& strPackage, const CString& strName) const;
    std::unordered_map<std::string, CClassVariable*> m_ClassVariables;   // owned
    // The classes that an import of a whole package made visible by name
    // (they are no entries of the import list).
    std::vector<std::unique_ptr<CPackageImport>> m_PackageClasses;
    CStringArray m_PrivateMemberNames;
};
