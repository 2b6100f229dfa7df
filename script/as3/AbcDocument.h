// What the ActionScript 3 code generator asks of the project whose movie it
// compiles: the class registry and the symbol tables of the movie's classes,
// the player's API catalogue, the namespace-set mappings of the export under
// way and a few project settings. The build state of the compile answers
// (CAs3BuildState, script/as3/As3BuildState.h); the generator sees only this
// face of it.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CAbcConstantPools;
class CClassHierarchy;
class CMapStringToString;
class CNssetMapping;
class CObArray;
class CObject;
class CPackageAS3;
class CSymbolHolder;
class CZivMovie;
class CZivProject;

class CAbcDocument
{
public:
    // The SWF version the movie is made for.
    virtual int GetSwfVersion() = 0;
    BOOL IsSwf10OrLater() { return GetSwfVersion() >= 10; }
    // Whether trace calls make code (the project's trace-output setting).
    virtual BOOL IsTraceOutputOn() const = 0;
    // The movie's document class as the author named it ("" when none).
    virtual const CString& GetAS3DocumentClass() const = 0;
    // The package of the movie's timeline classes.
    virtual const CString& GetAS3TimelinePackage() const = 0;

    // The class registry (see CAs3BuildState for the rules of each answer).
    virtual CSymbolHolder* FindSymbolHolder(const CString& package, const CString& className) const = 0;
    virtual BOOL IsAS3SubclassOf(const CString& className, const CString& baseName) const = 0;
    virtual BOOL IsAS3SubclassOfQualified(const CString& className, const CString& package,
                                          const CString& baseName, const CString& basePackage) const = 0;
    virtual BOOL HasAS3BaseClass(const CString& package, const CString& className, CString& basePackage,
                                 CString& baseName) const = 0;

    // The player's API catalogue.
    virtual BOOL LookupAS3Catalogue(const CString& name, CString& package) const = 0;
    virtual BOOL GetBuiltinMemberType(const CString& className, const CString& package, const CString& member,
                                      CString& typeName, CString& typePackage) const = 0;

    // The namespace-set mappings of the export under way.
    virtual void AddNssetMapping(CNssetMapping* pMapping) = 0;
    virtual int GetNssetMappingCount() const = 0;
    virtual CNssetMapping* FindInstanceNsset(const CString& className, const CString& typeClass,
                                             const CString& typePackage) const = 0;
    virtual CNssetMapping* FindArrayNsset(const CString& className, const CString& typeClass,
                                          const CString& typePackage) const = 0;
    virtual CNssetMapping* FindPackageNsset(const CString& package) const = 0;
    virtual CNssetMapping* FindSymbolNsset() const = 0;
    virtual CNssetMapping* FindDocumentNsset() const = 0;

    // The registry's package and class records as the parser fills them.
    virtual CPackageAS3* FindAS3Package(const CString& name) const = 0;
    virtual void AddAS3Package(CPackageAS3* pPackage) = 0;
    virtual void RegisterAS3Class(CClassHierarchy* pClass) = 0;
    virtual CClassHierarchy* FindAS3Class(const CString& package, const CString& className) const = 0;
    // A record the build state keeps (a helper package file of the parser).
    virtual void KeepAS3MethodRecord(CObject* pRecord) = 0;

    // The build state of a class file: the namespace map ("package:name" ->
    // URI), the number of the next script of the build (taken), the embed
    // list (the record belongs to the build state from then on) and the
    // records the build keeps.
    virtual CMapStringToString& GetAS3NamespaceMap() = 0;
    virtual int TakeAS3ScriptNumber() = 0;
    virtual void AddAS3EmbedRecord(CObject* pRecord) = 0;
    virtual const CObArray& GetKeptAS3Records() const = 0;

    // What the program of an ActionScript 3 export does with the build
    // state: empties it (its records deleted, pools and maps emptied); names
    // the timeline package; declares the classes it generates (a bitmap of
    // the movie, a class known only from the class paths); makes an
    // instance name unique among those given out in this build; puts the
    // player's classes at the head of the class list and the movie's behind
    // their bases (OrderAS3Classes answers their count) and reads them in
    // that order; builds the namespace-set mappings from the pools; and the
    // class and embed records the build keeps.
    virtual void ClearAS3BuildState() = 0;
    virtual void SetAS3TimelinePackage(const CString& package) = 0;
    virtual void DeclareEmbeddedBitmapClass(const CString& className, const CString& file, const CString& package,
                                            const CString& baseClass, const CString& basePackage,
                                            const CString& qualifiedBase, int bSized, int bLinked) = 0;
    virtual void DeclareClassFromSource(const CString& package, const CString& className) = 0;
    virtual void MakeUniqueInstanceName(CString& name) = 0;
    virtual void BuildBuiltinClassHierarchy() = 0;
    virtual void LinkAS3BaseClasses() = 0;
    virtual int OrderAS3Classes() = 0;
    virtual int GetOrderedClassCount() const = 0;
    virtual CClassHierarchy* GetOrderedClass(int i) const = 0;
    virtual void BuildNssetMappings(CAbcConstantPools& pools) = 0;
    virtual const CObArray& GetAS3ClassRecords() const = 0;
    virtual const CObArray& GetAS3EmbedRecords() const = 0;
    // The SWF files the movie carries as bytes (see swf/EmbeddedSwfs.h):
    // the records dropped, and made for the movie tree from a timeline.
    virtual void ClearSwfFileMovieIds() = 0;
    virtual void RegisterEmbeddedSwfsOfTree(CZivMovie* pTimeline, int& counter) = 0;
    virtual void WriteMotionScriptSwfsOfTree(CZivMovie* pTimeline, int& counter) = 0;
    // Whether the stage shows a background bitmap (it takes the lowest depth).
    virtual BOOL HasBackgroundBitmap() const = 0;

    // The project whose movie is compiled: its library, folder and movies.
    virtual CZivProject* GetAbcProject() = 0;
    virtual const CZivProject* GetAbcProject() const = 0;

protected:
    ~CAbcDocument() = default;
};
