// CZivProject: the open project as the movie model, the project file and the
// exports see it, without the window around it: the main movie and its
// holder, the movie being edited (the main movie or the movie of a clip
// opened for editing), the scenes of the main movie, the library's lists, the
// stage and the export and web-page settings. CZivProjectFile (below) adds
// the record context of its streams, which the project file's records are
// read and written through; the document is one and hands it out. A test or
// a tool can make either of its own.
//
// QxGetProject() is the project that the model works on: the document sets
// it to itself, a test to the project it builds; null while there is none.
#pragma once

#include "components/AS3ComponentSkin.h"
#include "components/MediaPlayerStyle.h"
#include "effects/EasingEqn.h"
#include "file/ZivProjectSettings.h"
#include "file/ZivTagStream.h"
#include "model/FillPreview.h"
#include "model/ZivMovie.h"
#include "platform/Collections.h"
#include "platform/Dib.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CGlyphHolder;
class CKeyFrame;
class CScene;
class CShapeBitmap;
class CShapeFont;
class CShapeParent;
class CSwfSound;
class CZivProjectFile;
class CZivMovie;
class CZivMovieHolder;
class ZivRecordContext;
class ShapeByFrame;

class CZivProject : public CZivProjectSettings
{
public:
    CZivProject() = default;
    virtual ~CZivProject() = default;
    CZivProject(const CZivProject&) = delete;
    CZivProject& operator=(const CZivProject&) = delete;

    // --- movies
    CZivMovie* GetMainMovie() const { return m_pMainMovie; }
    CZivMovieHolder* GetMainMovieHolder() const { return m_pMainMovieHolder; }
    CZivMovie* GetCurrentMovie() const { return ZvDocCurrentMovie; }
    CZivMovieHolder* GetCurrentMovieHolder() const { return m_pCurrentMovieHolder; }
    // Makes a clip's movie: numbered from the project's movie counter.
    int NextMovieNumber() { return ++m_nNextMovieId; }
    // A button's state movie is being edited.
    BOOL IsButtonMovie() const;

    // --- scenes and frame arithmetic
    int GetSceneCount() const { return m_Scenes.GetSize(); }
    // The scene at the index, or null outside the list.
    CScene* GetScene(int index) const;
    int AddScene(CScene* pScene);
    void InsertScene(int index, CScene* pScene);
    int GetSceneIndex(const CScene* pScene) const;
    void DeleteAllScenes();
    // Scenes count only while the main movie itself is edited, outside the
    // bones mode.
    BOOL UsesScenes() const;
    int GetSceneFirstFrame(int n) const;
    int GetSceneEndFrame(int n) const;
    int GetCurrentSceneFirstFrame() const;
    int GetCurrentSceneEndFrame();
    int GetFrameInScene() const;
    int GetSceneOfFrame(int f) const;
    void SetCurrentSceneFrameCount(int count);
    BOOL IsSceneStart(int f) const;
    BOOL IsSceneEnd(int f) const;
    int GetCurrentScene() const { return m_nCurrentScene; }
    void SetCurrentScene(int index);

    // --- the library's lists
    int GetLibMovieClipCount() const { return m_LibMovieClips.GetSize(); }
    int GetLibSoundCount() const { return m_LibSounds.GetSize(); }
    int GetLibBitmapCount() const { return m_LibBitmaps.GetSize(); }
    int GetLibBinaryCount() const { return m_LibBinaries.GetSize(); }
    int GetLibFontCount() const { return m_LibFonts.GetSize(); }
    CTypedPtrArray<CObArray, CZivMovie*> m_LibMovieClips;
    CTypedPtrArray<CObArray, CSwfSound*> m_LibSounds;
    CTypedPtrArray<CObArray, CShapeBitmap*> m_LibBitmaps;
    CObArray m_LibBinaries;
    CTypedPtrArray<CObArray, CShapeFont*> m_LibFonts;

    // --- members
    CZivMovie* m_pMainMovie = nullptr;
    CZivMovie* ZvDocCurrentMovie = nullptr;
    CZivMovieHolder* m_pMainMovieHolder = nullptr;
    CZivMovieHolder* m_pCurrentMovieHolder = nullptr;
    CTypedPtrArray<CObArray, CScene*> m_Scenes;
    int m_nCurrentScene = 0;
    int m_nNextMovieId = 0;
    int m_nMovieWidth = 900;
    int m_nMovieHeight = 600;
    int m_nFrameRate = 20;
    int m_nDefaultTweens = 10;
    COLORREF m_crBackground = RGB(255, 255, 255);
    COLORREF m_crCanvas = RGB(120, 120, 120);
    CString m_strProjectFolder;

