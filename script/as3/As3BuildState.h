// The build state of one ActionScript 3 compile of a project: the class
// registry (package and class records, the symbol tables of the classes),
// the namespace-set mappings, the classes the build generates, the records
// it keeps, the instance names it gave out and the SWF files the movie
// carries as bytes. It is what the code generator knows as CAbcDocument.
//
// An export run owns one for the length of the export (swf/SwfExportRun.h),
// so a build that stops half-way takes everything it gathered with it. A
// compile outside an export (the script editor's check, a test) makes one of
// its own with a CAs3BuildStateScope, which joins the state under way for the
// project or makes one for its own length. While a state lives it is the one
// QxAbcDocumentOf answers for its project (the innermost, when they nest).
//
// The parts that generate classes and write SWF files are swf/'s
// (swf/As3BuildState.cpp, swf/As3GeneratedClasses.cpp, swf/As3EmbeddedSwfs.cpp).
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"
#include "script/as3/AbcDocument.h"

#include <optional>
#include <vector>

class CShapeParent;
class CSwfFileMovieID;
class CZivMovie;
class CZivProject;

class CAs3BuildState final : public CAbcDocument
{
public:
    explicit CAs3BuildState(CZivProject& project);
    ~CAs3BuildState();
    CAs3BuildState(const CAs3BuildState&) = delete;
    CAs3BuildState& operator=(const CAs3BuildState&) = delete;

    // The innermost state under way for the project, null when there is none.
    static CAs3BuildState* Of(const CZivProject* pProject);

    CZivProject& GetProject() const { return m_Project; }

    // --- the project's settings as the generator asks for them
    int GetSwfVersion() override;
    BOOL IsTraceOutputOn() const override;
    const CString& GetAS3DocumentClass() const override;
    // The package of the movie's timeline classes: the document namespace
    // sets and the package-internal names of function literals use it. It
    // starts as the project's default and the program of an export names it.
    const CString& GetAS3TimelinePackage() const override { return m_strAS3TimelinePackage; }
    void SetAS3TimelinePackage(const CString& package) override { m_strAS3TimelinePackage = package; }
    BOOL HasBackgroundBitmap() const override;
    CZivProject* GetAbcProject() override { return &m_Project; }
    const CZivProject* GetAbcProject() const override { return &m_Project; }

    // --- the class registry as the parser and the export fill it
    // (swf/As3ClassRegistry.cpp); the records are the state's, deleted by
    // ClearAS3BuildState and with the state.
    CPackageAS3* FindAS3Package(const CString& name) const override;
    void AddAS3Package(CPackageAS3* pPackage) override;
    // Adds the record and enters it in the class maps, by class name and by
    // package + "." + class name; the record's symbol table, when it has one,
    // becomes the state's too.
    void RegisterAS3Class(CClassHierarchy* pClass) override;
    CClassHierarchy* FindAS3Class(const CString& package, const CString& className) const override;
    // The symbol table of the user class of that package and name.
    CSymbolHolder* FindSymbolHolder(const CString& package, const CString& className) const override;
    // By class names only. A subclass: the class equals the base, is
    // related to it as to an interface, or has it among its registered
    // ancestors (at most 100). Related: the class lists the interface, one
    // of the interfaces it lists is related to it, or the two list one in
    // common; a cycle of interfaces ends the search with FALSE.
    BOOL IsAS3SubclassOf(const CString& className, const CString& baseName) const override;
    BOOL IsAS3InterfaceRelated(const CString& className, const CString& interfaceName) const;
    // By name and package: the class is the base or has it among its
    // registered ancestors (at most 100).
    BOOL IsAS3SubclassOfQualified(const CString& className, const CString& package, const CString& baseName,
                                  const CString& basePackage) const override;
    // The base class of a registered class with a base: TRUE and the outs
    // set; otherwise FALSE with the outs untouched.
    BOOL HasAS3BaseClass(const CString& package, const CString& className, CString& basePackage,
                         CString& baseName) const override;
    // Gives every registered class record the record of its base class
    // (none when the base is not registered), so that member look-ups can
    // walk the chain.
    void LinkAS3BaseClasses() override;
    // Puts the player's classes (script/abc/ClassOrder.h) at the head of the
    // class list, the records of an earlier build of them replaced; the
    // movie's classes follow and win in the class maps.
    void BuildBuiltinClassHierarchy() override;
    // Puts the movie's classes (those after the player's) in definition
    // order, every class behind its base; returns the count. A class whose
    // base is not known to come first is left out.
    int OrderAS3Classes() override;
    int GetOrderedClassCount() const override { return static_cast<int>(m_OrderedClassesAS3.size()); }
    CClassHierarchy* GetOrderedClass(int i) const override;
    // A record the build state keeps (a helper package file of the parser).
    void KeepAS3MethodRecord(CObject* pRecord) override;

