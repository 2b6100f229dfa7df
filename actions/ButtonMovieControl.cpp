#include "actions/ButtonMovieControl.h"

#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

IMPLEMENT_DYNAMIC(CPlayerControlAction, CAction)
IMPLEMENT_DYNCREATE(CPlayMovie, CPlayerControlAction)
IMPLEMENT_DYNCREATE(CBtnPlayMovie, CPlayMovie)
IMPLEMENT_DYNCREATE(CPlayOnRelease, CBtnPlayMovie)
IMPLEMENT_DYNCREATE(CStopMovie, CPlayerControlAction)
IMPLEMENT_DYNCREATE(CBtnStopMovie, CStopMovie)
IMPLEMENT_DYNCREATE(CStopOnRelease, CBtnStopMovie)
IMPLEMENT_DYNCREATE(CBtnMouseEvent, CAction)
IMPLEMENT_DYNCREATE(CBtnPlayMovieTellTarget, CBtnPlayMovie)
IMPLEMENT_DYNCREATE(CBtnStopMovieTellTarget, CBtnStopMovie)
IMPLEMENT_DYNCREATE(CStopSounds, CPlayerControlAction)
IMPLEMENT_DYNCREATE(CBtnStopSounds, CStopSounds)
IMPLEMENT_DYNCREATE(CBtnStopSoundsTellTarget, CBtnStopSounds)

namespace {

constexpr UINT IDS_PLAY_MOVIE = 2323;
constexpr UINT IDS_STOP_MOVIE = 2325;
constexpr UINT IDS_MOUSE_EFFECT_ONLY = 2322;
constexpr int kTypeMouseEvent = 9;
constexpr int kTypePlayMovie = 3;
constexpr int kTypeStopMovie = 4;
constexpr UINT IDS_PLAY_MOVIE_TELL_TARGET = 2324;
constexpr UINT IDS_STOP_MOVIE_TELL_TARGET = 2326;
constexpr UINT IDS_STOP_SOUNDS = 2327;
constexpr int kTypeStopSounds = 7;

constexpr UINT IDS_MOUSE_EVENT_SHORT = 2290;
constexpr UINT IDS_PLAY_MOVIE_TEXT = 2291;
constexpr UINT IDS_PLAY_SHORT = 2292;
constexpr UINT IDS_PLAY_MOVIE_IN = 2293;
constexpr UINT IDS_STOP_MOVIE_TEXT = 2294;
constexpr UINT IDS_STOP_SHORT = 2295;
constexpr UINT IDS_STOP_MOVIE_IN = 2296;
constexpr UINT IDS_STOP_SOUNDS_TEXT = 2301;
constexpr UINT IDS_STOP_SOUNDS_SHORT = 2302;
constexpr UINT IDS_STOP_SOUNDS_IN = 2303;
constexpr UINT IDS_ON_CAPITAL = 2482;

// clang-format off
const CPlayerControlAction::Kind kPlayKind = {IDS_PLAY_MOVIE, kTypePlayMovie, "$plm$", "CPlayMovie", kActionPlay,
                                              IDS_PLAY_MOVIE_TEXT, "play();", "play(); \r\n",
                                              "import flash.display.*; \r\n", 0};
const CPlayerControlAction::Kind kStopKind = {IDS_STOP_MOVIE, kTypeStopMovie, "$stm$", "CStopMovie", kActionStop,
                                              IDS_STOP_MOVIE_TEXT, "stop();", "stop(); \r\n",
                                              "import flash.display.*; \r\n", 1};
const CPlayerControlAction::Kind kStopSoundsKind = {IDS_STOP_SOUNDS, kTypeStopSounds, "$sts$", "CStopSounds",
                                                    kActionStopSounds, IDS_STOP_SOUNDS_TEXT, nullptr,
                                                    "SoundMixer.stopAll(); \r\n", "import flash.media.*; \r\n", -1};
// clang-format on

// A new action of the class T with the source's events and target.
template <typename T>
T* CloneTellTarget(const T& source)
{
    auto* pCopy = new T;
    source.CopyTo(pCopy);
    pCopy->SetTarget(source.m_strTarget);
    return pCopy;
}

} // namespace

BOOL QxIsHtml5SkillLevel()
{
    return QxIsHtml5Level(QxApp().nSkillLevel);
}

// ---------------------------------------------------------------------------
// Play, stop and stop sounds

CPlayerControlAction::CPlayerControlAction(const Kind& kind) : m_Kind(kind)
{
    SetKind(kind.nameId, kind.type);
}

BOOL CPlayerControlAction::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveFields(out, m_Kind.tag);
}

int CPlayerControlAction::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    SetLoadingClass(in, m_Kind.className);
    return 1;
}

void CPlayerControlAction::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        pWriter->WriteBareAction(m_Kind.swfAction);
}

void CPlayerControlAction::WriteTargetActions(CSwfActionBuffer& actions) const
{
    actions.WriteActionSetTarget(m_strTarget);
    actions.WriteAction(m_Kind.swfAction);
}

void CPlayerControlAction::GetDescription(CString& text) const
{
    text = LoadText(m_Kind.textId);
}

