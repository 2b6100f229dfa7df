#include "actions/Action.h"

#include "actions/ButtonMovieControl.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfRecordFlags.h"
#include "platform/StringTable.h"

#include <cctype>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CAction, CObject)

namespace {

// The event flags in the order of the events record.
struct EventTag
{
    LPCTSTR tag;
    int CAction::*flag;
};
constexpr EventTag kEventTags[] = {
    {"$pr$", &CAction::m_bPress},      {"$rl$", &CAction::m_bRelease},
    {"$ro$", &CAction::m_bReleaseOutside}, {"$rv$", &CAction::m_bRollOver},
    {"$ru$", &CAction::m_bRollOut},    {"$dv$", &CAction::m_bDragOver},
    {"$du$", &CAction::m_bDragOut},    {"$dk$", &CAction::m_bDoubleClick},
};
// Double click came with this file version.
constexpr int kDoubleClickVersion = 97;

// The event texts in list order, with the flag each names.
struct EventText
{
    int CAction::*flag;
    UINT nTextId;
};
constexpr UINT IDS_EVENT_RELEASE = 2486;
constexpr UINT IDS_EVENT_CLICK = 3979;
constexpr UINT IDS_ON_EVENTS = 2483;
constexpr EventText kEventTexts[] = {
    {&CAction::m_bDoubleClick, 3978}, {&CAction::m_bPress, 2485},
    {&CAction::m_bRelease, IDS_EVENT_RELEASE}, {&CAction::m_bReleaseOutside, 2487},
    {&CAction::m_bRollOver, 2488},    {&CAction::m_bRollOut, 2489},
    {&CAction::m_bDragOver, 2490},    {&CAction::m_bDragOut, 2491},
};

} // namespace

void CAction::GetEventsText(CString& text, BOOL bClickForRelease) const
{
    for (const EventText& event : kEventTexts) {
        if (!(this->*event.flag))
            continue;
        const UINT id = event.nTextId == IDS_EVENT_RELEASE && bClickForRelease ? IDS_EVENT_CLICK : event.nTextId;
        CString word;
        AfxLoadString(id, word);
        if (!text.IsEmpty())
            text += ", ";
        text += word;
    }
}

void CAction::GetEventsText(CString& text) const
{
    CZivProject* pProject = QxGetProject();
    GetEventsText(text, QxIsHtml5SkillLevel() || (pProject && pProject->IsAS3()));
}

void CAction::AppendEventsToDescription(CString& text) const
{
    CString events;
    GetEventsText(events);
    if (events.IsEmpty())
        return;
    CString on;
    AfxLoadString(IDS_ON_EVENTS, on);
    text += " (" + on + events + ")";
}

void CAction::SetKind(UINT nNameId, int nType)
{
    AfxLoadString(nNameId, m_strName);
    m_nType = nType;
}

BOOL CAction::SaveTagOnly(ZivOutStream& out, LPCTSTR tag)
{
    out.Line(tag);
    return out.Good() ? 1 : 0;
}

BOOL CAction::SaveTagAndEvents(ZivOutStream& out, LPCTSTR tag) const
{
    out.Line(tag);
    return SaveEvents(out);
}

void CAction::SetLoadingClass(ZivInStream& in, LPCTSTR className)
{
    in.Context().m_LoadingClass = className;
}

int CAction::LoadOnRelease(ZivInStream& in, LPCTSTR className)
{
    SetLoadingClass(in, className);
    m_bRelease = 1;
    return 1;
}

void CAction::CopyTo(CAction* pOther) const
{
    if (!pOther)
        return;
    for (const EventTag& event : kEventTags)
        pOther->*event.flag = this->*event.flag;
}

BOOL CAction::SaveEvents(ZivOutStream& out) const
{
    for (const EventTag& event : kEventTags)
        out.Line(event.tag).Value(this->*event.flag);
    return out.Good() ? 1 : 0;
}

BOOL CAction::LoadEvents(ZivInStream& in, char* line)
{
    return LoadEventsFrom(in, line, FALSE);
}

BOOL CAction::LoadEventsAfterFirstTag(ZivInStream& in, char* line)
{
    return LoadEventsFrom(in, line, TRUE);
}

BOOL CAction::LoadEventsFrom(ZivInStream& in, char* line, BOOL bFirstTagRead)
{
    in.Context().m_LoadingClass = "CAction::LoadEvents";
    for (const EventTag& event : kEventTags) {
        if (event.flag == &CAction::m_bDoubleClick && in.Version() < kDoubleClickVersion)
            break;
        // The messages name the class as "CAction", whatever is being read.
        if (bFirstTagRead && event.flag == kEventTags[0].flag) {
            // The caller has read and checked the first tag line.
        } else if (in.ReadLine(line), std::strcmp(line, event.tag) != 0) {
            ZivTagStreamError::ExpectedTag(event.tag, "CAction");
            return 0;
        }
        const int value = in.ReadInt(line);
        if (value != 0 && value != 1) {
            ZivTagStreamError::BadValue(event.tag, "CAction");
            return 0;
        }
        this->*event.flag = value;
    }
    return 1;
}