    // --- the player's API catalogue (the project's) and the declared types
    // of the player's members, their bases taken from the class registry
    BOOL LookupAS3Catalogue(const CString& name, CString& package) const override;
    BOOL GetBuiltinMemberType(const CString& className, const CString& package, const CString& member,
                              CString& typeName, CString& typePackage) const override;

    // --- namespace-set mappings of the export under way: registered with
    // their set index (1 for the first, then consecutive), owned by the
    // state. Look-ups answer the last match.
    void AddNssetMapping(CNssetMapping* pMapping) override;
    int GetNssetMappingCount() const override;
    CNssetMapping* GetNssetMappingAt(int nssetIndex) const;
    CNssetMapping* FindInstanceNsset(const CString& className, const CString& typeClass,
                                     const CString& typePackage) const override;
    CNssetMapping* FindArrayNsset(const CString& className, const CString& typeClass,
                                  const CString& typePackage) const override;
    CNssetMapping* FindPackageNsset(const CString& package) const override;
    CNssetMapping* FindSymbolNsset() const override;
    CNssetMapping* FindDocumentNsset() const override;
    // After all code is generated: each mapping in index order gets the
    // single imported package of its class and builds its set into the
    // pools at its index.
    void BuildNssetMappings(CAbcConstantPools& pools) override;

    // --- the build state of a class file as the code generator reaches it
    CMapStringToString& GetAS3NamespaceMap() override;
    int TakeAS3ScriptNumber() override;
    void AddAS3EmbedRecord(CObject* pRecord) override;
    const CObArray& GetKeptAS3Records() const override;
    const CObArray& GetAS3ClassRecords() const override { return m_AS3Records[as3ClassHierarchy]; }
    const CObArray& GetAS3EmbedRecords() const override { return m_AS3Records[as3EmbedBytes]; }
    // Deletes the records of the build and empties its maps and lists.
    void ClearAS3BuildState() override;

    // --- the class files of the project's folder and then of each shared
    // class path (their titles), none for a project never saved; emptied
    // with the build state.
    void LoadClassPathClasses();
    // Whether a class file of that exact name was found by the last load.
    BOOL IsClassInClassPaths(const CString& name) const;
    CStringArray m_ClassPathClasses;

    // --- classes the build generates rather than reads from a user's file
    // (swf/As3GeneratedClasses.cpp): each makes the package record when it
    // is new, a symbol table, the package file that writes the class's
    // source, the class record, and compiles the file; a class already in
    // its package is declared once per build, and a class whose embedded
    // file does not exist is not declared (unless told otherwise below).
    // The class of a file that Embed metadata on a Class variable names is
    // declared by these while the class file is built (installed once).
    static void InstallAssetClassDeclarer();
    // bSized: the constructor takes the size; bLinked: the main timeline
    // links the class.
    void DeclareEmbeddedBitmapClass(const CString& className, const CString& file, const CString& package,
                                    const CString& baseClass, const CString& basePackage,
                                    const CString& qualifiedBase, int bSized, int bLinked) override;
    // A sound or binary data: bFileMayBeMissing declares the class also when
    // the file is not there (a library asset: its writing names the file);
    // an Embed tag's asset of a missing file has no class.
    void DeclareEmbeddedSoundClass(const CString& className, const CString& file, const CString& package,
                                   const CString& baseClass, const CString& basePackage,
                                   const CString& qualifiedBase, BOOL bFileMayBeMissing = FALSE);
    void DeclareEmbeddedFontClass(const CString& className, const CString& file, const CString& package,
                                  const CString& baseClass, const CString& basePackage, const CString& qualifiedBase,
                                  const CString& fontName);
    void DeclareEmbeddedBinaryClass(const CString& className, const CString& file, const CString& package,
                                    const CString& baseClass, const CString& basePackage,
                                    const CString& qualifiedBase, BOOL bFileMayBeMissing = FALSE);
    // source: the library font's description ("face#weight#italic#charset.fon").
    void DeclareFontLibraryClass(const CString& className, const CString& source, const CString& package,
                                 const CString& baseClass, const CString& basePackage,
                                 const CString& qualifiedBase);
    // Extends flash.utils.ByteArray; always a new class record.
    void DeclareEmbeddedByteArrayClass(const CString& className, const CString& file, const CString& package);
    // The clip that plays the SWF kept as bytes by byteClass; extends
    // flash.display.MovieClip; always a new class record.
    void DeclareSwfInstanceClass(const CString& className, const CString& package, const CString& byteClass,
                                 const CString& bytePackage);
    // The class of one placed component (qx.instances): extends its
    // component class and sets the component up at its size on the stage.
    void DeclareComponentInstanceClass(const CString& className, const CString& baseClass,
                                       const CString& basePackage, CShapeParent* pComponent, float width,
                                       float height);
    // A class known only from the class paths: its file is found (a
    // missing one is reported) and compiled as an imported file. Classes
    // of the player's "flash" packages are never read from files.
    void DeclareClassFromSource(const CString& package, const CString& className) override;
    // Makes the name unique among the instance names given out in this
    // build and records it: blanks are removed, and a name given out
    // before gets "_" and a number (from the count of names given out).
    void MakeUniqueInstanceName(CString& name) override;
    CStringArray m_AS3GivenInstanceNames;

