#include "actions/ButtonMovieControl.h"

#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

IMPLEMENT_DYNCREATE(CPlayMovie, CAction)
IMPLEMENT_DYNCREATE(CBtnPlayMovie, CPlayMovie)
IMPLEMENT_DYNCREATE(CPlayOnRelease, CBtnPlayMovie)
IMPLEMENT_DYNCREATE(CStopMovie, CAction)
IMPLEMENT_DYNCREATE(CBtnStopMovie, CStopMovie)
IMPLEMENT_DYNCREATE(CStopOnRelease, CBtnStopMovie)
IMPLEMENT_DYNCREATE(CBtnMouseEvent, CAction)
IMPLEMENT_DYNCREATE(CBtnPlayMovieTellTarget, CBtnPlayMovie)
IMPLEMENT_DYNCREATE(CBtnStopMovieTellTarget, CBtnStopMovie)
IMPLEMENT_DYNCREATE(CStopSounds, CAction)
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

// ---------------------------------------------------------------------------
// Tell target and stop sounds

CBtnPlayMovieTellTarget::CBtnPlayMovieTellTarget()
{
    SetKind(IDS_PLAY_MOVIE_TELL_TARGET, kTypePlayMovie);
}

CAction* CBtnPlayMovieTellTarget::Clone() const
{
    return CloneTellTarget(*this);
}

BOOL CBtnPlayMovieTellTarget::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveTellTarget(out, "$bplmtt$");
}

int CBtnPlayMovieTellTarget::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    return LoadTellTarget(in, line, "CBtnPlayMovieTellTarget");
}

void CBtnPlayMovieTellTarget::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteButtonRecords(pWriter, [&](CSwfActionBuffer& actions) {
            actions.WriteActionSetTarget(m_strTarget);
            actions.WriteAction(kActionPlay);
        });
}

CBtnStopMovieTellTarget::CBtnStopMovieTellTarget()
{
    SetKind(IDS_STOP_MOVIE_TELL_TARGET, kTypeStopMovie);
}

CAction* CBtnStopMovieTellTarget::Clone() const
{
    return CloneTellTarget(*this);
}

BOOL CBtnStopMovieTellTarget::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveTellTarget(out, "$bstmtt$");
}

int CBtnStopMovieTellTarget::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    return LoadTellTarget(in, line, "CBtnStopMovieTellTarget");
}

void CBtnStopMovieTellTarget::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteButtonRecords(pWriter, [&](CSwfActionBuffer& actions) {
            actions.WriteActionSetTarget(m_strTarget);
            actions.WriteAction(kActionStop);
        });
}

CStopSounds::CStopSounds()
{
    SetKind(IDS_STOP_SOUNDS, kTypeStopSounds);
}

CAction* CStopSounds::Clone() const
{
    return NewWithEvents(*this);
}

BOOL CStopSounds::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveTagOnly(out, "$sts$");
}

int CStopSounds::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    SetLoadingClass(in, "CStopSounds");
    return 1;
}

void CStopSounds::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        pWriter->WriteBareAction(kActionStopSounds);
}

CAction* CBtnStopSounds::Clone() const
{
    return NewWithEvents(*this);
}

BOOL CBtnStopSounds::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveTagAndEvents(out, "$bsts$");
}

int CBtnStopSounds::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CBtnStopSounds");
    return LoadEvents(in, line);
}

void CBtnStopSounds::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteButtonRecord(pWriter, [&]() { pWriter->WriteBareAction(kActionStopSounds); });
}

CAction* CBtnStopSoundsTellTarget::Clone() const
{
    return CloneTellTarget(*this);
}

BOOL CBtnStopSoundsTellTarget::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveTellTarget(out, "$bststt$");
}

int CBtnStopSoundsTellTarget::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    return LoadTellTarget(in, line, "CBtnStopSoundsTellTarget");
}

void CBtnStopSoundsTellTarget::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteButtonRecords(pWriter, [&](CSwfActionBuffer& actions) {
            actions.WriteActionSetTarget(m_strTarget);
            actions.WriteAction(kActionStopSounds);
        });
}

// ---------------------------------------------------------------------------
// Texts, statements and HTML5 lines.

