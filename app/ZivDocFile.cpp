// The document's project file: opening a project (read into a fresh main
// movie and empty library and sample lists, so that a file that cannot be
// read leaves the document as it was)
// and saving it (written to temporary files and put in place in one step,
// so that a failed save leaves the former file whole).
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/MovieTree.h"

#include "app/ListWindowsSuspension.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "file/DeferredHistoryPurge.h"
#include "file/GzStreamBuf.h"
#include "file/HsBuffer.h"
#include "file/OpenFile.h"
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/MovieTree.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "platform/FileFind.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "platform/Zlib.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The pictures of the timeline's slide shows and the files of its media
// players' entries, looked for once a project is open: each one found or
// located by the author, or marked missing (and then not asked for again).
void LocateComponentMedia(CZivDoc& doc, CZivMovie& movie)
{
    for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = movie.GetShapeParent(i);
        if (auto* pShow = dynamic_cast<CShapeSlideShow*>(pParent)) {
            for (int n = 0; n < pShow->GetSlideCount(); ++n)
                if (CSlidePage* pSlide = pShow->GetSlidePage(n); !pSlide->m_bImageMissing)
                    pSlide->CheckImageFile(&doc);
        } else if (auto* pPlayer = dynamic_cast<CShapeMediaPlayer*>(pParent)) {
            for (int n = 0; n < pPlayer->GetItemCount(); ++n)
                if (CPlayerItem* pItem = pPlayer->GetItem(n); !pItem->m_bFileMissing)
                    pItem->LocateFile(&doc);
        }
    }
}

// Whether the movie holds components or says that it includes them.
bool UsesComponents(const CZivDoc& doc)
{
    if (doc.m_bIncludeVersion6Components || doc.m_bIncludeVersion8Components)
        return true;
    return WalkMovieTree(static_cast<const CZivMovie*>(doc.m_pMainMovie), [](const CZivMovie& movie) {
        for (int i = 0; i < movie.m_ShapeParents.GetSize(); ++i) {
            const CShapeParent* p = movie.m_ShapeParents[i];
            if (p && (p->IsComponentDefinition() || p->IsVersion6Component() || p->IsVersion9Component()))
                return true;
        }
        return false;
    });
}

CString LoadText(UINT id)
{
    CString text;
    AfxLoadString(id, text);
    return text;
}

// The folder of the project's own path with its trailing separator ("" when
// there is none), and the file name after it. The project's path is one the
// user chose on this system, where "\" may be part of a name; only a path
// with a drive, from Windows, is also split at "\".
size_t LastSeparator(const CString& path)
{
    return path.str().find_last_of(SystemPath::HasDrive(path) ? "/\\" : "/");
}

CString FolderOf(const CString& path)
{
    const size_t slash = LastSeparator(path);
    return slash == std::string::npos ? CString() : CString(path.str().substr(0, slash + 1));
}

CString NameOf(const CString& path)
{
    const size_t slash = LastSeparator(path);
    return slash == std::string::npos ? path : CString(path.str().substr(slash + 1));
}

CString TitleOf(const CString& path)
{
    const std::string name = NameOf(path).str();
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? CString(name) : CString(name.substr(0, dot));
}

CString WithoutSlash(const CString& folder)
{
    std::string s = folder.str();
    while (!s.empty() && (s.back() == '/' || s.back() == '\\'))
        s.pop_back();
    return CString(s);
}

// What an open replaces, kept until the new project has been read.
struct DocumentState
{
    CZivProjectSettings settings;
    int movieWidth, movieHeight, frameRate, defaultTweens, swfVersion, fileVersion;
    int v6, v8;
    COLORREF background;
    CString traceImage, docClass, projectFolder;
    CZivMovie* pMainMovie;
    CZivMovieHolder* pMainHolder;
    CZivMovie* pCurrentMovie;
    CZivMovieHolder* pCurrentHolder;
    std::vector<CZivMovieHolder*> holders;
    std::vector<CScene*> scenes;
    int insertOffsets[8];
};

// The entries of a document list, taken out of it in their order.
template <typename Entry, typename List>
std::vector<Entry*> TakeEntries(List& list)
{
    std::vector<Entry*> taken;
    for (int i = 0; i < list.GetSize(); ++i)
        taken.push_back(list[i]);
    list.RemoveAll();
    return taken;
}

