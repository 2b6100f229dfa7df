#include "actions/ButtonMovieControl.h"

#include "app/ZivApp.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"

IMPLEMENT_DYNCREATE(CPlayMovie, CAction)
IMPLEMENT_DYNCREATE(CBtnPlayMovie, CPlayMovie)
IMPLEMENT_DYNCREATE(CPlayOnRelease, CBtnPlayMovie)
IMPLEMENT_DYNCREATE(CStopMovie, CAction)
IMPLEMENT_DYNCREATE(CBtnStopMovie, CStopMovie)
IMPLEMENT_DYNCREATE(CStopOnRelease, CBtnStopMovie)

namespace {

constexpr UINT IDS_PLAY_MOVIE = 2323;
constexpr UINT IDS_STOP_MOVIE = 2325;
constexpr int kTypePlayMovie = 3;
constexpr int kTypeStopMovie = 4;

// A copy of the same class with the same event flags.
template <typename T>
CAction* CloneAction(const T& source)
{
    auto* pClone = new T;
    source.CopyTo(pClone);
    return pClone;
}

} // namespace

BOOL QxIsHtml5SkillLevel()
{
    const int level = QxApp().nSkillLevel;
    return level == QX_SKILL_HTML5_KEYFRAMES || level == QX_SKILL_HTML5_JQUERY;
}

// ---------------------------------------------------------------------------

CPlayMovie::CPlayMovie()
{
    SetKind(IDS_PLAY_MOVIE, kTypePlayMovie);
}

CAction* CPlayMovie::Clone() const
{
    return CloneAction(*this);
}

BOOL CPlayMovie::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    out.Line("$plm$");
    return out.Good() ? 1 : 0;
}

int CPlayMovie::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    in.Context().m_LoadingClass = "CPlayMovie";
    return 1;
}

BOOL CBtnPlayMovie::HasEditor() const
{
    return QxIsHtml5SkillLevel() ? FALSE : TRUE;
}

CAction* CBtnPlayMovie::Clone() const
{
    return CloneAction(*this);
}

BOOL CBtnPlayMovie::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    out.Line("$bplm$");
    return SaveEvents(out);
}

int CBtnPlayMovie::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    in.Context().m_LoadingClass = "CBtnPlayMovie";
    return LoadEvents(in, line);
}

int CPlayOnRelease::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    in.Context().m_LoadingClass = "CPlayOnRelease";
    m_bRelease = 1;
    return 1;
}

// ---------------------------------------------------------------------------

CStopMovie::CStopMovie()
{
    SetKind(IDS_STOP_MOVIE, kTypeStopMovie);
}

CAction* CStopMovie::Clone() const
{
    return CloneAction(*this);
}

BOOL CStopMovie::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    out.Line("$stm$");
    return out.Good() ? 1 : 0;
}

int CStopMovie::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    in.Context().m_LoadingClass = "CStopMovie";
    return 1;
}

BOOL CBtnStopMovie::HasEditor() const
{
    return QxIsHtml5SkillLevel() ? FALSE : TRUE;
}

CAction* CBtnStopMovie::Clone() const
{
    return CloneAction(*this);
}

BOOL CBtnStopMovie::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    out.Line("$bstm$");
    return SaveEvents(out);
}

int CBtnStopMovie::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    in.Context().m_LoadingClass = "CBtnStopMovie";
    return LoadEvents(in, line);
}

int CStopOnRelease::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    in.Context().m_LoadingClass = "CStopOnRelease";
    m_bRelease = 1;
    return 1;
}
