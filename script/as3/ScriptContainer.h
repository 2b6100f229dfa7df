// CScriptContainer: a unit of ActionScript 3 code in the class model (a
// method or script record, a package file), itself a member of the class
// model (MemberInfoAS3.h). The parser files the code's
// top-level statements and named functions into it and marks what the code
// holds that needs an activation object (a try, a with scope, an XML
// filter, a function literal). Its symbol table is the one the code's names
// resolve against.
//
// ImportPackage takes a user class that the code uses into the class model
// of the project's build on first use: a package record, a symbol table, a package
// file and a class record, then the class file itself, read from the class
// path and parsed (CPackageFile::Compile).
//
// The container also keeps the exception records that emitting its code
// produced (script/as3/ExceptionRecordsAS3.h), in the order they were
// filed, and the method records made for the functions its code declares.
//
// GetBuiltinAncestors gives the fixed ancestor chains of the player's
// classes that class-script initialisers need.
//
// CPackageFile: one class file of a package. Compiling it reads
// "<package folder>/<class>.as" and parses it in class-file mode into the
// file, registering the namespaces the package block defines in the
// build's namespace map ("package:name" -> URI).
#pragma once

#include <functional>

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"
#include "script/as3/MemberInfoAS3.h"

#include <vector>

class CCatchAS3;
class CClassHierarchy;
class CExceptionRecordAS3;
class CFinallyAS3;
class CMethodInfoAS3;
class CPackageAS3;
class CPackageImport;
class CSymbolHolder;
class CZivProject;
class Cfunction_general;
class Cstmt;

class CScriptContainer : public CMemberInfoAS3
{
public:
    explicit CScriptContainer(CSymbolHolder* pSymbols = nullptr) : m_pSymbolTable(pSymbols) {}
    ~CScriptContainer() override;
    CScriptContainer(const CScriptContainer&) = delete;
    CScriptContainer& operator=(const CScriptContainer&) = delete;

    // AddStatement takes ownership (unless the container shares its
    // statements); AddFunction too unless bOwned is FALSE (the function of
    // a function literal belongs to its literal node).
    void AddStatement(Cstmt* pStatement);
    void AddFunction(Cfunction_general* pFunction, BOOL bOwned = TRUE);
    int GetStatementCount() const { return static_cast<int>(m_Statements.size()); }
    Cstmt* GetStatement(int i) const
    {
        return i >= 0 && i < GetStatementCount() ? m_Statements[static_cast<size_t>(i)] : nullptr;
    }
    Cstmt* GetStatementAt(int i) const { return GetStatement(i); }
    int GetFunctionCount() const { return static_cast<int>(m_Functions.size()); }
    Cfunction_general* GetFunction(int i) const
    {
        return i >= 0 && i < GetFunctionCount() ? m_Functions[static_cast<size_t>(i)] : nullptr;
    }
    Cfunction_general* GetFunctionAt(int i) const { return GetFunction(i); }

    virtual int IsPackageFile() const { return 0; }
    // A package file that the program generates for a library item: its
    // package needs no class folder.
    virtual int IsGeneratedPackage() const { return m_bGeneratedPackage; }
    // The package and class of a package file; others leave both alone.
    virtual void GetNames(CString&, CString&) const {}
    // Reads and parses the container's source (a package file); imported:
    // compiled because another script imports it.
    virtual void Compile(CZivProject*, int /*bImported*/) {}
    // The script a method's code belongs to (its imports go there); none
    // for a script itself.
    virtual CScriptContainer* GetEnclosingScript() const { return nullptr; }

    // Takes the imported class into the class model of the project's build,
    // once per build; classes of the library and of the player's "flash"
    // packages are not read as source.
    void ImportPackage(CZivProject* pProject, CPackageImport* pImport);

    CSymbolHolder* GetSymbolTable() const { return m_pSymbolTable; }

    // -- What the class model and the ABC block writer ask of every container;
    // the base answers none, 0 or nothing.
    // The function node whose body a method record compiles.
    virtual Cfunction_general* GetFunctionNode() const { return nullptr; }
    // The container whose exception records belong to this one's body.
    virtual CScriptContainer* GetExceptionContainer() const { return nullptr; }
    virtual int IsGenerated() const { return 0; }
    virtual int GetFrameScriptCount() const { return 0; }
    virtual CMethodInfoAS3* GetFrameScript(int) const { return nullptr; }
    // The numbers of a compiled body, stored by the compiler.
    virtual void SetLocalCount(int) {}
    virtual void SetScopeDepth(int) {}
    virtual void SetMaxStack(int) {}
    virtual void GetBaseClassName(CString& strName) const { strName.Empty(); }
    virtual void GetBasePackage(CString& strPackage) const { strPackage.Empty(); }
    // The method record made for the i-th nested function.
    virtual CMethodInfoAS3* GetNestedFunction(int i) const;