template <typename Entry, typename List>
void PutEntries(List& list, const std::vector<Entry*>& entries)
{
    for (Entry* p : entries)
        list.Add(p);
}

// The library gives up its use of each asset, last first; an asset that no
// one uses any more is deleted.
template <typename Asset>
void GiveUpAssets(const std::vector<Asset*>& assets)
{
    for (auto it = assets.rbegin(); it != assets.rend(); ++it) {
        Asset* pAsset = *it;
        if (!pAsset)
            continue;
        pAsset->Release();
        if (pAsset->GetUseCount() < 1)
            delete pAsset;
    }
}

// The same for clip timelines: one that goes is emptied first, as its
// content refers to it.
void GiveUpClips(const std::vector<CZivMovie*>& clips)
{
    for (auto it = clips.rbegin(); it != clips.rend(); ++it)
        CZivMovie::ReleaseClip(*it);
}

// The library owns its binary data outright.
void DeleteObjects(const std::vector<CObject*>& objects)
{
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        delete *it;
}

// The symbol library and the colour samples of the document, set aside while
// a project is read into empty lists. A failed read gives up what it put in
// the lists and puts the former entries back in their order; a successful
// one gives the former entries up. The component clips are not the
// project's: they stay listed throughout.
class ParkedLibrary
{
public:
    explicit ParkedLibrary(CZivDoc& doc) : m_Doc(doc)
    {
        m_AllClips = TakeEntries<CZivMovie>(doc.m_LibMovieClips);
        for (CZivMovie* pMovie : m_AllClips) {
            if (pMovie && pMovie->m_bComponentMovie)
                doc.m_LibMovieClips.Add(pMovie);
            else
                m_Clips.push_back(pMovie);
        }
        m_Sounds = TakeEntries<CSwfSound>(doc.m_LibSounds);
        m_Bitmaps = TakeEntries<CShapeBitmap>(doc.m_LibBitmaps);
        m_Binaries = TakeEntries<CObject>(doc.m_LibBinaries);
        m_Fonts = TakeEntries<CShapeFont>(doc.m_LibFonts);
        m_Solid = TakeEntries<CObject>(doc.m_SolidSamples);
        m_Gradient = TakeEntries<CObject>(doc.m_GradientSamples);
    }
    ParkedLibrary(const ParkedLibrary&) = delete;
    ParkedLibrary& operator=(const ParkedLibrary&) = delete;

    // The read failed: what it listed goes, the former lists come back.
    void PutBack()
    {
        std::vector<CZivMovie*> readClips;
        for (CZivMovie* pMovie : TakeEntries<CZivMovie>(m_Doc.m_LibMovieClips)) {
            if (std::find(m_AllClips.begin(), m_AllClips.end(), pMovie) == m_AllClips.end())
                readClips.push_back(pMovie);
        }
        GiveUpClips(readClips);
        GiveUpAssets(TakeEntries<CSwfSound>(m_Doc.m_LibSounds));
        GiveUpAssets(TakeEntries<CShapeBitmap>(m_Doc.m_LibBitmaps));
        DeleteObjects(TakeEntries<CObject>(m_Doc.m_LibBinaries));
        GiveUpAssets(TakeEntries<CShapeFont>(m_Doc.m_LibFonts));
        m_Doc.DeleteSamples();
        PutEntries(m_Doc.m_LibMovieClips, m_AllClips);
        PutEntries(m_Doc.m_LibSounds, m_Sounds);
        PutEntries(m_Doc.m_LibBitmaps, m_Bitmaps);
        PutEntries(m_Doc.m_LibBinaries, m_Binaries);
        PutEntries(m_Doc.m_LibFonts, m_Fonts);
        PutEntries(m_Doc.m_SolidSamples, m_Solid);
        PutEntries(m_Doc.m_GradientSamples, m_Gradient);
    }

