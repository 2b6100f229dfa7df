#include "library/SwfBinary.h"

#include "file/ZivTagStream.h"
#include "model/ZivProject.h"

IMPLEMENT_DYNAMIC(CSwfBinary, CObject)

BOOL CSwfBinary::Save(ZivOutStream& out, CZivProjectFile* /*pDoc*/)
{
    if (m_nCheck != 1) {
        out.Context().WriteBugReport("bad CBinaryFile pointer");
        return 0;
    }
    out.Line("$bflb$");
    out.Item("$n$", m_strName);
    out.Item("$fi$", m_strFileName);
    out.Item("$lk$", m_LinkageName);
    out.Item("$cl$", m_ClassName);
    out.Item("$bc$", m_BaseClass);
    out.Item("$ex$", m_bExport ? 1 : 0);
    return out.Good() ? 1 : 0;
}

BOOL CSwfBinary::Load(ZivInStream& in, CZivProjectFile* /*pDoc*/, char* line)
{
    in.Context().m_LoadingClass = "CSwfBinary";
    // Each field: its tag, the name a message gives it and where it goes.
    struct Field
    {
        LPCTSTR tag;
        LPCTSTR shown;
        CString* value;
    };
    const Field fields[] = {
        {"$n$", "$name$", &m_strName},  {"$fi$", "$file$", &m_strFileName}, {"$lk$", nullptr, &m_LinkageName},
        {"$cl$", nullptr, &m_ClassName}, {"$bc$", nullptr, &m_BaseClass},
    };
    for (const Field& field : fields) {
        if (!in.ExpectTag(line, field.tag, nullptr, field.shown))
            return 0;
        *field.value = in.ReadText(line, kZivTextLimit);
    }
    int flag = 1;
    if (!in.ReadIntItem(line, "$ex$", nullptr, nullptr, flag, 1))
        return 0;
    m_bExport = flag;
    return 1;
}

void QxReleaseLibBinary(CObject* pEntry)
{
    auto* pBinary = dynamic_cast<CSwfBinary*>(pEntry);
    if (!pBinary) {
        delete pEntry;
        return;
    }
    pBinary->Release();
    if (pBinary->GetUseCount() < 1)
        delete pBinary;
}