    // --- SWF files kept as bytes (swf/As3EmbeddedSwfs.cpp, swf/EmbeddedSwfs.h)
    // A record for every used imported SWF object whose "embedded" setting
    // is on: the timeline's objects, then depth first the clips of its used
    // objects that are not components; from the main timeline on, the
    // library's exported clips as well (an object met twice has one
    // record). counter numbers the records
    // ("__EmbedSwf" + n, made unique) and goes up by one for each.
    void RegisterEmbeddedSwfsOfTree(CZivMovie* pTimeline, int& counter) override;
    void RegisterEmbeddedSwf(CShapeParent* pObject, int& counter);
    // A version-8 SWF file "ms_" n ".swf" in the export's temporary folder,
    // and a record, for every used object that carries a by-character
    // effect (its engine is ActionScript 1/2): the timeline's objects, then
    // depth first the clips of its used objects that carry no motion script
    // and are not components, and the exported library clips as above. The
    // file shows the object's effect clip at
    // its origin; the record's classes are "ms_" n "_swf" and "ms_" n "_mc".
    // counter is the one RegisterEmbeddedSwfsOfTree goes on with. An object
    // whose file cannot be written (the writer tells why) gets no record
    // and is placed without its effect: WriteMotionScriptSwf answers FALSE.
    void WriteMotionScriptSwfsOfTree(CZivMovie* pTimeline, int& counter) override;
    BOOL WriteMotionScriptSwf(CZivMovie* pTimeline, CShapeParent* pObject, int& counter);
    // Appends a record; the state owns it until ClearSwfFileMovieIds.
    void AddSwfFileMovie(CSwfFileMovieID* pRecord);
    void ClearSwfFileMovieIds() override;
    CObArray m_SwfFileMovieIds;   // owned

    // The lists of the records the state owns.
    enum AS3RecordList {
        as3Namespaces, as3Nssets, as3QNames, as3MethodInfos, as3ClassTraits, as3InstanceTraits, as3ScriptTraits,
        as3ActivationTraits, as3MetaData, as3MovieUsages, as3Packages, as3ClassHierarchy, as3NssetMappings,
        as3SymbolClasses, as3SymbolHolders, as3ClassHierarchy2, as3EmbedBytes, as3NssetPairs, as3RecordListCount
    };
    CObArray m_AS3Records[as3RecordListCount];   // owned
    CMapStringToString m_AS3NameMaps[6];
    CMapStringToOb m_AS3ClassMaps[2];            // index the records above; own nothing
    std::vector<CClassHierarchy*> m_OrderedClassesAS3;   // not owned: the class list owns them
    // The number the next ActionScript 3 script of the build takes
    // ("script" + number); cleared with the build state.
    int m_nAS3ScriptCounter = 0;

private:
    CZivProject& m_Project;
    CString m_strAS3TimelinePackage;
    CAs3BuildState* m_pOuter = nullptr;
};

// The build state under way for the project, else a state of its own for
// the length of this object.
class CAs3BuildStateScope
{
public:
    explicit CAs3BuildStateScope(CZivProject& project);
    // None at all without a project.
    explicit CAs3BuildStateScope(CZivProject* pProject);
    CAs3BuildStateScope(const CAs3BuildStateScope&) = delete;
    CAs3BuildStateScope& operator=(const CAs3BuildStateScope&) = delete;

    CAs3BuildState& State() const { return *m_pState; }
    CAs3BuildState* operator->() const { return m_pState; }

private:
    std::optional<CAs3BuildState> m_Own;
    CAs3BuildState* m_pState = nullptr;
};
