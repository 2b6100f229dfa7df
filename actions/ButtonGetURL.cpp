#include "actions/ButtonGetURL.h"

#include "file/ZivTagStream.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CGetURL, CAction)
IMPLEMENT_DYNCREATE(CBtnGetURL, CGetURL)
IMPLEMENT_DYNCREATE(CGoToUrlOnRelease, CBtnGetURL)

namespace {

constexpr UINT IDS_GET_URL = 2332;
constexpr int kTypeGetURL = 8;

// A tag line that must be the given tag; the message names messageClass.
BOOL ReadTag(ZivInStream& in, char* line, LPCTSTR tag, LPCTSTR messageClass)
{
    in.ReadLine(line);
    if (std::strcmp(line, tag) == 0)
        return 1;
    ZivTagStreamError::ExpectedTag(tag, messageClass);
    return 0;
}

} // namespace

CGetURL::CGetURL()
{
    SetKind(IDS_GET_URL, kTypeGetURL);
}

CAction* CGetURL::Clone() const
{
    return CloneWithAddress(*this);
}

BOOL CGetURL::SaveFields(ZivOutStream& out, LPCTSTR tag)
{
    out.Line(tag);
    out.Line("$url$").Value(m_strURL);
    out.Line("$win$").Value(m_strWindow);
    return out.Good() ? 1 : 0;
}

int CGetURL::LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass)
{
    if (!ReadTag(in, line, "$url$", messageClass))
        return 0;
    m_strURL = in.ReadText(line);
    if (!ReadTag(in, line, "$win$", messageClass))
        return 0;
    m_strWindow = in.ReadText(line);
    return 1;
}

BOOL CGetURL::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$gur$");
}

int CGetURL::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    // The open command's failure message names the class this way.
    SetLoadingClass(in, "CGetUrl");
    return LoadFields(in, line, "CGetURL");
}

// ---------------------------------------------------------------------------

CAction* CBtnGetURL::Clone() const
{
    return CloneWithAddress(*this);
}

BOOL CBtnGetURL::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    if (!SaveFields(out, "$bgur$"))
        return 0;
    return SaveEvents(out);
}

int CBtnGetURL::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CBtnGetURL");
    if (!LoadFields(in, line, "CBtnGetURL"))
        return 0;
    return LoadEvents(in, line);
}

int CGoToUrlOnRelease::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CGoToUrlOnRelease");
    m_bRelease = 1;
    return LoadFields(in, line, "CGoToUrlOnRelease");
}