    // -- Exception records, owned. The emitter files each catch and finally
    // record when it is done with its try statement; the container keeps
    // them in that order (inner try statements first), which is the order
    // the block writer gives them to the player. Every try keeps its own
    // finally record: a class file holds the code of many methods.
    void AddCatch(CCatchAS3* pCatch);
    int GetCatchCount() const { return static_cast<int>(m_Catches.size()); }
    CCatchAS3* GetCatchAt(int i) const
    {
        return i >= 0 && i < GetCatchCount() ? m_Catches[static_cast<size_t>(i)] : nullptr;
    }
    void AddFinally(CFinallyAS3* pFinally);
    // Deletes the records of one body (owner: its function node, none for
    // a script's own code), so that compiling it again files them anew.
    void RemoveExceptionRecords(const Cfunction_general* pOwner);
    // The finally record filed last, or none.
    CFinallyAS3* GetFinallyRecord() const { return m_pLastFinally; }
    int GetExceptionRecordCount() const { return static_cast<int>(m_ExceptionRecords.size()); }
    CExceptionRecordAS3* GetExceptionRecord(int i) const
    {
        return i >= 0 && i < GetExceptionRecordCount() ? m_ExceptionRecords[static_cast<size_t>(i)] : nullptr;
    }

    // -- Method records of the functions the code declares; not owned.
    void AddNestedFunction(CMethodInfoAS3* pMethod);
    int GetNestedFunctionCount() const { return static_cast<int>(m_FunctionMethods.size()); }

    // Inserts the ancestors of a player class, nearest first, each at the
    // front of both lists, so that the lists then begin with the farthest
    // ancestor; callers read them from the end. Nothing for other classes.
    static void GetBuiltinAncestors(CStringArray& packages, CStringArray& classes, const CString& strPackage,
                                    const CString& strClass);

    CSymbolHolder* m_pSymbolTable = nullptr;   // not owned
    int m_bOwnsStatements = 1;
    int m_bGeneratedPackage = 0;
    // Function literals inside a function go to that function's nested
    // functions instead of to the container.
    int m_bRoutesNestedLiterals = 0;
    // What the code holds that needs an activation object.
    int m_bHasExceptionHandling = 0;
    int m_bUsesWith = 0;
    int m_bContainsXmlFilter = 0;
    int m_bContainsFunctionLiteral = 0;
    int m_bValid = 1;

private:
    std::vector<CExceptionRecordAS3*> m_ExceptionRecords;   // owned, both kinds
    std::vector<CCatchAS3*> m_Catches;                      // the catch records among them
    CFinallyAS3* m_pLastFinally = nullptr;
    std::vector<CMethodInfoAS3*> m_FunctionMethods;         // not owned
    std::vector<Cstmt*> m_Statements;
    std::vector<Cfunction_general*> m_Functions;
    std::vector<bool> m_FunctionOwned;   // index for index with m_Functions
};

class CPackageFile : public CScriptContainer
{
public:
    CPackageFile(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName)
        : CScriptContainer(pSymbols), m_pPackageRecord(pPackage), m_strClassName(strClassName)
    {
    }
    // Deletes the records the build made, last first.
    ~CPackageFile() override;

    int IsPackageFile() const override { return 1; }
    void GetNames(CString& strPackage, CString& strName) const override;
    // Reads the class file, parses it into the file and builds its records
    // (BuildScriptModel). A file that does not parse, or whose text is not
    // exactly one package block, is marked invalid (m_bValid 0) after its
    // first error has been shown; nothing is built for it.
    void Compile(CZivProject* pProject, int bImported) override;
    void GetBaseClassName(CString& strName) const override { strName = m_strBaseClassName; }
    void GetBasePackage(CString& strPackage) const override { strPackage = m_strBasePackage; }
    // The methods of the file keep their try records here.
    CScriptContainer* GetExceptionContainer() const override { return const_cast<CPackageFile*>(this); }
    virtual int IsHelperFile() const { return 0; }
    // The class file's text: "<package folder>/<class>.as" found through
    // the application's class paths. FALSE when there is none.
    virtual BOOL LoadSource(CZivProject* pProject, CString& strSource);
    // Parses the text as a class file into this file (1; 0 after the
    // compiler has reported the first error).
    int ParseSource(CZivProject* pProject, const CString& strSource);
    // The records of the parsed file (script/as3/PackageFileAS3.cpp): its
    // script with the script initialiser and, for a class or interface,
    // what DeclareClass makes. Runs once; nothing unless the file holds
    // exactly one statement.
    virtual void BuildScriptModel(CZivProject* pProject, int bImported);
    // The records of one class or interface statement. The package-level
    // Embed metadata before it (source, font name) is consumed and emptied
    // when the source has an extension.
    void DeclareClass(CZivProject* pProject, int bImported, class Cstmt* pClass, CString& strEmbedSource,
                      CString& strEmbedFontName, const CString& strPackage);
    // The file a file-private class was declared in; others leave the
    // text alone.
    virtual void GetOwnerClassName(CString&) const {}
    virtual void GetOwnerPackage(CString&) const {}
    // After the parse: the file holds exactly one statement, its package
    // block (a second one, with the classes after the first, goes to the
    // package files of those classes); otherwise the first offending line
    // is reported ("expecting a package" for an empty file, the second
    // package block else) and the file is marked invalid.
    BOOL CheckSingleStatement(CZivProject* pProject);
    // The classes the parse found after the package block get their records
    // (each in its own package file), in the order they were declared.
    void DeclareFilePrivateClasses(CZivProject* pProject);
    // Compiles the class file of a base class or an interface the class
    // names, when the class path holds one (once per build).
    void ImportClassFile(CZivProject* pProject, const CString& strPackage, const CString& strName, BOOL bInterface);
    // After the build: the names of those classes in the file's records
    // (parameter, return and slot types) move into the private namespace.
    void SettlePrivateClasses(CZivProject* pProject);
    // The namespace definitions of the package block, into the build's
    // namespace map; the symbol table is marked as a namespace script.
    void RegisterNamespaces(CZivProject* pProject);

