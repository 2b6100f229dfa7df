// CScene: a named section of the main movie, a run of consecutive key frames
// of its key-frame list; the document keeps the scenes in order and each
// starts where the scenes before it end. The same objects are the pages of a
// jQuery Mobile page set, with a theme and a dialog switch.
// CCurrentMovieSaver: makes another movie the document's current movie for a
// while and puts the previous one back on an explicit Restore.
#pragma once

#include "model/TreeItem.h"
#include "platform/Collections.h"
#include "platform/String.h"

class CKeyFrame;
class CZivProjectFile;
class CZivProject;
class CZivMovie;
class CZivMovieHolder;
class CMainFrame;
class ZivOutStream;
class ZivInStream;

class CScene : public CTreeItem
{
public:
    CScene() = default;
    explicit CScene(const CString& name) : m_strName(name) {}
    ~CScene() override;

    void SetName(const CString& name) override { m_strName = name; }
    void GetName(CString& name) const override { name = m_strName; }
    void Select() override { m_bSelected = 1; }
    void Deselect() override { m_bSelected = 0; }
    // The selection mark that the Scenes window sets.
    BOOL IsSelected() const { return m_bSelected; }

    void SetFrameCount(int n) { m_nFrameCount = n; }
    int GetFrameCount() const { return m_nFrameCount; }
    const CString& GetSceneName() const { return m_strName; }

    // A new scene with this name and frame count and duplicates (with
    // actions) of the key frames this scene carries.
    CScene* Clone() const;

    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) const;
    // Reads the record after its "$sce$" line.
    BOOL Load(ZivInStream& in, CZivProjectFile* pDoc);

    BOOL m_bSelected = 0;
    int m_nFrameCount = 1;
    BOOL m_bValid = 1;
    BOOL m_bDialog = 0;
    CString m_strName;
    CString m_strTheme = "a";
    CTypedPtrArray<CObArray, CKeyFrame*> m_KeyFrames;   // carried while scenes move; not owned
    CStringArray m_ElementIds;
    CStringArray m_ElementLefts;
    CStringArray m_ElementTops;
};

class CCurrentMovieSaver
{
public:
    // With the document of the main window.
    CCurrentMovieSaver();
    explicit CCurrentMovieSaver(CMainFrame* pMainFrame);
    explicit CCurrentMovieSaver(CZivProjectFile* pDoc);
    explicit CCurrentMovieSaver(CZivProject* pProject);
    explicit CCurrentMovieSaver(CZivMovie* pMovie);

    // Makes the holder (and its movie; none for null) the document's current one.
    CZivMovieHolder* SetMovie(CZivMovieHolder* pHolder);
    // Puts back what was current when the saver was made.
    CZivMovieHolder* Restore();

private:
    void Remember();

    CZivProject* m_pProject = nullptr;
    CZivMovie* m_pMovie = nullptr;
    CZivMovieHolder* m_pHolder = nullptr;
};

// Why a scene cannot take the name (empty when it can): a blank name, one
// that another scene of the project has (pSelf, the scene renamed, aside),
// and for a page of the pages a browser shows (bPage) a space, a folder mark
// or a step up a folder.
CString QxSceneNameRefusal(const CString& name, BOOL bPage, const CZivProject* pProject, const CScene* pSelf);
