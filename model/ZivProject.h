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
#include "model/FillPreview.h"
#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CScene;
class CShapeBitmap;
class CShapeFont;
class CSwfSound;
class CZivDoc;
class CZivMovie;
class CZivMovieHolder;
class ZivRecordContext;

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
    // The body colours the colour-change command found (AddToColourTable)
    // and what it turns them into; the command clears it first.
    QxColourTable m_ColourTable;
    // The read-slot reservations: where the records being read start in the
    // movie's lists (the counts already there when a file is inserted).
    int m_InsertOffsets[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    // --- movies, assets and the library

    // --- text and fonts

    // --- export

    // --- scripts

protected:
    CZivMovie* Movie() const { return ZvDocCurrentMovie; }

private:
    int CurrentKeyFrameCount() const;
};

// The project the model works on, or null.
CZivProject* QxGetProject();
void QxSetProject(CZivProject* pProject);
// The project of a document that a caller hands the model (the records'
// readers and writers take the document), or null without one.
CZivProject* QxProjectOf(CZivDoc* pDoc);
// The current movie of the project whose lists a record names: the stream's
// context when it is a document, else the document given; null without one.
CZivMovie* QxRecordMovie(ZivRecordContext& ctx, CZivDoc* pDoc);