    // The read succeeded: the former library goes. A sample list that the
    // project sized replaces the former samples; one it did not size keeps
    // them, and the samples read join them as if added after them.
    void GiveUp(const CZivFile& file)
    {
        GiveUpClips(m_Clips);
        GiveUpAssets(m_Sounds);
        GiveUpAssets(m_Bitmaps);
        DeleteObjects(m_Binaries);
        GiveUpAssets(m_Fonts);
        KeepOrReplace(m_Doc.m_SolidSamples, m_Solid, file.m_bSolidSamplesSized,
                      [this](CObject* p) { m_Doc.AddSolidSample(p, -1); });
        KeepOrReplace(m_Doc.m_GradientSamples, m_Gradient, file.m_bGradientSamplesSized,
                      [this](CObject* p) { m_Doc.AddGradientSample(p, -1); });
    }

private:
    template <typename Add>
    static void KeepOrReplace(CTypedPtrArray<CObArray, CObject*>& list, const std::vector<CObject*>& former,
                              BOOL bSized, Add add)
    {
        if (bSized) {
            DeleteObjects(former);
            return;
        }
        const std::vector<CObject*> read = TakeEntries<CObject>(list);
        PutEntries(list, former);
        for (CObject* p : read)
            add(p);
    }

    CZivDoc& m_Doc;
    std::vector<CZivMovie*> m_AllClips;   // the former list, components included
    std::vector<CZivMovie*> m_Clips;      // the project's own clips of it
    std::vector<CSwfSound*> m_Sounds;
    std::vector<CShapeBitmap*> m_Bitmaps;
    std::vector<CObject*> m_Binaries;
    std::vector<CShapeFont*> m_Fonts;
    std::vector<CObject*> m_Solid;
    std::vector<CObject*> m_Gradient;
};

void DropMainHolder(CZivMovieHolder* pHolder)
{
    if (!pHolder)
        return;
    pHolder->Release();
    if (!pHolder->IsActive())
        delete pHolder;
}

// Reads the components project at path into the document's library: its
// clips are the component clips. 1 when read.
int ReadComponentsProject(CZivDoc& doc, const CString& path)
{
    // The file is read by the project reader into a timeline of its own, so
    // that nothing of the components project's main timeline reaches the
    // movie being edited; its library clips are appended to the library.
    // The reader puts back what it changed of the document when it fails.
    const int before = doc.m_LibMovieClips.GetSize();
    const int version = doc.m_FileVersion;
    int offsets[8];
    for (int i = 0; i < 8; ++i)
        offsets[i] = doc.m_InsertOffsets[i];

    auto* pScratch = new CZivMovie;
    pScratch->SetDocument(&doc);
    auto* pHolder = new CZivMovieHolder(pScratch);
    pHolder->AddRef();
    int ok = 0;
    {
        CCurrentMovieSaver saver(&doc);
        saver.SetMovie(pHolder);
        ok = pScratch->ClearForInsert(path, TRUE, FALSE, TRUE, FALSE, FALSE);
        saver.Restore();
    }
    DropMainHolder(pHolder);
    doc.m_FileVersion = version;
    for (int i = 0; i < 8; ++i)
        doc.m_InsertOffsets[i] = offsets[i];
    if (!ok)
        return 0;

    // Every clip of the file is a component clip; the known ones also learn
    // which component they are from their linkage name.
    static const struct { const char* name; int kind; } kKinds[] = {
        {"ZC8_Button", 16001},   {"ZC8_ComboBox", 16002}, {"ZC8_ContentPane", 16003},
        {"ZC8_Object", 16004},   {"ZC8_Slider", 16005},   {"ZC8_Switch", 16006},
        {"ZC8_SlideShow", 16007}, {"ZC8_MediaPlayer", 16009},
    };
    for (int i = before; i < doc.m_LibMovieClips.GetSize(); ++i) {
        CZivMovie* pClip = doc.m_LibMovieClips[i];
        if (!pClip)
            continue;
        pClip->m_bComponentMovie = 1;
        for (const auto& k : kKinds) {
            if (pClip->m_LinkageName == k.name) {
                pClip->m_nComponentKind = k.kind;
                break;
            }
        }
    }
    return 1;
}

// The bytes of a finished file appended to a stream; false when either side
// fails.
bool CopyInto(const CString& from, std::ostream& to)
{
    SafeFile::CInputFile input;
    if (!input.Open(from))
        return false;
    std::istream& in = input.Stream();
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof(buffer));
        const std::streamsize n = in.gcount();
        if (n > 0 && !to.write(buffer, n))
            return false;
    }
    return !in.bad() && to.good();
}

} // namespace

int CZivDoc::KeepCopiedForNextProject()
{
    // The file's path is worked out only when something was copied.
    CZivMovie* pEdited = GetCurrentMovie();
    if (!pEdited || (pEdited->GetFrameBufferCount() == 0 && pEdited->GetWorkShapeCount() == 0))
        return 0;
    return pEdited->WriteClipboardToFile(GetTempBufferPath(), 1);
}

