// CZivProject: the open project as the movie model, the project file and the
// exports see it, without the window around it: the main movie and its
// holder, the movie being edited (the main movie or the movie of a clip
// opened for editing), the scenes of the main movie, the library's lists, the
// stage and the export and web-page settings. The document holds one as a
// base and hands it out; a test or a tool can make one of its own.
//
// QxGetProject() is the project that the model works on: the document sets
// it to itself, a test to the project it builds; null while there is none.
#pragma once

#include "file/ZivProjectSettings.h"
#include "file/ZivTagStream.h"
#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <memory>

class CGlyphHolder;
class CKeyFrame;
class CScene;
class CShapeBitmap;
class CShapeFont;
class CShapeParent;
class CSwfSound;
class CZivMovie;
class CZivMovieHolder;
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

    // --- shapes, symbols and drawing settings

    // --- movies, assets and the library

    // What the project file reads and writes. The current movie's registries
    // that the records fill (nothing happens without a current movie):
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
    void ResetCachedFrames() { m_nCachedFrameA = -1; m_nCachedFrameB = -1; }
    int m_nCachedFrameA = -1;
    int m_nCachedFrameB = -1;
    // The current movie's copied objects and key frames (pasting reads them).
    ShapeByFrame* GetCopiedShape(int index) const;
    void AddCopiedShape(ShapeByFrame* pShape);
    void AddCopiedKeyFrame(CKeyFrame* pFrame);
    int GetCopiedShapeCount() const;
    // The list bases added to the definition indexes of a movie being
    // inserted, and the holders of the clips read (not owned).
    int m_InsertOffsets[8] = {0, 0, 0, 0, 0, 0, 0, 0};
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
    CZivMovie* GetLibMovieClip(int index) const;
    CSwfSound* GetLibSound(int index) const;
    CShapeBitmap* GetLibBitmap(int index) const;
    CObject* GetLibBinary(int index) const;
    CShapeFont* GetLibFont(int index) const;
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
    void DeleteSamples();
    CTypedPtrArray<CObArray, CObject*> m_SolidSamples;
    CTypedPtrArray<CObArray, CObject*> m_GradientSamples;

    // The preloader and the page script, owned by the project. Setting
    // deletes the previous one (none allowed).
    void SetPreloader(CObject* pPreloader);
    CObject* GetPreloader() const { return m_pPreloader.get(); }
    void SetJQueryScript(CObject* pScript);
    CObject* GetJQueryScript() const { return m_pJQueryScript.get(); }
    BOOL m_bHasPreloader = 0;

    // The header's and the settings records' values.
    int m_nProjectFileVersion = kZivFileVersion;
    CString m_strBackgroundImageFile;
    POINT m_BackgroundImageOffset = {0, 0};
    int m_nBackgroundJpegQuality = 90;
    int m_nSwfVersion = -2;
    BOOL m_bIncludeVersion6Components = 0;
    BOOL m_bIncludeVersion8Components = 0;
    CString m_strAS3DocClass;

    // The paths the records name. A path relative to the project folder (or,
    // for a project never saved, to the work folder) made absolute, in
    // place. Paths with a drive or a root stay as they are.
    void MakeAbsolutePath(CString& path) const;
    // The path relative to the project's folder when it can be made, else
    // the path unchanged.
    CString MakeRelativePath(const CString& path) const;
    // 1 and the path when the file's name is found in the moved-files folder.
    int FindFileInMovedFolder(const CString& path, CString& found) const;
    // Where the program keeps the files it writes for itself: the temporary
    // copies of this run and the save log.
    static CString GetTempFileFolder();
    // The program's own folder with its trailing separator ("" without a
    // program around the project): a project kept there keeps its paths.
    virtual CString GetProgramFolder() const { return CString(); }
    CString m_strWorkFolder;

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

    // --- scripts

protected:
    CZivMovie* Movie() const { return ZvDocCurrentMovie; }
    std::unique_ptr<CObject> m_pPreloader;
    std::unique_ptr<CObject> m_pJQueryScript;

private:
    int CurrentKeyFrameCount() const;
};

// The project the model works on, or null.
CZivProject* QxGetProject();
// The project part of a document (null for none). The records of the project
// file and the text objects still name the document they are read into and
// written from; this is the project they read and change through it.
class CZivDoc;
CZivProject* QxProjectOf(CZivDoc* pDoc);
void QxSetProject(CZivProject* pProject);
