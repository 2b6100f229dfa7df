// The project records of the bitmap assets: one record form for every kind
// and list, which differ only in their tag.
#include "file/ZivTagStream.h"
#include "import/DavBitmap.h"
#include "import/ResBitmap.h"
#include "import/ShapeBitmap.h"
#include "model/ZivProject.h"

namespace {

BOOL WriteBitmapRecord(const CShapeBitmap& bitmap, ZivOutStream& out, LPCTSTR tag, LPCTSTR className)
{
    if (bitmap.m_nCheck != 1) {
        out.Context().WriteBugReport(CString("bad ") + className + " pointer");
        return 0;
    }
    out.Line(tag);
    out.Item("$fi$", bitmap.GetFileName());
    out.Item("$n$", bitmap.GetName());
    out.Item("$lk$", bitmap.m_LinkageName);
    out.Item("$cl$", bitmap.m_ClassName);
    out.Item("$bc$", bitmap.m_BaseClass);
    out.Item("$ex$", bitmap.m_bExport ? 1 : 0);
    return out.Good() ? 1 : 0;
}

} // namespace

BOOL CShapeBitmap::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return WriteBitmapRecord(*this, out, "$b$", "CShapeBitmap");
}

BOOL CShapeBitmap::SaveLibraryRecord(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return WriteBitmapRecord(*this, out, "$blb$", "CShapeBitmap");
}

BOOL CDavBitmap::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return WriteBitmapRecord(*this, out, "$dvb$", "CDavBitmap");
}

BOOL CDavBitmap::SaveLibraryRecord(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return WriteBitmapRecord(*this, out, "$dlb$", "CShapeBitmap");
}

BOOL CResBitmap::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return WriteBitmapRecord(*this, out, "$reb$", "CDavBitmap");
}

BOOL CShapeBitmap::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    in.Context().m_LoadingClass = "CShapeBitmap";
    constexpr int kTextLimit = kZivTextLimit;
    if (!in.ExpectTag(line, "$fi$", "$file$"))
        return 0;
    m_strFileName = in.ReadText(line, kTextLimit);
    if (in.Version() >= 63) {
        if (!in.ExpectTag(line, "$n$"))
            return 0;
        m_strName = in.ReadText(line, kTextLimit);
        if (!in.ExpectTag(line, "$lk$"))
            return 0;
        m_LinkageName = in.ReadText(line, kTextLimit);
    }
    return in.ReadExportClass(line, kTextLimit, m_ClassName, m_BaseClass, m_bExport);
}
