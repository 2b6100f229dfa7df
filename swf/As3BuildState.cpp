// The ActionScript 3 build state: its life and the states under way, the
// project's settings as the generator asks for them, the namespace-set
// mappings, the catalogue look-ups and the class files of the class paths.
#include "script/as3/As3BuildState.h"

#include "model/ZivProject.h"
#include "platform/FileFind.h"
#include "platform/SystemPath.h"
#include "script/ClassPathSearch.h"
#include "script/abc/AbcPools.h"
#include "script/abc/ApiCatalog.h"
#include "script/as3/NssetMapping.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"
#include "swf/EmbeddedSwfs.h"

namespace {

// The innermost state of the process; each state links the one it was made in.
CAs3BuildState* g_pInnermostState = nullptr;

void DeleteObjects(CObArray& list)
{
    for (int i = list.GetSize() - 1; i >= 0; --i)
        delete list[i];
    list.RemoveAll();
}

} // namespace

CAs3BuildState::CAs3BuildState(CZivProject& project)
    : m_Project(project), m_strAS3TimelinePackage(project.m_strAS3DocClassDefault), m_pOuter(g_pInnermostState)
{
    // The declarer of the classes that Embed metadata names is the same for
    // every state: it is installed once.
    static const bool kDeclarerInstalled = (InstallAssetClassDeclarer(), true);
    (void)kDeclarerInstalled;
    // The maps get their tables when the build first fills them.
    for (auto& map : m_AS3NameMaps)
        map.InitHashTable(10, FALSE);
    for (auto& map : m_AS3ClassMaps)
        map.InitHashTable(10, FALSE);
    g_pInnermostState = this;
}

CAs3BuildState::~CAs3BuildState()
{
    ClearAS3BuildState();
    ClearSwfFileMovieIds();
    if (g_pInnermostState == this) {
        g_pInnermostState = m_pOuter;
        return;
    }
    // States end in the order they were made; one ending out of order is
    // unlinked where it stands.
    for (CAs3BuildState* pState = g_pInnermostState; pState; pState = pState->m_pOuter)
        if (pState->m_pOuter == this) {
            pState->m_pOuter = m_pOuter;
            break;
        }
}

CAs3BuildState* CAs3BuildState::Of(const CZivProject* pProject)
{
    if (!pProject)
        return nullptr;
    for (CAs3BuildState* pState = g_pInnermostState; pState; pState = pState->m_pOuter)
        if (&pState->m_Project == pProject)
            return pState;
    return nullptr;
}

CAs3BuildStateScope::CAs3BuildStateScope(CZivProject& project) : CAs3BuildStateScope(&project) {}

CAs3BuildStateScope::CAs3BuildStateScope(CZivProject* pProject) : m_pState(CAs3BuildState::Of(pProject))
{
    if (!m_pState && pProject) {
        m_Own.emplace(*pProject);
        m_pState = &*m_Own;
    }
}

// --- the compiler's way to the state

CAbcDocument* QxAbcDocumentOf(const CZivProject* pProject)
{
    return CAs3BuildState::Of(pProject);
}

// ---------------------------------------------------------------------------
// The project's settings

int CAs3BuildState::GetSwfVersion()
{
    return m_Project.GetSwfVersion();
}

BOOL CAs3BuildState::IsTraceOutputOn() const
{
    return m_Project.m_bTraceOutput;
}

const CString& CAs3BuildState::GetAS3DocumentClass() const
{
    return m_Project.m_strAS3DocClass;
}

BOOL CAs3BuildState::HasBackgroundBitmap() const
{
    return m_Project.HasBackgroundBitmap();
}

void CAs3BuildState::ClearAS3BuildState()
{
    m_ClassPathClasses.RemoveAll();
    for (auto& list : m_AS3Records)
        DeleteObjects(list);
    for (auto& map : m_AS3NameMaps)
        map.RemoveAll();
    // The class maps index records of the lists above; they own nothing.
    for (auto& map : m_AS3ClassMaps)
        map.RemoveAll();
    m_OrderedClassesAS3.clear();
    m_nAS3ScriptCounter = 0;
    m_AS3GivenInstanceNames.RemoveAll();
}

void CAs3BuildState::ClearSwfFileMovieIds()
{
    DeleteObjects(m_SwfFileMovieIds);
}

void CAs3BuildState::AddSwfFileMovie(CSwfFileMovieID* pRecord)
{
    m_SwfFileMovieIds.Add(pRecord);
}

// ---------------------------------------------------------------------------
// The player's API catalogue

BOOL CAs3BuildState::LookupAS3Catalogue(const CString& name, CString& package) const
{
    return m_Project.LookupAS3Catalogue(name, package);
}

BOOL CAs3BuildState::GetBuiltinMemberType(const CString& className, const CString& package, const CString& member,
                                          CString& typeName, CString& typePackage) const
{
    return QxAS3BuiltinMemberType(
        className, package, member,
        [this](const CString& classPackage, const CString& name, CString& basePackage, CString& baseName) {
            return HasAS3BaseClass(classPackage, name, basePackage, baseName);
        },
        typeName, typePackage);
}

// ---------------------------------------------------------------------------
// The class files of the class paths

