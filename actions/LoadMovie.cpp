#include "actions/LoadMovie.h"

#include "file/ZivTagStream.h"
#include "model/ZivProject.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CLoadMovie, CAction)
IMPLEMENT_DYNCREATE(CBtnLoadMovie, CLoadMovie)
IMPLEMENT_DYNCREATE(CUnloadMovie, CAction)
IMPLEMENT_DYNCREATE(CBtnUnloadMovie, CUnloadMovie)

namespace {

constexpr UINT IDS_LOAD_MOVIE = 2330;
constexpr UINT IDS_UNLOAD_MOVIE = 2331;
constexpr int kTypeLoadMovie = 5;
constexpr int kTypeUnloadMovie = 6;

// The URL and the level into a clone of a load-movie action; the answer is
// the clone.
template <typename T>
T* CopyLoadMovieInto(T* pClone, const CLoadMovie& source)
{
    pClone->m_strURL = source.m_strURL;
    pClone->m_nLevel = source.m_nLevel;
    return pClone;
}

} // namespace

CString QxLevelTarget(int level)
{
    CString target;
    target.Format("_level%d", level);
    return target;
}

CLoadMovie::CLoadMovie()
{
    SetKind(IDS_LOAD_MOVIE, kTypeLoadMovie);
}

CAction* CLoadMovie::Clone() const
{
    return CopyLoadMovieInto(NewWithEvents(*this), *this);
}

BOOL CLoadMovie::SaveFields(ZivOutStream& out, LPCTSTR tag) const
{
    out.Line(tag);
    out.Line("$url$").Value(m_strURL);
    out.Line("$lev$").Value(m_nLevel);
    return out.Good() ? 1 : 0;
}

int CLoadMovie::LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass)
{
    (void)messageClass;
    if (!ReadTag(in, line, "$url$", "CLoadMovie"))
        return 0;
    m_strURL = in.ReadText(line);
    if (!ReadTag(in, line, "$lev$", "CLoadMovie"))
        return 0;
    m_nLevel = in.ReadInt(line);
    return 1;
}

BOOL CLoadMovie::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$lom$");
}

int CLoadMovie::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CLoadMovie");
    return LoadFields(in, line);
}

void CLoadMovie::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteRecords(pWriter,
                     [&](CSwfActionBuffer& actions) { actions.WriteGetUrl(m_strURL, QxLevelTarget(m_nLevel)); });
}

CAction* CBtnLoadMovie::Clone() const
{
    return CopyLoadMovieInto(NewWithEvents(*this), *this);
}

// ---------------------------------------------------------------------------

CUnloadMovie::CUnloadMovie()
{
    SetKind(IDS_UNLOAD_MOVIE, kTypeUnloadMovie);
}

CAction* CUnloadMovie::Clone() const
{
    CUnloadMovie* pClone = NewWithEvents(*this);
    pClone->m_nLevel = m_nLevel;
    return pClone;
}

BOOL CUnloadMovie::SaveFields(ZivOutStream& out, LPCTSTR tag) const
{
    out.Line(tag);
    out.Line("$lev$").Value(m_nLevel);
    return out.Good() ? 1 : 0;
}

int CUnloadMovie::LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass)
{
    (void)messageClass;
    if (!ReadTag(in, line, "$lev$", "CUnloadMovie"))
        return 0;
    m_nLevel = in.ReadInt(line);
    return 1;
}

BOOL CUnloadMovie::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$ulm$");
}

int CUnloadMovie::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CUnloadMovie");
    return LoadFields(in, line);
}

void CUnloadMovie::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteRecords(pWriter, [&](CSwfActionBuffer& actions) { actions.WriteGetUrl("", QxLevelTarget(m_nLevel)); });
}

CAction* CBtnUnloadMovie::Clone() const
{
    CBtnUnloadMovie* pClone = NewWithEvents(*this);
    pClone->m_nLevel = m_nLevel;
    return pClone;
}

// ---------------------------------------------------------------------------
// Texts.

namespace {

constexpr UINT IDS_LOAD_MOVIE_TEXT = 2297;
constexpr UINT IDS_LOAD_SHORT = 2298;
constexpr UINT IDS_UNLOAD_AT_LEVEL = 2299;
constexpr UINT IDS_UNLOAD_SHORT = 2300;
constexpr UINT IDS_AT_LEVEL = 2539;

} // namespace

void CLoadMovie::GetDescription(CString& text) const
{
    CString level;
    level.Format(" %d", m_nLevel);
    text = LoadText(IDS_LOAD_MOVIE_TEXT) + m_strURL + LoadText(IDS_AT_LEVEL) + level;
}

void CUnloadMovie::GetDescription(CString& text) const
{
    CString level;
    level.Format("%d", m_nLevel);
    text = LoadText(IDS_UNLOAD_AT_LEVEL) + level;
}

// ---------------------------------------------------------------------------
// The button forms

CBtnLoadMovie::CBtnLoadMovie() : TButtonForm({"$blom$", "CBtnLoadMovie", IDS_LOAD_SHORT}) {}

CBtnUnloadMovie::CBtnUnloadMovie() : TButtonForm({"$bulm$", "CBtnUnloadMovie", IDS_UNLOAD_SHORT}) {}