    // --- the edited timeline and the canvas
    // A new number for an edit or an object of the edited movie (0 without one).
    int NewObjectNumber();
    // Whole-movie history: every key frame of the edited movie.
    void ClearGlobalFlags();
    void TrimHistory(int keep);
    int m_nGlobalUndos = 2;              // versions kept of edits of the whole movie
    int m_nLocalUndos = 3;               // versions kept of edits of one key frame
    BOOL m_bSuspendFramePaint = 0;       // the canvas keeps its last picture
    BOOL m_bInitialising = 1;            // until the first new document or open completes
    int m_nPlayOffsetX = 0;              // added to x by the play drawing and the captures
    // Single stepping: the key frame reached and the tween frame in it.
    int m_nStepKeyFrame = 0;
    int m_nStepFrame = 0;
    int m_nParkedFrame = 0;              // the parked key frame shown while a bones pose is made
    COLORREF m_crGrid = RGB(200, 200, 200);   // the canvas grid's colour
    int m_nGridTransparency = 0;               // and its transparency
    // The two key frames whose pictures are cached; -1 for none.
    int m_nCachedFrameA = -1;
    int m_nCachedFrameB = -1;
    void ResetCachedFrames() { m_nCachedFrameA = -1; m_nCachedFrameB = -1; }

