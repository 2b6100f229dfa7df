#include "actions/ButtonMovieControl.h"

#include "app/ZivApp.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionCodes.h"

IMPLEMENT_DYNCREATE(CPlayMovie, CAction)
IMPLEMENT_DYNCREATE(CBtnPlayMovie, CPlayMovie)
IMPLEMENT_DYNCREATE(CPlayOnRelease, CBtnPlayMovie)
IMPLEMENT_DYNCREATE(CStopMovie, CAction)
IMPLEMENT_DYNCREATE(CBtnStopMovie, CStopMovie)
IMPLEMENT_DYNCREATE(CStopOnRelease, CBtnStopMovie)
IMPLEMENT_DYNCREATE(CBtnMouseEvent, CAction)

namespace {

constexpr UINT IDS_PLAY_MOVIE = 2323;
constexpr UINT IDS_STOP_MOVIE = 2325;
constexpr UINT IDS_MOUSE_EFFECT_ONLY = 2322;
constexpr int kTypeMouseEvent = 9;
constexpr int kTypePlayMovie = 3;
constexpr int kTypeStopMovie = 4;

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
    return NewWithEvents(*this);
}

BOOL CPlayMovie::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveTagOnly(out, "$plm$");
}

int CPlayMovie::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    SetLoadingClass(in, "CPlayMovie");
    return 1;
}

BOOL CBtnPlayMovie::HasEditor() const
{
    return QxIsHtml5SkillLevel() ? FALSE : TRUE;
}

CAction* CBtnPlayMovie::Clone() const
{
    return NewWithEvents(*this);
}

BOOL CBtnPlayMovie::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveTagAndEvents(out, "$bplm$");
}

int CBtnPlayMovie::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CBtnPlayMovie");
    return LoadEvents(in, line);
}

int CPlayOnRelease::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    return LoadOnRelease(in, "CPlayOnRelease");
}

// ---------------------------------------------------------------------------

CStopMovie::CStopMovie()
{
    SetKind(IDS_STOP_MOVIE, kTypeStopMovie);
}

CAction* CStopMovie::Clone() const
{
    return NewWithEvents(*this);
}

BOOL CStopMovie::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveTagOnly(out, "$stm$");
}

int CStopMovie::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    SetLoadingClass(in, "CStopMovie");
    return 1;
}

BOOL CBtnStopMovie::HasEditor() const
{
    return QxIsHtml5SkillLevel() ? FALSE : TRUE;
}

CAction* CBtnStopMovie::Clone() const
{
    return NewWithEvents(*this);
}

BOOL CBtnStopMovie::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveTagAndEvents(out, "$bstm$");
}

int CBtnStopMovie::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CBtnStopMovie");
    return LoadEvents(in, line);
}

int CStopOnRelease::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    return LoadOnRelease(in, "CStopOnRelease");
}

// ---------------------------------------------------------------------------
// SWF action records

void CPlayMovie::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        pWriter->WriteBareAction(kActionPlay);
}

void CBtnPlayMovie::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteButtonRecord(pWriter, [&]() { pWriter->WriteBareAction(kActionPlay); });
}

void CStopMovie::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        pWriter->WriteBareAction(kActionStop);
}

void CBtnStopMovie::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteButtonRecord(pWriter, [&]() { pWriter->WriteBareAction(kActionStop); });
}

// ---------------------------------------------------------------------------

CBtnMouseEvent::CBtnMouseEvent()
{
    SetKind(IDS_MOUSE_EFFECT_ONLY, kTypeMouseEvent);
}

CAction* CBtnMouseEvent::Clone() const
{
    return NewWithEvents(*this);
}

BOOL CBtnMouseEvent::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveTagAndEvents(out, "$me$");
}

int CBtnMouseEvent::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CBtnMouseEvent");
    return LoadEvents(in, line);
}

void CBtnMouseEvent::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteButtonRecord(pWriter, []() {});
}