BOOL CZivDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    m_Opening = 1;
    // The open tells what it has to through the run's report.
    CRunReport report;
    CRunScope scope(report);
    const int result = OpenProject(lpszPathName);
    m_Opening = 0;
    if (result)
        UpdateAS3CatalogueForVersion();
    return result;
}

BOOL CZivDoc::s_bComponentsNoticeShown = 0;

int CZivDoc::OpenComponentsProject()
{
    // The program's own file, named as installed (the program does not move
    // while it runs): one status call tells whether there is a file to read,
    // and no folder is searched for a name that differs in case when it is
    // missing.
    static const CString path = SystemPath::ProgramFolder() + "/components/zc8.ziv";
    if (!SystemPath::TargetIsFile(path))
        return 0;
    return ReadComponentsProject(*this, path);
}

int CZivDoc::OpenComponentsProject(const CString& path)
{
    if (!SafeFile::Exists(path))
        return 0;
    return ReadComponentsProject(*this, path);
}

int CZivDoc::OpenProject(LPCTSTR path)
{
    // The project's folder becomes the working folder below: the path is
    // taken whole before that.
    const CString target = path && *path ? SystemPath::FullPathName(path) : CString();
    // The files the project names that are missing as named are looked for
    // under another case through folders read once.
    const SystemPath::CaseLookupScope caseLookup;
    m_MovedFilesFolder.Empty();
    m_LookInMovedFolder = 1;
    m_ScriptName = TitleOf(target) + "_ziv";
    m_ScriptName.Replace(" ", "");
    if (!ZivHasExtension(target, "ziv")) {
        QxRunReport().Tell(LoadText(2028), MB_OK, ReportSeverity::kError, target);
        return 0;
    }
    if (QxMainWindow().bPlaying)
        return 0;
    // Before the program's first document, the open makes the document.
    const BOOL bStartup = m_bFirstDocument;
    // The list windows let go of the objects of the project that goes, and
    // show the project that stands when the open ends, read or not.
    const QxListWindowsSuspension listWindows(bStartup ? nullptr : CommandFrame());
    // Files the project names relative to its folder are found from there.
    if (!SystemPath::SetCurrentDirectory(WithoutSlash(FolderOf(target))))
        QxRunReport().Tell("couldn't set current working directory", MB_OK, ReportSeverity::kWarning, target);

    // What the author cut or copied survives the open: the object clipboard
    // (or the copied frames) of the movie being edited goes through the
    // temporary project file and comes back into the project read.
    int nCopiedKind = 0;
    int nExportVersionBefore = 0;
    if (!bStartup) {
        m_AuditTrail.AddUserAction("Open Document");
        nCopiedKind = KeepCopiedForNextProject();
        nExportVersionBefore = m_nSwfVersion;
    }

    // Everything the open replaces is kept aside until the file has been read.
    DocumentState old{*static_cast<CZivProjectSettings*>(this),
                      m_nMovieWidth, m_nMovieHeight, m_nFrameRate, m_nDefaultTweens, m_nSwfVersion, m_FileVersion,
                      m_bIncludeVersion6Components, m_bIncludeVersion8Components, m_crBackground,
                      m_strBackgroundImageFile, m_strAS3DocClass, m_strProjectFolder,
                      m_pMainMovie, m_pMainMovieHolder, ZvDocCurrentMovie, m_pCurrentMovieHolder, {}, {}, {}};
    for (int i = 0; i < 8; ++i)
        old.insertOffsets[i] = m_InsertOffsets[i];
    for (int i = 0; i < m_MovieHolders.GetSize(); ++i)
        old.holders.push_back(m_MovieHolders[i]);
    for (int i = 0; i < m_Scenes.GetSize(); ++i)
        old.scenes.push_back(m_Scenes[i]);
    m_Scenes.RemoveAll();
    m_MovieHolders.RemoveAll();
    ParkedLibrary library(*this);

    m_bLoading = 1;
    m_bRedrawAfterOpen = 1; // no media reload while reading
    m_bOldBonesFlag = 0;
    m_strAS3DocClass.Empty();
    m_strVersionReason.Empty();
    m_nCachedFrameA = m_nCachedFrameB = -1;
    m_NumberedMovies.clear();

    // A failed allocation anywhere in the read (a count in the file that
    // asks for more than there is, a project larger than the memory) ends
    // the open as a failed read does: the former project comes back.
    CZivMovieHolder* pHolder = nullptr;
    std::optional<COpenFile> file;
    int ok = 0;
    bool bOutOfMemory = false;
    // Missing components do not stop a project from opening; the user hears
    // of them once while the program runs, when a project that uses them
    // has been read.
    const int componentsBefore = m_bComponentsLoaded;
    bool bComponentsMissing = false;
    try {
        auto pNewMovie = std::make_unique<CZivMovie>();
        CZivMovie* pMovie = pNewMovie.get();
        pMovie->m_bMainMovie = 1;
        pMovie->SetDocument(this);
        pMovie->m_nMovieNumber = ++m_nNextMovieId;
        pHolder = new CZivMovieHolder(pNewMovie.release());
        pHolder->m_bRoot = 1;
        pHolder->AddRef();
        m_pMainMovie = pMovie;
        m_pMainMovieHolder = pHolder;
        CCurrentMovieSaver(this).SetMovie(pHolder);

        for (int& base : m_InsertOffsets)
            base = 0;
        m_bReading = 1;
        m_nSwfVersion = -2;
        if (!m_bComponentsLoaded) {
            if (OpenComponentsProject())
                m_bComponentsLoaded = 1;
            else
                bComponentsMissing = true;
        }

        file.emplace(this, target);
        ok = file->Open();
    } catch (const std::bad_alloc&) {
        bOutOfMemory = true;
        ok = 0;
    }
    m_bLoading = 0;
    m_bReading = 0;
    m_bRedrawAfterOpen = 0; // the next paint loads the media

    if (!ok) {
        // Where the records were being read, the line and the class say
        // where the read stopped; a file that could not be opened, expanded
        // or recognised has had its message already.
        if (bOutOfMemory) {
            QxRunReport().Tell("Out of memory while reading the file\r\n" + target, MB_OK, ReportSeverity::kError,
                               target);
        } else if (file && file->FailedWhileParsing()) {
            CString text;
            text.Format("A problem was encountered in parsing the .ziv file, near line %d, while loading class %s\r\n%s",
                        m_FileLineNumber, static_cast<LPCTSTR>(m_LoadingClass), static_cast<LPCTSTR>(target));
            QxRunReport().Tell(text, MB_OK, ReportSeverity::kError, target);
        }
        // The half-read project goes; the document is as it was.
        for (int i = 0; i < m_Scenes.GetSize(); ++i)
            delete m_Scenes[i];
        m_Scenes.RemoveAll();
        m_MovieHolders.RemoveAll();
        DropMainHolder(pHolder);
        library.PutBack();
        // Component clips read for this open went with the rest.
        m_bComponentsLoaded = componentsBefore;
        static_cast<CZivProjectSettings&>(*this) = old.settings;
        m_nMovieWidth = old.movieWidth;
        m_nMovieHeight = old.movieHeight;
        m_nFrameRate = old.frameRate;
        m_nDefaultTweens = old.defaultTweens;
        m_nSwfVersion = old.swfVersion;
        m_FileVersion = old.fileVersion;
        m_bIncludeVersion6Components = old.v6;
        m_bIncludeVersion8Components = old.v8;
        m_crBackground = old.background;
        m_strBackgroundImageFile = old.traceImage;
        m_strAS3DocClass = old.docClass;
        m_strProjectFolder = old.projectFolder;
        m_pMainMovie = old.pMainMovie;
        m_pMainMovieHolder = old.pMainHolder;
        ZvDocCurrentMovie = old.pCurrentMovie;
        m_pCurrentMovieHolder = old.pCurrentHolder;
        for (CZivMovieHolder* p : old.holders)
            m_MovieHolders.Add(p);
        for (CScene* p : old.scenes)
            m_Scenes.Add(p);
        for (int i = 0; i < 8; ++i)
            m_InsertOffsets[i] = old.insertOffsets[i];
        return 0;
    }

    // The former project goes.
    for (CScene* p : old.scenes) {
        if (p)
            delete p;
    }
    if (old.pMainMovie && old.pMainHolder)
        DropMainHolder(old.pMainHolder);
    else
        delete old.pMainMovie;
    library.GiveUp(*file);
    ClearCopiedScenes();
    if (bComponentsMissing && !s_bComponentsNoticeShown && UsesComponents(*this)) {
        s_bComponentsNoticeShown = 1;
        QxRunReport().Tell("Can't load AS1 component library", MB_OK, ReportSeverity::kWarning, target);
    }

    m_strProjectFolder = FolderOf(target);
    m_ProjectFolderNoSlash = WithoutSlash(m_strProjectFolder);
    CCurrentMovieSaver(this).SetMovie(m_pMainMovieHolder);
    if (GetSceneCount() == 0) {
        CString name;
        if (QxApp().nSkillLevel == QX_SKILL_HTML5_JQUERY) {
            name = "Page1";
        } else {
            name = LoadText(3187) + " 1";
        }
        auto* pScene = new CScene(name);
        pScene->SetFrameCount(m_pMainMovie->GetKeyFrameCount() > 0 ? m_pMainMovie->GetKeyFrameCount() : 1);
        AddScene(pScene);
    }
    if (m_pMainMovie->GetKeyFrameCount() == 0)
        AppendNewKeyFrame();
    m_bProjectJustOpened = 1;
    if (!bStartup) {
        ResetCanvasForNewProject();
        InitDocument();
    }
    // Shapes of projects before version 18 get their upgrade; the objects
    // that nothing references go.
    m_nFileVersionRead = m_FileVersion;
    m_pMainMovie->UpgradeOldFrameShapes();
    m_nFileVersionRead = m_nProjectFileVersion;
    if (!bStartup)
        DeleteUnreferencedInTree(m_pMainMovie);
    m_OpenedFileVersion = m_FileVersion;
    m_FileVersion = m_nProjectFileVersion;
    NumberParentsInTree(m_pMainMovie);
    if (GetCurrentMovie()->HasDuplicateUniqueNames())
        QxRunReport().Tell(LoadText(2030), MB_OK, ReportSeverity::kWarning, target);
    // The clipboard comes back unless the project changes between the
    // script generations (below version 9 and from 9 on).
    if (nCopiedKind != 0 && nExportVersionBefore != 0 && (nExportVersionBefore < 9) == (m_nSwfVersion < 9))
        GetCurrentMovie()->PasteFromTempBuffer(GetTempBufferPath(), nCopiedKind, 0, 0);
    // Every text of the movie and of the clips inside it gets the glyphs of
    // its characters in its font.
    WalkMovieTree(m_pMainMovie, [](CZivMovie& movie) { movie.RebuildTextGlyphs(); });
    // After the bitmaps and sounds the reader looked for, the slides' and
    // playlists' files, in the movie and in the library's clips.
    const auto locate = [this](CZivMovie& movie) { LocateComponentMedia(*this, movie); };
    WalkMovieTree(m_pMainMovie, locate);
    for (int i = 0; i < m_LibMovieClips.GetSize(); ++i)
        WalkMovieTree(m_LibMovieClips[i], locate);
    if (!bStartup && m_OpenedFileVersion == 79)
        RepairVersion79(m_pMainMovie);
    GetCurrentMovie()->RelabelKeyFrames();
    m_bHasPreloader = m_pPreloader ? 1 : 0;
    // A clipboard carried into the project pastes without asking for
    // complete copies of its clips.
    if (CMainFrame* pCarrier = CommandFrame())
        pCarrier->m_bSkipCompleteCopyQuestion = 1;
    m_bFirstDocument = 0;
    m_bInitialising = 0;
    QxMainWindow().nCurrentKeyFrame = 0;
    SetPathName(target);
    CDocument::SetModifiedFlag(FALSE);
    if (!bStartup)
        ShowNewProject();
    if (m_bOldBonesFlag)
        QxRunReport().Tell(LoadText(3742), MB_OK, ReportSeverity::kNote, target);
    return 1;
}