    // --- shapes, symbols and drawing settings
    // The body colours the colour-change command found (AddToColourTable)
    // and what it turns them into; the command clears it first.
    QxColourTable m_ColourTable;
    // The read-slot reservations: where the records being read start in the
    // movie's lists (the counts already there when a file is inserted).
    int m_InsertOffsets[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    // --- movies, assets and the library
    // The library's entries by index; null outside the lists.
    CZivMovie* GetLibMovieClip(int index) const;
    CSwfSound* GetLibSound(int index) const;
    CShapeBitmap* GetLibBitmap(int index) const;
    CShapeFont* GetLibFont(int index) const;
    // Adds to count the used definitions of a kind in the movie and, below
    // it, in the movie of every clip it holds (each movie counted once).
    void CountUsedParentsInTree(const CZivMovie* pMovie, CZivMovie::InstanceKind kind, int& count) const;
    // Once the ActionScript 1/2 export has written a sound or a bitmap of
    // the file under the id, every sound or bitmap of that file in the main
    // movie, the library's clips and the clips below them that has no id
    // yet takes it: the file is written once and all its users refer to it.
    void ShareSoundExportId(const CString& fileName, int exportId);
    void ShareBitmapExportId(const CString& fileName, int exportId);
    // Paths of the project's files. A path relative to the project folder
    // (or, for a project never saved, to the work folder) made absolute, in
    // place; paths with a drive or a root stay as they are.
    void MakeAbsolutePath(CString& path) const;
    // The path relative to the project's folder when it can be made, else
    // the path unchanged.
    CString MakeRelativePath(const CString& path) const;
    // Whether the text after the path's last '.' is exactly three characters
    // equal to the extension, letter case ignored.
    static BOOL HasExtension(const CString& path, LPCTSTR lpszExtension);
    // The program's folder with a trailing separator (a project kept there
    // keeps its paths as they are): none unless the document knows it.
    virtual CString GetProgramFolderBase() const { return CString(); }
    // Where the program keeps the files it writes for itself: the temporary
    // copies of this run and the save log.
    static CString GetTempFileFolder();
    // "~tempbuf.ziv" of that folder: the object clipboard kept across a new
    // document or an open.
    static CString GetTempBufferPath();
    // The easing equation with the id, or none; the project owns the list.
    CEasingEqn* FindEasingEquation(int id) const;
    void AddEasingEquation(CEasingEqn* pEquation);
    CEasingEqnList m_EasingEquations;
    // The catalogues read from the program's folders at start-up: the
    // media-player styles and the ActionScript 3 component skins.
    int GetMediaPlayerStyleCount() const;
    CMediaPlayerStyle* GetMediaPlayerStyle(int index) const;
    CMediaPlayerStyle* FindMediaPlayerStyle(const CString& name) const;
    int GetAS3ComponentSkinCount() const;
    CAS3ComponentSkin* GetAS3ComponentSkin(int index) const;
    CAS3ComponentSkin* FindAS3ComponentSkin(const CString& name) const;
    CMediaPlayerStyleList m_MediaPlayerStyles;
    CAS3ComponentSkinList m_AS3ComponentSkins;
    // The colour swatches of the project; the project owns the entries.
    void DeleteSamples();
    CTypedPtrArray<CObArray, CObject*> m_SolidSamples;
    CTypedPtrArray<CObArray, CObject*> m_GradientSamples;
    // Template slots: five values each, in use while the first is set.
    int m_TemplateSlots[12][5] = {};
    // The clips whose first script sets an #initclip order; not owned.
    CTypedPtrArray<CObArray, CZivMovie*> m_InitClipMovies;
    // The image behind the stage.
    CString m_strBackgroundImageFile;
    // The "$rmode$" text of the template or project file read last for
    // insertion: how a text-effect template repeats itself for longer texts.
    CString m_strTemplateMode;
    // The folder that unsaved projects' relative paths start from.
    CString m_strWorkFolder;
    // Image files written after this moment were changed outside the
    // program: taken when the document is made and when the window is minimised.
    CTime m_ReferenceTime = CTime::GetCurrentTime();
    int m_nFileVersionRead = 0;          // the version of the project file read last
    // A folder where the files of a moved project are looked for by name
    // before their stored paths are given up.
    CString m_strMovedFilesFolder;
    // Loads the bitmaps (and, unless nBitmapsOnly, the sounds) of the movie
    // and of the clips it shows that are not loaded yet; files that cannot be
    // found are marked missing.
    void LoadMediaInTree(CZivMovie* pMovie, int nBitmapsOnly, int nUnused);
    // Over the holder's movie and every clip movie below it (each holder
    // once): symbols marked to become buttons become button clips.
    void PrepareMovieTree(CZivMovieHolder* pHolder);

    // What the project file reads and writes (file/). The current movie's
    // registries that the records fill (nothing happens without a current
    // movie):
    void AddShapeParent(CShapeParent* pParent);
    void AddBonesShapeParent(CShapeParent* pParent);
    void AddTextParent(CShapeParent* pParent);
    void AddSpriteParent(CShapeParent* pParent);
    void AddFont(CShapeFont* pFont);
    void AddGlyphHolder(CGlyphHolder* pHolder);
    void AddSound(CSwfSound* pSound);
    void AddBitmap(CShapeBitmap* pBitmap);
    int GetKeyFrameCount() const;
    // Adds the key frame to the current movie; the cached frames are stale.
    void AddKeyFrame(CKeyFrame* pFrame);
    void SetKeyFrameArraySize(int size);
    // The current movie's copied objects and key frames (pasting reads them).
    ShapeByFrame* GetCopiedShape(int index) const;
    void AddCopiedShape(ShapeByFrame* pShape);
    void AddCopiedKeyFrame(CKeyFrame* pFrame);
    int GetCopiedShapeCount() const;
    // The holders of the clips read (not owned).
    CTypedPtrArray<CObArray, CZivMovieHolder*> m_MovieHolders;

    // The library: the project is one user of every asset listed. Appends
    // unless the asset is listed already; answers whether it was added.
    BOOL AddLibMovieClip(CZivMovie* pMovie);
    BOOL AddLibSound(CSwfSound* pSound);
    BOOL AddLibBitmap(CShapeBitmap* pBitmap);
    BOOL AddLibBinary(CObject* pBinary);
    BOOL AddLibFont(CShapeFont* pFont);
    // Takes the asset out of the list and gives up the library's use;
    // 1 when it was listed.
    BOOL RemoveLibMovieClip(CZivMovie* pMovie);
    BOOL RemoveLibSound(CSwfSound* pSound);
    BOOL RemoveLibBitmap(CShapeBitmap* pBitmap);
    BOOL RemoveLibBinary(CObject* pBinary);
    BOOL RemoveLibFont(CShapeFont* pFont);
    CObject* GetLibBinary(int index) const;
    BOOL IsLibraryMovie(const CZivMovie* pMovie) const;
    // 16001.. for the component linkage names ("ZC8_Button" ...), else 0.
    static int ComponentKindOfLinkage(const CString& linkage);

    // The colour swatches, at most kMaxSamples of each kind; the project
    // owns the entries. Index -1 takes the first empty slot or appends; any
    // other index inserts there. Entries past the limit are deleted from
    // the end.
    static constexpr int kMaxSamples = 36;
    void AddSolidSample(CObject* pSample, int index);
    void AddGradientSample(CObject* pSample, int index);
    // Takes the entry out of the list without deleting it.
    void RemoveSolidSample(int index);
    void RemoveGradientSample(int index);
    int GetSolidSampleCount() const { return m_SolidSamples.GetSize(); }
    int GetGradientSampleCount() const { return m_GradientSamples.GetSize(); }
    CObject* GetSolidSample(int index) const;
    CObject* GetGradientSample(int index) const;
    // n empty slots for the project reader to fill by index.
    void SetSolidSampleCount(int n);
    void SetGradientSampleCount(int n);

    // The preloader and the page script, owned by the project. Setting
    // deletes the previous one (none allowed).
    void SetPreloader(CObject* pPreloader);
    CObject* GetPreloader() const { return m_pPreloader.get(); }
    void SetJQueryScript(CObject* pScript);
    CObject* GetJQueryScript() const { return m_pJQueryScript.get(); }
    BOOL m_bHasPreloader = 0;

    // The header's and the settings records' values.
    int m_nProjectFileVersion = kZivFileVersion;
    POINT m_BackgroundImageOffset = {0, 0};
    int m_nBackgroundJpegQuality = 90;
    int m_nSwfVersion = -2;
    BOOL m_bIncludeVersion6Components = 0;
    BOOL m_bIncludeVersion8Components = 0;
    CString m_strAS3DocClass;
    // 1 and the path when the file's name is found in the moved-files folder.
    int FindFileInMovedFolder(const CString& path, CString& found) const;

    // --- text and fonts

    // The project was changed since it was saved: the document marks itself
    // modified (a project without one has no such mark).
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { (void)bModified; }
    // The current movie's fonts and text definitions, as the text records
    // find them (none, -1 without a current movie).
    CShapeFont* GetFont(int index) const;
    int GetFontIndex(const CShapeFont* pFont) const;
    int GetCopiedFontIndex(const CShapeFont* pFont) const;
    CShapeFont* FindFont(const CString& faceName, int weight, BOOL bItalic, int charSet, int heightMode,
                         BOOL bSmallText, int secondFlag) const;
    CShapeParent* GetSymbolGlyphParent(int index) const;
    int GetSymbolGlyphParentIndex(const CShapeParent* pParent) const;
    void GetNewSpriteName(CString& name) const;
    // The current movie's name-label font, or none; a font set goes to the
    // current movie, which owns it (without a movie it is deleted).
    CShapeFont* GetNameLabelFont() const;
    void SetNameLabelFont(CShapeFont* pFont);
    // The frame labels (CLabelFrame entries, owned).
    int GetLabelFrameCount() const { return m_LabelFrames.GetSize(); }
    CObject* GetLabelFrame(int i) const { return m_LabelFrames.GetAt(i); }
    void AddLabelFrame(CObject* pFrame);
    void InsertLabelFrame(int index, CObject* pFrame) { m_LabelFrames.InsertAt(index, pFrame); }
    void DeleteLabelFrames();
    CTypedPtrArray<CObArray, CObject*> m_LabelFrames;

    // --- export
    // The SWF version the movie is exported for (model/ProjectSwfVersion.cpp):
    // the version the export settings fix, else the lowest that the movie's
    // content asks for (from 8 up by its features, below by a trial compile
    // of its scripts), at least 6 when the settings say so (-2).
    virtual int GetSwfVersion();
    BOOL IsSwf10OrLater() { return GetSwfVersion() >= 10; }
    // An ActionScript 3 movie is one exported for a SWF version above 8.
    BOOL IsAS3() { return GetSwfVersion() > 8; }
    // The export reads the settings that the project file keeps, under
    // these names too.
    BOOL& m_bCompressSwf = m_CompressSwf;                  // "Compress"
    int& m_nPlaybackSecurity = m_LocalPlayback;            // 0 local files only, 1 network only
    CString& m_strMetaTitle = m_MetaTitle;
    CString& m_strMetaDescription = m_MetaDescription;
    BOOL& m_bHtmlTextNeedsVersion8 = m_HtmlTextNeedsV8;
    // The export reads the project's own "$ldf$" and "$vo$" values, so that
    // the settings dialog and the project file reach it.
    BOOL& m_bLoadDefinitionsFirst = m_MediaAtStart;     // "Export images and sounds at beginning of swf"
    BOOL& m_bUnnamedTextFields = m_TextVarIsName;       // place text fields without instance names
    // Set when the document is set up for export: the frame scripts gather
    // the strings they repeat into a constant pool; those of a project never
    // set up push every string inline.
    BOOL m_bScriptConstantPools = FALSE;
    int& m_nAlphaImageCompression = m_AlphaImagesAsJpeg;     // "$j32$": 0 zlib, 1 JPEG
    int& m_nAdpcmBits = m_WavCompressionBits;                // "$sb$": 2 to 5 bits a sample
    int& m_nJpegQuality = m_JpegQuality;                     // "$sq$"
    BOOL m_bSimulateDownload = 0;        // preloaders pretend a slow download
    int m_nSimulatedConnection = 1;      // the pretended connection: 1 dial-up, 0 DSL
    // The SWF version word between exports: the version the last file was
    // written at, or the one a command chose since. An export run's writer
    // starts from it, and the outermost run leaves its own behind.
    int m_nSwfVersionWord = 0;
    // The program's folder, whose "Bin" holds the files an export copies in
    // (set from the application; empty: the running program's folder).
    CString m_strExportProgramFolder;
    // The HTML5 export's options. The page runtime ("$h5e$": 0 the
    // CreateJS-based one, 1 the program's own; the writers test the flag),
    // the viewport line of pages that embed a SWF ("$mv$") and the rest,
    // which the application hands over at start-up and nothing writes back.
    int& m_nHtml5Library = m_Html5Library;
    BOOL& m_bHtml5OwnRuntime = m_OwnHtml5Runtime;
    BOOL& m_bMobileViewport = m_ViewportMeta;
    BOOL m_bLoadJavascript = 1;       // 1 a separate .js file, 0 embedded in the page
    int m_nHtml5UseSubdir = 1;        // the script, style and runtime files in a subfolder
    CString m_strHtml5Subdir = "js";  // that subfolder: one path component
    CString m_strHtml5SubdirMemory = "js";  // kept while "same folder" is chosen
    int m_nHtml5Onload = 0;           // 0 the body tag's onload, 1 window.addEventListener
    int m_nPrecision = 0;             // vector coordinates: value + 1 decimals
    BOOL m_bPreloadHtml5Images = 1;
    BOOL m_bCenterDiv = 1;
    BOOL m_bCanvasAbsolute = 1;
    BOOL m_bCanvasResponsive = 0;
    // The page file a web-publishing run remembers for the upload list; the
    // HTML5 settings dialog forgets it as it opens, whether OK or Cancel ends it.
    CString m_strWebPageName;
    // Set by a web-publishing run for one write: media files outside the
    // project's folder are published flat beside the page under the names
    // of the table (the source paths and, at the same index, their names).
    // The jQuery Mobile page (scene index) whose elements are being written.
    int m_nHtml5Page = 0;
    BOOL m_bPublishRenamed = 0;
    CStringArray m_PublishedPaths;
    CStringArray m_PublishedNames;
    // The path as a page-relative web path: relative to the project folder
    // (outside it, relative to the play folder; else the bare file name),
    // with "/" separators and each "'" escaped as "\'".
    void MakeWebPath(const CString& path, CString& out);
    // The background image behind the stage is shown and loaded.
    virtual BOOL IsBackgroundImageShown() const { return 0; }
    BOOL& m_bExportTransitionsGif = m_ExportTransitionsGif;  // "$ltg$"
    int& m_nSkinJpegQuality = m_SkinJpegQuality;             // "$sjq$"
    // The background image behind the stage, which the export writes under
    // the first frame.
    std::unique_ptr<CDibSection> m_pBackgroundBitmap;
    BOOL m_bBackgroundBitmapSet = 0;
    SIZE m_BackgroundImageSize = {0, 0};
    // The key frames [first, end) of the scene in the main movie.
    void GetSceneFrameRange(int index, int& first, int& end) const;
    // What the ActionScript 1/2 body asks of the project about its first
    // frame (swf/ExportMovieBody.cpp). A main movie of one key frame stops
    // on it: its frame ends with a Stop action after the frame's sound.
    BOOL m_bStopFirstFrame = 0;
    // Set by FindComponentUse when the movie being exported holds a
    // component; the first frame then carries the component library's code.
    BOOL m_bUsesComponents = 0;
    // Sets *pFound (and the uses-components flag) when the movie or a clip
    // inside it, at any depth, holds a component; leaves *pFound alone else.
    void FindComponentUse(CZivMovie* pMovie, BOOL* pFound);
    // The clips' DoInitAction tags, after the placements of the main
    // movie's first frame: every clip whose first script sets an #initclip
    // order, lowest order first. 0 when the export stops.
    BOOL WriteClipInitActions();
    // The version-6 components of the SWF export (swf/ExportSwfLabels.cpp).
    // Sets *pFound, and turns "Include Flash 6 action script components" on,
    // when a library clip that is a component's timeline has more than one
    // frame; leaves both alone else.
    void UpdateComponentSetting(BOOL* pFound);
    // Writes the clip "ZC8_VideoHolder" (one 160 x 120 video object without a
    // file) that the version-6 components play video into, as a sprite with
    // the next ids, and keeps its id for ExportAssets. FALSE when the export
    // failed.
    BOOL DefineVideoHolder(int* pCounter, BOOL bPublish, BOOL bFlag, BOOL bTemplate);
    // The symbol classes that SymbolClass records bind to characters, in the
    // order of their making; the project owns them.
    void AddSymbolClass(class CSymbolClass* pEntry);
    BOOL HasSymbolClass(const CString& className) const;
    std::vector<std::shared_ptr<class CSymbolClass>> m_SymbolClasses;
    // Raised while the motion-script clips are written; the ActionScript 3
    // driver raises the pass flag around that pre-pass.
    BOOL m_bExportingMotionScriptClips = 0;
    BOOL m_bAS3MotionScriptPass = 0;
    // Whether pTimeline, or a clip timeline placed inside it, holds a button
    // object whose timeline is pClip.
    BOOL IsPlacedAsButton(CZivMovie* pTimeline, CZivMovie* pClip) const;
    // The version the movie's content asks for from 8 up (10, 9 or 8; 0 when
    // none of them), without the scripts' trial compile that tells 5, 6 and 7
    // apart; the fixed version of the export settings is not looked at.
    virtual int GetContentVersionFrom8();
    // What the version checks ask of the main movie's tree, found in one
    // walk when first asked and kept for the checks of one answer. The checks
    // that walk less of the tree (without the clips of components, or of
    // symbol glyphs) walk again only when the whole tree has the feature.
    struct VersionFeatures
    {
        bool bWalked = false;
        BOOL bVersion10Filter = 0, bVersion10ComponentSkin = 0, bVersion10MotionScript = 0;
        // Only the first object with a feature of version 9 sets its flag.
        BOOL bVersion9Component = 0, bAnimatedGif = 0, bImported3D = 0, bVersion9MotionScript = 0;
        BOOL bVersion8MotionScript = 0, bVersion8Effects = 0, bHtmlText = 0;
        BOOL bVersion6MotionScript = 0, bEmbeddedFonts = 0, bVersion6Component = 0, bVideo = 0;
        BOOL bScriptActions = 0, bImageButtons = 0;
    };
    const VersionFeatures& FindVersionFeatures(VersionFeatures& features) const;
    int GetContentVersionFrom8(VersionFeatures& features);
    // Each check asks its questions in order; the first that finds its
    // feature decides and leaves its reason in m_strVersionReason.
    BOOL NeedsVersion10(VersionFeatures& features);
    BOOL NeedsVersion9(VersionFeatures& features);
    BOOL NeedsVersion8(VersionFeatures& features);
    BOOL NeedsVersion7(VersionFeatures& features);
    BOOL NeedsVersion6(VersionFeatures& features);
    // Why the version worked out last is needed ("Flash 8 component" ...).
    CString m_strVersionReason;
    // The tree checks the version checks ask again of less of the tree: each
    // sets the flag to 1 when the movie, or the movie of a clip placed in it,
    // has the feature. Script actions outside the components' clips; image
    // buttons, stopping at the first (the flag is left as the caller set it
    // when there is none).
    void TreeHasScriptActionsOutsideComponents(const CZivMovie* pMovie, BOOL& bFound) const;
    void TreeHasImageButtons(const CZivMovie* pMovie, BOOL& bFound) const;
    // Library clips of the component set with more than one user (and then
    // the version-8 components are included).
    void LibraryHasSharedComponents(BOOL& bFound);
    // The features of the movie tree that decide the version, kept for the
    // stretches of an export in which nothing changes them
    // (model/KeptVersionFeatures.h). Tidying the tree for the export keeps
    // the features found in the same walk.
    void TidyTreeAndKeepVersionFeatures();
    void KeepVersionFeaturesForExport();
    void ForgetKeptVersionFeatures();

    // The preparation of an export over the movie tree (swf/SwfExportResources.cpp):
    // per-export marks and ids reset, the movies tidied, the fonts, sounds
    // and bitmaps of all movies gathered, equal ones shared.
    void ClearExportFlags(CZivMovie* pMovie);
    void PrepareExport(CZivMovie* pMovie);
    void TidyTreeForExport(CZivMovie* pMovie);
    void CollectExportResources(CZivMovie* pMovie);
    void BuildExportResources();
    void ClearSharedExportLinks();
    void ClearExportResources();
    void ClearExportIds();
    int GetExportFontCount() const;
    CShapeFont* GetExportFont(int i) const;
    int GetExportSoundCount() const;
    CSwfSound* GetExportSound(int i) const;
    int GetExportBitmapCount() const;
    CShapeBitmap* GetExportBitmap(int i) const;
    int GetSharedFontCount() const;
    CShapeFont* GetSharedFont(int i) const;
    int GetSharedSoundCount() const;
    CSwfSound* GetSharedSound(int i) const;
    int GetSharedBitmapCount() const;
    CShapeBitmap* GetSharedBitmap(int i) const;
    CTypedPtrArray<CObArray, CShapeFont*> m_ExportFonts;     // not owned
    CTypedPtrArray<CObArray, CShapeFont*> m_ExportFonts2;    // owned
    CTypedPtrArray<CObArray, CSwfSound*> m_ExportSounds;
    CTypedPtrArray<CObArray, CSwfSound*> m_ExportSounds2;
    CTypedPtrArray<CObArray, CShapeBitmap*> m_ExportBitmaps;
    CTypedPtrArray<CObArray, CShapeBitmap*> m_ExportBitmaps2;

    // The steps of the ActionScript 1/2 export of the project
    // (swf/SwfExportAS12.cpp), each inside the export run of the project.
    // Checks the go-to frames of the movie and of every clip placed in it,
    // each until all of its go-to frames are valid.
    void CheckGotoFrames(CZivMovie* pMovie, const CString& label, CStringArray& list);
    // Before a published export: equal fonts, sounds and bitmaps of the
    // libraries point to the first of them, which alone is defined.
    void MergeDuplicateAssets();
    // A preloader taken from another project file: the main movie and its
    // five library lists step aside while that project is loaded and
    // written (ParkLibraries), and come back afterwards (RestoreLibraries);
    // the export run keeps what stepped aside.
    void ParkLibraries(struct CSwfParkedExport& parked);
    void RestoreLibraries(CSwfParkedExport& parked);
    // Working lists of the library operations, where the library's entries
    // step aside for a preloader project; not owned.
    CTypedPtrArray<CObArray, CZivMovie*> m_LibMovieClips2;
    CTypedPtrArray<CObArray, CSwfSound*> m_LibSounds2;
    CTypedPtrArray<CObArray, CShapeBitmap*> m_LibBitmaps2;
    CObArray m_LibBinaries2;
    CTypedPtrArray<CObArray, CShapeFont*> m_LibFonts2;
    // Writes the preloader's frames; the number of frames, -1 when the export
    // stops after a failure, -2 when the file was refused.
    int ExportFilePreloader(const class CPreloaderEffect& style, int movieFrames, int* pCounter, BOOL bPublish);
    // The library's fonts, sounds and bitmaps at the start of the file: one
    // id per entry, definitions only when asked and not written yet.
    BOOL DefineLibraryFonts(int* pCounter, BOOL bDefine);
    BOOL DefineLibrarySounds(int* pCounter, BOOL bDefine);
    BOOL DefineLibraryBitmaps(int* pCounter, BOOL bDefine);
    BOOL m_bLoadingPreloader = 0;        // a preloader project is being read
    int m_nPreloaderJumpFrame = 0;       // the frame the preloader's check jumps to
    int m_nPreloaderObjectCount = 0;     // the objects of the preloader's movie
    // The folder of the writer's temporary files, with a trailing separator.
    CString GetExportTemporaryFolder() const;

    // --- scripts
    // Set when a compiled script uses player-6 (player-7) features; a SWF
    // export clears both when it begins, and the choice of the lowest
    // player version reads them ("Flash 6 action script", "Flash 7 action
    // script").
    void SetScriptNeedsVersion6(BOOL bFlag) { m_bScriptNeedsVersion6 = bFlag; }
    void SetScriptNeedsVersion7(BOOL bFlag) { m_bScriptNeedsVersion7 = bFlag; }
    BOOL ScriptNeedsVersion6() const { return m_bScriptNeedsVersion6; }
    BOOL ScriptNeedsVersion7() const { return m_bScriptNeedsVersion7; }
    BOOL m_bScriptNeedsVersion6 = 0;
    BOOL m_bScriptNeedsVersion7 = 0;
    // The version probes of the scripts (model/ZivMovieScripts.cpp): they
    // walk the movie tree like the other tree checks; each movie compiles its
    // actions into the SWF writer, and bFound is 1 at the first movie after
    // which the player-6 (player-7) script mark is set. The trial write
    // around them is QxRunScriptProbe (model/ZivMovieScripts.h).
    void TreeNeedsVersion6Script(CZivMovie* pMovie, BOOL& bFound);
    void TreeNeedsVersion7Script(CZivMovie* pMovie, BOOL& bFound);
    // The preloader classes the program offers (the file titles of its
    // preloader classes folder): the names a preloader read from a project
    // may take besides a dotted name of identifiers.
    CStringArray m_AS3PreloaderClasses;
    // The class-path settings the class search of the project's scripts
    // reads: the running application's (the document: its own
    // application's); FALSE when there is none to search.
    virtual BOOL GetClassPathValues(struct CClassPathValues& values) const;
    // The frames ahead of the first scene (a preloader's two frames), which
    // the scene and frame labels count from.
    int m_nFramesBeforeFirstScene = 0;
    // (The ActionScript 3 build state of a compile is its own object,
    // script/as3/As3BuildState.h, which an export run owns.)
    // Whether trace calls make code (the trace-output preference).
    BOOL m_bTraceOutput = 1;
    // The package the timeline classes of an ActionScript 3 build start in.
    CString m_strAS3DocClassDefault = "doc_ziv";
    // Whether the stage shows a background bitmap (it takes the lowest
    // depth of an ActionScript 3 movie); the document's canvas answers.
    virtual BOOL HasBackgroundBitmap() const { return FALSE; }
    // The catalogue of the player's ActionScript 3 names (class or function
    // name to package) for the movie's SWF version, and the version it was
    // built for (9 or 10); script/as3/ProjectAS3Catalogue.cpp.
    void BuildAS3Catalogue();
    void ClearAS3Catalogue();
    BOOL LookupAS3Catalogue(const CString& name, CString& package) const;
    int GetAS3CatalogueVersion() const { return m_AS3CatalogueVersion; }
    // Rebuilds the catalogue when the movie's version has moved across 9
    // and 10; any other change keeps it.
    void UpdateAS3CatalogueForVersion();
    CMapStringToString m_AS3ApiCatalogue;
    int m_AS3CatalogueVersion = 9;

protected:
    CZivMovie* Movie() const { return ZvDocCurrentMovie; }
    std::unique_ptr<CObject> m_pPreloader;
    std::unique_ptr<CObject> m_pJQueryScript;

private:
    int CurrentKeyFrameCount() const;
};

// The project the model works on, or null.
// Gives up a library list's use of every asset, last first; an asset that no
// one uses any more is deleted. The list is left empty.
template <typename Asset>
void QxReleaseLibraryEntries(CTypedPtrArray<CObArray, Asset*>& list)
{
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        Asset* pAsset = list[i];
        if (!pAsset)
            continue;
        pAsset->Release();
        if (pAsset->GetUseCount() < 1)
            delete pAsset;
    }
    list.RemoveAll();
}

