// The installed ActionScript 3 motion scripts, and the catalogues
// of the components read from the program's folder: the media player
// styles, the ActionScript 3 skins and the preloader classes.
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/AS3ComponentSkin.h"
#include "components/MediaPlayerStyle.h"
#include "effects/described/CodeTemplates.h"
#include "platform/FileFind.h"
#include "platform/SystemPath.h"

#include <cstdlib>

namespace {

// Whether the name ends in the extension exactly as written (a folder
// search also finds other spellings of it).
bool EndsWithExtension(const CString& name, const char* extension)
{
    const CString ending(extension);
    return name.GetLength() > ending.GetLength() && name.Right(ending.GetLength()) == ending;
}

} // namespace

void CZivDoc::LoadAS3MotionScripts()
{
    if (m_bAS3MotionScriptsLoaded)
        return;
    m_bAS3MotionScriptsLoaded = TRUE;
    CFileFind finder;
    BOOL bMore = finder.FindFile(CMotionScriptAS3Parameters::Folder() + "/*.xml");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory() || !EndsWithExtension(finder.GetFileName(), ".xml"))
            continue;
        auto* pScript = new CMotionScriptAS3Parameters(finder.GetFileTitle());
        // A file without the header (or one that cannot be read, which is
        // reported) still gives an entry, with empty values.
        CString id, version, equivalent;
        CMotionScriptAS3Parameters::ReadDescriptionHeader(finder.GetFilePath(), id, version, equivalent);
        pScript->SetId(id);
        pScript->SetMinPlayerVersion(std::atoi(version));
        pScript->SetAS1Equivalent(equivalent);
        m_AS3MotionScripts.Add(pScript);
    }
}

void CZivDoc::ClearAS3MotionScripts()
{
    for (int i = m_AS3MotionScripts.GetSize() - 1; i >= 0; --i)
        delete m_AS3MotionScripts[i];
    m_AS3MotionScripts.RemoveAll();
    m_bAS3MotionScriptsLoaded = FALSE;
}

CMotionScriptAS3Parameters* CZivDoc::GetAS3MotionScript(int i) const
{
    if (i < 0 || i >= m_AS3MotionScripts.GetSize())
        return nullptr;
    return dynamic_cast<CMotionScriptAS3Parameters*>(m_AS3MotionScripts[i]);
}

// ---------------------------------------------------------------------------
// The media player styles, the skins and the preloader classes

namespace {

// Empties the list and, with an application, fills it with one entry per
// folder under the folder given: made by make(name), then read from its
// folder.
template <class List, class Make>
void LoadCatalogue(List& list, const CZivApp* pApp, const CString& folderInProgram, Make make)
{
    list.DeleteAll();
    if (!pApp)
        return;
    QxForEachCatalogueFolder(pApp->m_strProgramFolder + folderInProgram,
                             [&](const CString& name, const CString& path) {
                                 auto* pEntry = make(name, pApp->m_strProgramFolder + folderInProgram);
                                 list.Add(pEntry);
                                 pEntry->ReadFolder(path);
                             });
}

} // namespace

void CZivDoc::LoadMediaPlayerStyles(CZivApp* pApp)
{
    LoadCatalogue(m_MediaPlayerStyles, pApp, "/Bin/media player",
                  [](const CString& name, const CString&) { return new CMediaPlayerStyle(name); });
}

void CZivDoc::LoadAS3ComponentSkins(CZivApp* pApp)
{
    LoadCatalogue(m_AS3ComponentSkins, pApp, "/Bin/AS3/Skins/",
                  [](const CString& name, const CString& folder) { return new CAS3ComponentSkin(name, folder); });
}

void CZivDoc::LoadAS3PreloaderClasses(CZivApp* pApp)
{
    m_AS3PreloaderClasses.RemoveAll();
    if (!pApp)
        return;
    CFileFind finder;
    BOOL bMore = finder.FindFile(pApp->m_strProgramFolder + "/Bin/AS3/Classes/qx/preloaders/*.as");
    while (bMore) {
        bMore = finder.FindNextFile();
        // The extension as written: the class is loaded from "<title>.as".
        if (!finder.IsDirectory() && finder.GetFileName().Right(3) == ".as")
            m_AS3PreloaderClasses.Add(finder.GetFileTitle());
    }
}
