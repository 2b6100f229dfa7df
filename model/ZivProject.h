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
#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CScene;
class CShapeBitmap;
class CShapeFont;
class CSwfSound;
class CZivMovie;
class CZivMovieHolder;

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

    // --- text and fonts

    // --- export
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
    // The document the project is open in, for the export code that still
    // reads it; null for a project on its own.
    virtual class CZivDoc* GetExportDocument() { return nullptr; }

    // --- scripts

protected:
    CZivMovie* Movie() const { return ZvDocCurrentMovie; }

private:
    int CurrentKeyFrameCount() const;
};

// The project the model works on, or null.
CZivProject* QxGetProject();
void QxSetProject(CZivProject* pProject);