// CZivProjectFile: a project together with the record context of its
// streams, everything a record's Load and Save is handed: the project (its
// movies, library, settings) and the reading and writing state with the
// look-ups that records make in the movie being edited. The document is one,
// with the window around it; a test, a tool or a batch run makes one of its
// own and opens and saves it without any document (file/ProjectFile.h).
class CZivProjectFile : public ZivRecordContext, public CZivProject
{
public:
    CZivProjectFile() = default;
    // What the project holds goes: its scenes, its main movie (once nothing
    // else holds it), the library, the samples and the catalogues. The
    // document has let go of all of it before, with the window's parts.
    ~CZivProjectFile() override;

    // Empties the five library lists (and the lists of entries being
    // copied); an asset that no one else uses is deleted.
    void DeleteLibraries();

    // The record look-ups in the movie being edited (none without one).
    int GetShapeParentIndex(CShapeParent* pParent, BOOL bAllParent) override;
    CShapeParent* GetShapeParent(int index) override;
    BOOL IsMovieShapeParent(CShapeParent* pParent) override;
    int GetBitmapIndex(CShapeBitmap* pBitmap, BOOL bAllParent) override;
    CShapeBitmap* GetBitmap(int index) override;

    // The steps of a save before anything is written. The font, sound and
    // bitmap merges over the movie and the movie of every clip inside it
    // (each movie once).
    void MergeDuplicatesInMovieTree(CZivMovie* pMovie);
    // The asset paths of the movie and of every clip movie inside it fitted
    // to the new folder, and, with the main movie, the library's bitmaps'
    // too; each movie and each asset converted once.
    void AdjustPaths(CZivMovie* pMovie, const CString& newFolder);

protected:
    // What the project holds goes, in the order its objects let go of one
    // another: the scenes, the library clips' contents, the main movie (once
    // nothing else holds it), the catalogues, the library, the samples.
    // Once done, again finds nothing to free.
    void ReleaseProjectContents();
};