int CAction::GetButtonConditions() const
{
    int conditions = 0;
    if (m_bPress)
        conditions |= kButtonCondOverUpToOverDown;
    if (m_bRelease)
        conditions |= kButtonCondOverDownToOverUp;
    if (m_bReleaseOutside)
        conditions |= kButtonCondOutDownToIdle;
    if (m_bRollOver)
        conditions |= kButtonCondIdleToOverUp;
    if (m_bRollOut)
        conditions |= kButtonCondOverUpToIdle;
    if (m_bDragOver)
        conditions |= kButtonCondDragOver;
    if (m_bDragOut)
        conditions |= kButtonCondDragOut;
    return conditions;
}

BOOL CAction::IsAS3Writer(CExportSwf0* pWriter)
{
    // During an export the file's version decides, known once: asking the
    // document walks the whole movie, once per action of a long movie.
    if (pWriter && pWriter->IsExportUnderWay())
        return pWriter->IsActionScript3();
    CZivProject* pProject = pWriter ? pWriter->GetProject() : nullptr;
    return pProject && pProject->IsAS3();
}

void CAction::WriteButtonRecordHead(CExportSwf0* pWriter) const
{
    const int conditions = GetButtonConditions();
    pWriter->WriteButtonCondActionHead(conditions != 0 ? conditions : kButtonCondOverDownToOverUp);
}

void CAction::WriteButtonRecordEnd(CExportSwf0* pWriter)
{
    pWriter->WriteButtonCondActionEnd();
}

void CAction::WriteRecords(CExportSwf0* pWriter, const std::function<void(CSwfActionBuffer&)>& fill)
{
    CSwfActionBuffer actions = pWriter->MakeActionBuffer();
    fill(actions);
    if (actions.HasGenerationError()) {
        pWriter->ReportActionFault(actions.GetGenerationError());
        return;
    }
    pWriter->WriteActionBytes(actions);
}

void CAction::WriteButtonRecords(CExportSwf0* pWriter, const std::function<void(CSwfActionBuffer&)>& fill) const
{
    WriteButtonRecord(pWriter, [&]() { WriteRecords(pWriter, fill); });
}

BOOL CAction::SaveTellTarget(ZivOutStream& out, LPCTSTR tag) const
{
    if (!SaveTagAndEvents(out, tag))
        return 0;
    out.Line("$tt$").Value(m_strTarget);
    return out.Good() ? 1 : 0;
}

BOOL CAction::ReadTag(ZivInStream& in, char* line, LPCTSTR tag, LPCTSTR messageClass)
{
    in.ReadLine(line);
    if (std::strcmp(line, tag) == 0)
        return 1;
    ZivTagStreamError::ExpectedTag(tag, messageClass);
    return 0;
}

int CAction::LoadTellTarget(ZivInStream& in, char* line, LPCTSTR className)
{
    if (!LoadEvents(in, line))
        return 0;
    SetLoadingClass(in, className);
    if (!ReadTag(in, line, "$tt$", className))
        return 0;
    m_strTarget = in.ReadText(line);
    return 1;
}

// ---------------------------------------------------------------------------

BOOL CAction::UsesOwnHtml5Runtime(const CZivProjectFile* pDoc)
{
    const CZivProject* pProject = QxProjectOf(pDoc);
    return pProject && pProject->m_OwnHtml5Runtime ? TRUE : FALSE;
}

CString CAction::GetHtml5MouseWord() const
{
    return m_bPress || !m_bRollOver ? "down" : "over";
}

void CAction::AppendHtml5Line(CString& out, const CString& line)
{
    out += line;
    out += kHtml5LineEnd;
}

BOOL CAction::StatementContainsWord(const CString& statement, const CString& word)
{
    if (word.IsEmpty())
        return FALSE;
    CString text = statement;
    text.MakeLower();
    CString lowerWord = word;
    lowerWord.MakeLower();
    auto isWordChar = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_';
    };
    const std::string haystack(static_cast<LPCTSTR>(text));
    const std::string needle(static_cast<LPCTSTR>(lowerWord));
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
        const size_t end = at + needle.size();
        if ((at == 0 || !isWordChar(haystack[at - 1])) && (end >= haystack.size() || !isWordChar(haystack[end])))
            return TRUE;
    }
    return FALSE;
}

CString CAction::LoadText(UINT id)
{
    CString text;
    AfxLoadString(id, text);
    return text;
}

CZivProjectFile* CAction::DocumentOf(const CZivMovie* pMovie)
{
    return QxProjectFileOf(pMovie ? pMovie->GetDocument() : QxGetProject());
}

const CZivMovie* CAction::MovieOrMain(const CZivMovie* pMovie)
{
    if (pMovie)
        return pMovie;
    CZivProject* pProject = QxGetProject();
    return pProject ? pProject->GetMainMovie() : nullptr;
}

void CAction::GetObjectsTreeLines(CStringArray& lines, CZivMovie* pMovie) const
{
    CString text;
    GetDisplayText(text, pMovie);
    lines.Add(text);
}

void CAction::AddScriptLines(CStringArray& lines, const CString& script)
{
    CString text = script;
    text.Replace("\t", "   ");
    int start = 0;
    for (;;) {
        const int end = text.Find("\r\n", start);
        if (end < 0) {
            lines.Add(text.Mid(start));
            return;
        }
        lines.Add(text.Mid(start, end - start));
        start = end + 2;
    }
}