    CPackageAS3* m_pPackageRecord = nullptr;   // not owned
    CString m_strClassName;
    CString m_strBaseClassName;    // the extends clause, stored by DeclareClass
    CString m_strBasePackage;
    CString m_strSourcePath;       // the file LoadSource read; empty for generated text
    int m_bModelBuilt = 0;
    int m_bMainTimelineLinked = 0;

    // The method records and traits the build makes belong to the file
    // (the symbol table only lists them).
    template <class T>
    T* Keep(T* pRecord)
    {
        m_OwnedRecords.push_back(pRecord);
        return pRecord;
    }

private:
    std::vector<CObject*> m_OwnedRecords;
};

// The namespace map of the project's build: "package:name" (the name alone
// in the anonymous package) -> the namespace's URI. It is one of the build
// state's name maps, emptied with the rest of an export's build.
CMapStringToString& QxNamespaceMap(CZivProject* pProject);

// Visits the linkage class names of the project's library: its movie clips
// (not those the program adds for its components) and, unless bClipsOnly,
// its sounds, bitmaps, binary files and fonts, in that order; stops when
// visit answers true.
void QxForEachLibraryClassName(const CZivProject* pProject, BOOL bClipsOnly,
                               const std::function<bool(const CString&)>& visit);

// What the build of a class file asks of the project: the
// number of the next script of the build (taken; 0 without a build under
// way), the build's embed list (the record is the build state's from then
// on; deleted without a build), a path made absolute under the project
// folder, the application's core-classes folder, whether the class path
// holds the class file of package.name, the build state as the code
// generator sees it, and the package files the build keeps (visit answers
// true to stop).
int QxTakeAS3ScriptNumber(CZivProject* pProject);
void QxAddAS3EmbedRecord(CZivProject* pProject, CObject* pRecord);
void QxMakeProjectPath(const CZivProject* pProject, CString& path);
CString QxCoreClassesFolder(const CZivProject* pProject);
BOOL QxHasClassFile(const CZivProject* pProject, const CString& strPackage, const CString& strName);
// The build state under way for the project (script/as3/As3BuildState.h):
// an export run's, or the one a compile outside an export made; null when
// no build of the project is under way.
class CAbcDocument* QxAbcDocumentOf(const CZivProject* pProject);
void QxForEachKeptPackageFile(const CZivProject* pProject, const std::function<bool(CPackageFile*)>& visit);

// The folder of a package on the project's class paths (packagePath with
// "\\" between its parts), or bInLibrary when the project's library holds
// its classes. FALSE when it is on no class path.
BOOL QxFindAS3PackageFolder(const CZivProject* pProject, const CString& packagePath, CString& folder, BOOL& bInLibrary);

// The class paths as the application searches them for the project (the
// settings the project carries, else the running application's): whether there is one to search
// (none for a syntax check outside the program), the class file of a name
// in a folder ("\\" between a package's parts) with its path, and the
// shared class paths in their order.
BOOL QxCanSearchClassPaths(const CZivProject* pProject);
BOOL QxFindClassFile(const CZivProject* pProject, const CString& folder, const CString& name, CString& path);
// Reads that class file: 1 when read, 0 when there is none, -1 when it is
// there but cannot be read or leads outside its class folder through links
// (the author has been told, naming the file).
int QxReadClassFile(const CZivProject* pProject, const CString& folder, const CString& name, CString& path, CString& text);
void QxGetSharedClassPaths(const CZivProject* pProject, CStringArray& paths);