BOOL CZivDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    // The save tells what it has to through the run's report.
    CRunReport report;
    CRunScope scope(report);
    const int saved = OnSave(lpszPathName, 0);
    // A saved project may now be autosaved, when the preference asks for it.
    if (saved && m_pMainFrame)
        m_pMainFrame->ArmAutoSave();
    return saved;
}

void CZivDoc::AutoSave()
{
    if (m_strProjectFolder.IsEmpty() || GetPathName().IsEmpty())
        return;
    // The copy leaves the project as it was: its name, its script name and
    // its modified mark.
    const CString path = FolderOf(GetPathName()) + "AutoSave_" + NameOf(GetPathName());
    const BOOL bModified = IsModified();
    const CString scriptName = m_ScriptName;
    {
        CRunReport report;
        CRunScope scope(report);
        OnSave(path, 1);
    }
    m_ScriptName = scriptName;
    CDocument::SetModifiedFlag(bModified);
}

int CZivDoc::OnSave(LPCTSTR path, BOOL bAutoSave)
{
    const CString target = path ? path : "";
    if (QxMainWindow().bPlaying)
        return 0;
    if (bAutoSave && !IsModified())
        return 1;
    if (!ZivHasExtension(target, "ziv")) {
        QxRunReport().Tell(LoadText(2951), MB_OK, ReportSeverity::kError, target);
        return 0;
    }
    // A file its owner made read-only is not replaced. The one look at the
    // target also says whether the save makes it, and the file written
    // beside it takes what the look found.
    const SystemPath::TargetStatus former = SystemPath::LookAtTarget(target);
    if (former.bReadOnly) {
        QxRunReport().Tell("Cannot save: \"" + NameOf(target) + "\" is read-only.", MB_OK, ReportSeverity::kError,
                           target);
        return 0;
    }
    m_ScriptName = TitleOf(target) + "_ziv";
    for (const char* gone : {" ", "~", ".", "-"})
        m_ScriptName.Replace(gone, "");
    m_ShapeLost = 0;

    // Each step reached is in the file before the save goes on, so that a
    // save that crashes leaves the last one.
    UserFolders::CDataFileLog log;
    if (!log.Open("debugsave.txt")) {
        QxRunReport().Tell(LoadText(2007), MB_OK, ReportSeverity::kError, target);
        return 0;
    }
    auto note = [&log](const char* text) { log.Note(text); };

    note("before save from main movie  ");
    CCurrentMovieSaver saver(this);
    saver.SetMovie(m_pMainMovieHolder);
    m_AuditTrail.AddUserAction("Save Document");
    // Every text gets the glyphs of its characters in its font, as an open
    // gives them, before the fonts are merged and swept: a new text field's
    // font has none until then, and the project must read back as written.
    WalkMovieTree(m_pMainMovie, [](CZivMovie& movie) { movie.RebuildTextGlyphs(); });
    MergeDuplicatesInMovieTree(m_pMainMovie);
    note("after global cleanups  ");

    const CString folder = FolderOf(target);
    AdjustPaths(m_pMainMovie, folder);
    note("after AdjustPaths  ");
    m_ProjectFolderNoSlash = WithoutSlash(folder);
    if (m_strProjectFolder != folder)
        m_strProjectFolder = folder;

    // The backup keeps the former file of this project, under its own name.
    m_TargetWasNew = 0;
    m_BackupPath = folder + "~backup_" + NameOf(target);
    note("before create backup file  ");
    if (!former.bExists)
        m_TargetWasNew = 1;
    else if (!bAutoSave)
        SafeFile::Copy(target, m_BackupPath);

    // The plain text is written beside the target, under a name of its own
    // that takes the target's only once the file is complete. A compressed
    // save writes the gzip stream (at level 9) in the same pass to a
    // temporary file of this run, copied over the target once complete.
    // The file beside the target is made first in both cases: writing the
    // project ends the undo history, so a target that cannot be written
    // stops the save before anything of the author's is given up.
    const CString tempFolder = m_bSaveCompressed ? GetTempFileFolder() : CString();
    const CString gzPath = tempFolder + "/~tempgz.ziv";
    SafeFile::CAtomicFile plain;
    CGzFile gz;
    std::unique_ptr<CGzStreamBuf> gzBuffer;
    std::unique_ptr<std::ostream> gzStream;
    if (!plain.Open(target, former)) {
        QxRunReport().Tell(LoadText(2007) + " " + target, MB_OK, ReportSeverity::kError, target);
        saver.Restore();
        return 0;
    }
    if (m_bSaveCompressed && tempFolder.IsEmpty()) {
        QxRunReport().Tell(LoadText(2007) + " " + gzPath, MB_OK, ReportSeverity::kError, target);
        saver.Restore();
        return 0;
    }
    if (m_bSaveCompressed) {
        CHsBuffer check(kZivGzBufferSize);
        if (!check.IsValid()) {
            QxRunReport().Tell("Out of memory", MB_OK, ReportSeverity::kError, target);
            saver.Restore();
            return 0;
        }
        if (!gz.Open(gzPath, "wb9")) {
            QxRunReport().Tell("Unable to open zlib file in CZivDoc::OnSave", MB_OK, ReportSeverity::kError, target);
            saver.Restore();
            return 0;
        }
        gz.SetWriteThreads(ZivSaveThreads());
        gzBuffer = std::make_unique<CGzStreamBuf>(gz, kZivGzBufferSize);
        gzStream = std::make_unique<std::ostream>(gzBuffer.get());
    }
    m_SavedPath = target;

    // The scenes cover the main movie's key frames.
    int frames = 0;
    for (int i = 0; i < GetSceneCount(); ++i)
        frames += GetScene(i) ? GetScene(i)->GetFrameCount() : 0;
    const int excess = frames - m_pMainMovie->GetKeyFrameCount();
    note("before adjust scenes  ");
    if (excess != 0 && GetSceneCount() > 0) {
        CScene* pLast = GetScene(GetSceneCount() - 1);
        if (pLast && pLast->GetFrameCount() - excess > 0)
            pLast->SetFrameCount(pLast->GetFrameCount() - excess);
    }

    // The edit history ends only once the file is in place: a save that
    // fails keeps it.
    CDeferredHistoryPurge history;
    ZivOutStream out(gzStream ? *gzStream : plain.Stream(), *this);
    auto abort = [&]() {
        plain.Abandon();
        gzStream.reset();
        gzBuffer.reset();
        gz.Close();
        SafeFile::Remove(gzPath);
        QxRunReport().Tell(LoadText(2026), MB_OK, ReportSeverity::kError, target);
        saver.Restore();
        return 0;
    };
    ZivWriteHeader(out, this, TRUE);
    note("before saving preloader  ");
    ZivWriteDocumentObjects(out, this);
    ZivWriteSettings(out, this, TRUE);
    ZivWriteSamples(out, this, note);
    note("before saving scenes  ");
    for (int i = 0; i < GetSceneCount(); ++i) {
        CScene* pScene = GetScene(i);
        if (pScene && !pScene->Save(out, this))
            return abort();
    }
    m_nMovieSaveCounter = 0;
    ZivClearMovieSaveNumbers(this);
    note("before saving libmovieclips  ");
    if (!ZivWriteLibrary(out, this))
        return abort();
    note("before saving movie clips  ");
    if (!m_pMainMovie->SaveContent(out, m_pMainMovieHolder))
        return abort();
    out.Line("$end$");
    note("before compressing file  ");
    if (gzStream) {
        gzStream->flush();
        const bool written = gzStream->good();
        gzStream.reset();
        gzBuffer.reset();
        if (gz.Close() != ZLIB_OK || !written) {
            QxRunReport().Tell("Unable to compress data using gzwrite\r\n" + target, MB_OK, ReportSeverity::kError,
                               target);
            SafeFile::Remove(gzPath);
            saver.Restore();
            return 0;
        }
        note("before copying compressed file to final file  ");
        // The former file is replaced only by a complete new one.
        const bool copied = CopyInto(gzPath, plain.Stream()) && plain.Commit();
        SafeFile::Remove(gzPath);
        if (!copied) {
            plain.Abandon();
            QxRunReport().Tell(LoadText(2007) + " " + target, MB_OK, ReportSeverity::kError, target);
            saver.Restore();
            return 0;
        }
    } else if (!plain.Commit()) {
        QxRunReport().Tell(LoadText(2007) + " " + target, MB_OK, ReportSeverity::kError, target);
        saver.Restore();
        return 0;
    }
    history.Commit();
    note("before SaveMovie restore  ");
    saver.Restore();

    if (!bAutoSave) {
        // The file is safely written: only now is the document unmodified.
        CDocument::SetModifiedFlag(FALSE);
        if (NameOf(target).Find("AutoSave_") != 0) {
            CFileFind finder;
            BOOL more = finder.FindFile(folder + "AutoSave_*.ziv");
            while (more) {
                more = finder.FindNextFile();
                // The search ignores case; only the program's own autosaves go.
                const CString name = finder.GetFileName();
                if (!finder.IsDirectory() && name.Find("AutoSave_") == 0 && name.Right(4) == ".ziv")
                    SafeFile::Remove(finder.GetFilePath());
            }
        }
    }
    if (m_ShapeLost)
        QxRunReport().Tell(LoadText(2942), MB_OK, ReportSeverity::kWarning, target);
    note("before final return  ");
    return 1;
}