namespace {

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

constexpr const char* kPlayStatement = "play();";
constexpr const char* kStopStatement = "stop();";

// The frame line of play (bStop 0) or stop: "<T>.gf2(<F>,-1,<stop>);" for
// the own runtime, "<T>.action({at:<F>, play:true});" or "stop:true" else.
void WriteControlFrameLine(CString& out, LPCTSTR timeline, int frame, const CZivDoc* pDoc, BOOL bStop)
{
    CString line;
    if (CAction::UsesOwnHtml5Runtime(pDoc))
        line.Format("%s.gf2(%d,-1,%d);", timeline, frame, bStop ? 1 : 0);
    else
        line.Format("%s.action({at:%d, %s});", timeline, frame, bStop ? "stop:true" : "play:true");
    CAction::AppendHtml5Line(out, line);
}

// The button line of play or stop.
void WriteControlButtonLine(const CAction& action, CString& out, LPCTSTR button, BOOL bStop)
{
    CString line;
    if (CAction::UsesOwnHtml5Runtime(QxGetDocument()))
        line.Format("%s.action = function(){ root.gf(-1,%d); }", button, bStop ? 1 : 0);
    else
        line.Format("%s.action({mouse:\"%s\", %s});", button, static_cast<LPCTSTR>(action.GetHtml5MouseWord()),
                    bStop ? "stop:true" : "play:true");
    CAction::AppendHtml5Line(out, line);
}

// The words of a tell-target form: the kind's text, the target, the events.
void DescribeTellTarget(const CAction& action, UINT nTextId, CString& text)
{
    text = CAction::LoadText(nTextId) + action.m_strTarget;
    action.AppendEventsToDescription(text);
}

} // namespace

void CPlayMovie::GetDescription(CString& text) const
{
    text = LoadText(IDS_PLAY_MOVIE_TEXT);
}

BOOL CPlayMovie::ContainsWord(const CString& word) const
{
    return StatementContainsWord(kPlayStatement, word);
}

void CPlayMovie::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    (void)pMovie;
    (void)frames;
    code += "play(); \r\n";
}

void CPlayMovie::WriteAS3Imports(CString& imports) const
{
    imports += "import flash.display.*; \r\n";
}

void CPlayMovie::WriteHtml5FrameScript(LPCTSTR timeline, int frame, CString& out, const CZivMovie* pMovie) const
{
    WriteControlFrameLine(out, timeline, frame, DocumentOf(pMovie), FALSE);
}

void CBtnPlayMovie::GetDescription(CString& text) const
{
    CPlayMovie::GetDescription(text);
    AppendEventsToDescription(text);
}

void CBtnPlayMovie::GetShortName(CString& text) const
{
    text = LoadText(IDS_PLAY_SHORT);
}

void CBtnPlayMovie::WriteHtml5ButtonScript(LPCTSTR button, CString& out) const
{
    WriteControlButtonLine(*this, out, button, FALSE);
}

void CBtnPlayMovieTellTarget::GetDescription(CString& text) const
{
    DescribeTellTarget(*this, IDS_PLAY_MOVIE_IN, text);
}

void CStopMovie::GetDescription(CString& text) const
{
    text = LoadText(IDS_STOP_MOVIE_TEXT);
}

BOOL CStopMovie::ContainsWord(const CString& word) const
{
    return StatementContainsWord(kStopStatement, word);
}

void CStopMovie::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    (void)pMovie;
    (void)frames;
    code += "stop(); \r\n";
}

void CStopMovie::WriteAS3Imports(CString& imports) const
{
    imports += "import flash.display.*; \r\n";
}

void CStopMovie::WriteHtml5FrameScript(LPCTSTR timeline, int frame, CString& out, const CZivMovie* pMovie) const
{
    WriteControlFrameLine(out, timeline, frame, DocumentOf(pMovie), TRUE);
}

void CBtnStopMovie::GetDescription(CString& text) const
{
    CStopMovie::GetDescription(text);
    AppendEventsToDescription(text);
}

void CBtnStopMovie::GetShortName(CString& text) const
{
    text = LoadText(IDS_STOP_SHORT);
}

void CBtnStopMovie::WriteHtml5ButtonScript(LPCTSTR button, CString& out) const
{
    WriteControlButtonLine(*this, out, button, TRUE);
}

void CBtnStopMovieTellTarget::GetDescription(CString& text) const
{
    DescribeTellTarget(*this, IDS_STOP_MOVIE_IN, text);
}

void CStopSounds::GetDescription(CString& text) const
{
    text = LoadText(IDS_STOP_SOUNDS_TEXT);
}

void CStopSounds::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    (void)pMovie;
    (void)frames;
    code += "SoundMixer.stopAll(); \r\n";
}

void CStopSounds::WriteAS3Imports(CString& imports) const
{
    imports += "import flash.media.*; \r\n";
}

void CBtnStopSounds::GetDescription(CString& text) const
{
    CStopSounds::GetDescription(text);
    AppendEventsToDescription(text);
}

void CBtnStopSounds::GetShortName(CString& text) const
{
    text = LoadText(IDS_STOP_SOUNDS_SHORT);
}

void CBtnStopSoundsTellTarget::GetDescription(CString& text) const
{
    DescribeTellTarget(*this, IDS_STOP_SOUNDS_IN, text);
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