// The project file of a project (the document's project is one), or null
// for a project made on its own as a plain CZivProject.
CZivProjectFile* QxProjectFileOf(CZivProject* pProject);
// The project file whose streams use the record context, or null when the
// context is one of its own (a stream read or written apart from a project).
CZivProjectFile* QxProjectFileOfContext(ZivRecordContext& context);

CZivProject* QxGetProject();
void QxSetProject(CZivProject* pProject);

// The project of a project file that the model was handed (the document's
// project is one), or null for none.
CZivProject* QxProjectOf(CZivProjectFile* pFile);
const CZivProject* QxProjectOf(const CZivProjectFile* pFile);
inline CZivProject* QxProjectOf(CZivProject* pProject) { return pProject; }
inline const CZivProject* QxProjectOf(const CZivProject* pProject) { return pProject; }
// The movie being edited in the project, or null without a project.
inline CZivMovie* QxCurrentMovieOf(const CZivProject* pProject)
{
    return pProject ? pProject->GetCurrentMovie() : nullptr;
}
// The movie being edited in the project the model works on, or null.
inline CZivMovie* QxCurrentMovie() { return QxCurrentMovieOf(QxGetProject()); }
// A movie's project file and project: the ones it was given, else the
// project the model works on (the project file null when that project is
// not one).
CZivProjectFile* QxProjectFileOfMovie(const CZivMovie* pMovie);
CZivProject* QxProjectOfMovie(const CZivMovie* pMovie);
// The current movie of the project whose lists a record names: the stream's
// context when it is a project file, else the project file given; null
// without one.
CZivMovie* QxRecordMovie(ZivRecordContext& ctx, CZivProjectFile* pFile);