namespace {

// Whether the name ends in the extension exactly as written (a folder
// search also finds other spellings of it).
bool EndsWithExtension(const CString& name, const char* extension)
{
    const CString ending(extension);
    return name.GetLength() > ending.GetLength() && name.Right(ending.GetLength()) == ending;
}

// Appends the titles of the folder's class files (".as"), in name order.
void AppendClassFiles(const CString& folder, CStringArray& names)
{
    CFileFind finder;
    BOOL bMore = finder.FindFile(folder + "/*.as");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (!finder.IsDirectory() && EndsWithExtension(finder.GetFileName(), ".as"))
            names.Add(finder.GetFileTitle());
    }
}

// The folder without one trailing separator.
CString WithoutTrailingSeparator(const CString& folder)
{
    if (!folder.IsEmpty() && SystemPath::IsSeparator(folder[folder.GetLength() - 1]))
        return folder.Left(folder.GetLength() - 1);
    return folder;
}

} // namespace

void CAs3BuildState::LoadClassPathClasses()
{
    m_ClassPathClasses.RemoveAll();
    const CString projectFolder = WithoutTrailingSeparator(m_Project.m_strProjectFolder);
    // A project that was never saved has no folder of its own, and its
    // classes are not looked for on the shared paths either.
    if (projectFolder.IsEmpty())
        return;
    AppendClassFiles(projectFolder, m_ClassPathClasses);
    CClassPathValues values;
    if (m_Project.GetClassPathValues(values))
        for (const CString& path : values.sharedPaths)
            AppendClassFiles(WithoutTrailingSeparator(path), m_ClassPathClasses);
}

BOOL CAs3BuildState::IsClassInClassPaths(const CString& name) const
{
    for (int i = 0; i < m_ClassPathClasses.GetSize(); ++i)
        if (m_ClassPathClasses[i] == name)
            return TRUE;
    return FALSE;
}

// ---------------------------------------------------------------------------
// The namespace-set mappings

void CAs3BuildState::AddNssetMapping(CNssetMapping* pMapping)
{
    if (pMapping)
        m_AS3Records[as3NssetMappings].Add(pMapping);
}

int CAs3BuildState::GetNssetMappingCount() const
{
    return m_AS3Records[as3NssetMappings].GetSize();
}

CNssetMapping* CAs3BuildState::GetNssetMappingAt(int nssetIndex) const
{
    const CObArray& mappings = m_AS3Records[as3NssetMappings];
    for (int i = mappings.GetSize() - 1; i >= 0; --i)
        if (auto* pMapping = dynamic_cast<CNssetMapping*>(mappings[i]); pMapping && pMapping->m_nNssetIndex == nssetIndex)
            return pMapping;
    return nullptr;
}

namespace {

template <class Match>
CNssetMapping* FindLastMapping(const CObArray& mappings, Match match)
{
    for (int i = mappings.GetSize() - 1; i >= 0; --i)
        if (auto* pMapping = dynamic_cast<CNssetMapping*>(mappings[i]); pMapping && match(*pMapping))
            return pMapping;
    return nullptr;
}

} // namespace

CNssetMapping* CAs3BuildState::FindInstanceNsset(const CString& className, const CString& typeClass,
                                          const CString& typePackage) const
{
    return FindLastMapping(m_AS3Records[as3NssetMappings], [&](const CNssetMapping& m) {
        return m.IsInstance() && m.GetClassName() == className && m.GetTypeClassName() == typeClass &&
               m.GetTypePackage() == typePackage;
    });
}

CNssetMapping* CAs3BuildState::FindArrayNsset(const CString& className, const CString& typeClass,
                                       const CString& typePackage) const
{
    return FindLastMapping(m_AS3Records[as3NssetMappings], [&](const CNssetMapping& m) {
        return m.IsArray() && m.GetClassName() == className && m.GetTypeClassName() == typeClass &&
               m.GetTypePackage() == typePackage;
    });
}

CNssetMapping* CAs3BuildState::FindPackageNsset(const CString& package) const
{
    return FindLastMapping(m_AS3Records[as3NssetMappings],
                           [&](const CNssetMapping& m) { return m.IsPackage() && m.GetTypePackage() == package; });
}

CNssetMapping* CAs3BuildState::FindSymbolNsset() const
{
    return FindLastMapping(m_AS3Records[as3NssetMappings], [](const CNssetMapping& m) { return m.IsSymbol(); });
}

CNssetMapping* CAs3BuildState::FindDocumentNsset() const
{
    return FindLastMapping(m_AS3Records[as3NssetMappings], [](const CNssetMapping& m) { return m.IsDocument(); });
}

void CAs3BuildState::BuildNssetMappings(CAbcConstantPools& pools)
{
    const int count = GetNssetMappingCount();
    for (int index = 1; index <= count; ++index) {
        CNssetMapping* pMapping = GetNssetMappingAt(index);
        if (!pMapping)
            continue;
        if (pMapping->IsInstance())
            for (int i = 0; i < m_AS3Records[as3SymbolHolders].GetSize(); ++i) {
                auto* pTable = dynamic_cast<CSymbolHolder*>(m_AS3Records[as3SymbolHolders][i]);
                if (!pTable || pTable->m_strClassName != pMapping->GetClassName())
                    continue;
                pMapping->SetImportedPackage(pTable->m_bImportsSeveralPackages ? CString()
                                                                                : pTable->m_strImportedPackage);
                break;
            }
        pMapping->Build(this, pools);
    }
}