BOOL CPlayerControlAction::ContainsWord(const CString& word) const
{
    return m_Kind.statement && StatementContainsWord(m_Kind.statement, word);
}

void CPlayerControlAction::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    (void)pMovie;
    (void)frames;
    code += m_Kind.as3Code;
}

void CPlayerControlAction::WriteAS3Imports(CString& imports) const
{
    imports += m_Kind.as3Import;
}

// The frame line of play or stop: "<T>.gf2(<F>,-1,<stop>);" for the own
// runtime, "<T>.action({at:<F>, play:true});" or "stop:true" else.
void CPlayerControlAction::WriteHtml5FrameScript(LPCTSTR timeline, int frame, CString& out,
                                                 const CZivMovie* pMovie) const
{
    if (m_Kind.html5Stop < 0)
        return;
    const BOOL bStop = m_Kind.html5Stop;
    CString line;
    if (UsesOwnHtml5Runtime(DocumentOf(pMovie)))
        line.Format("%s.gf2(%d,-1,%d);", timeline, frame, bStop ? 1 : 0);
    else
        line.Format("%s.action({at:%d, %s});", timeline, frame, bStop ? "stop:true" : "play:true");
    AppendHtml5Line(out, line);
}

// The button line of play or stop.
void CPlayerControlAction::WriteControlButtonLine(LPCTSTR button, CString& out) const
{
    const BOOL bStop = m_Kind.html5Stop == 1;
    CString line;
    if (UsesOwnHtml5Runtime(QxProjectFileOf(QxGetProject())))
        line.Format("%s.action = function(){ root.gf(-1,%d); }", button, bStop ? 1 : 0);
    else
        line.Format("%s.action({mouse:\"%s\", %s});", button, static_cast<LPCTSTR>(GetHtml5MouseWord()),
                    bStop ? "stop:true" : "play:true");
    AppendHtml5Line(out, line);
}

CPlayMovie::CPlayMovie() : CPlayerControlAction(kPlayKind) {}
CStopMovie::CStopMovie() : CPlayerControlAction(kStopKind) {}
CStopSounds::CStopSounds() : CPlayerControlAction(kStopSoundsKind) {}

// ---------------------------------------------------------------------------
// Their button forms

CBtnPlayMovie::CBtnPlayMovie() : TButtonForm({"$bplm$", "CBtnPlayMovie", IDS_PLAY_SHORT}) {}
CBtnStopMovie::CBtnStopMovie() : TButtonForm({"$bstm$", "CBtnStopMovie", IDS_STOP_SHORT}) {}
CBtnStopSounds::CBtnStopSounds() : TButtonForm({"$bsts$", "CBtnStopSounds", IDS_STOP_SOUNDS_SHORT}) {}

BOOL CBtnPlayMovie::HasEditor() const
{
    return QxIsHtml5SkillLevel() ? FALSE : TRUE;
}

BOOL CBtnStopMovie::HasEditor() const
{
    return QxIsHtml5SkillLevel() ? FALSE : TRUE;
}

int CPlayOnRelease::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    return LoadOnRelease(in, "CPlayOnRelease");
}

int CStopOnRelease::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    return LoadOnRelease(in, "CStopOnRelease");
}

CBtnPlayMovieTellTarget::CBtnPlayMovieTellTarget()
    : TTellTargetForm({"$bplmtt$", "CBtnPlayMovieTellTarget", IDS_PLAY_MOVIE_IN})
{
    SetKind(IDS_PLAY_MOVIE_TELL_TARGET, kTypePlayMovie);
}

CBtnStopMovieTellTarget::CBtnStopMovieTellTarget()
    : TTellTargetForm({"$bstmtt$", "CBtnStopMovieTellTarget", IDS_STOP_MOVIE_IN})
{
    SetKind(IDS_STOP_MOVIE_TELL_TARGET, kTypeStopMovie);
}

// The name stays the stop sounds one.
CBtnStopSoundsTellTarget::CBtnStopSoundsTellTarget()
    : TTellTargetForm({"$bststt$", "CBtnStopSoundsTellTarget", IDS_STOP_SOUNDS_IN})
{
}

CAction* CBtnPlayMovieTellTarget::Clone() const
{
    return CloneTellTarget(*this);
}

CAction* CBtnStopMovieTellTarget::Clone() const
{
    return CloneTellTarget(*this);
}

CAction* CBtnStopSoundsTellTarget::Clone() const
{
    return CloneTellTarget(*this);
}

// ---------------------------------------------------------------------------
// The mouse event alone

CBtnMouseEvent::CBtnMouseEvent()
{
    SetKind(IDS_MOUSE_EFFECT_ONLY, kTypeMouseEvent);
}

CAction* CBtnMouseEvent::Clone() const
{
    return NewWithEvents(*this);
}

BOOL CBtnMouseEvent::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveTagAndEvents(out, "$me$");
}

int CBtnMouseEvent::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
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

void CBtnMouseEvent::GetDescription(CString& text) const
{
    CString events;
    GetEventsText(events);
    text = events.IsEmpty() ? CString() : LoadText(IDS_ON_CAPITAL) + events;
}

void CBtnMouseEvent::GetShortName(CString& text) const
{
    text = LoadText(IDS_MOUSE_EVENT_SHORT);
}
