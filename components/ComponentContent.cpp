#include "components/ComponentContent.h"

#include "file/ZivTagStream.h"

#include <sstream>

struct CComponentContent::Writer
{
    std::ostringstream text;
    ZivRecordContext context;
    ZivOutStream out{text, context};
};

CComponentContent::CComponentContent() : m_pWriter(std::make_unique<Writer>()) {}

CComponentContent::~CComponentContent() = default;

ZivOutStream& CComponentContent::Out()
{
    if (!m_pWriter)
        m_pWriter = std::make_unique<Writer>();
    return m_pWriter->out;
}

void CComponentContent::AddValue(long long value)
{
    m_Values.push_back(value);
    Out().Stream() << value << "\r\n";
}

void CComponentContent::SetPath(const CString& path)
{
    m_strPath = path;
    Out().Value(path);
}

void CComponentContent::Finish()
{
    if (m_pWriter)
        m_strRecord = m_pWriter->text.str().c_str();
    m_pWriter.reset();
}
