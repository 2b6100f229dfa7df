// The trace file "bugreport.txt": internal consistency problems, each with
// what the user did just before it. It is kept in the user's own data folder,
// since the program folder may not be writable.
#include "app/ZivDoc.h"

#include "platform/SystemPath.h"
#include "platform/UserFolders.h"

#include <fstream>

CString CZivDoc::GetBugReportPath() const
{
    const CString folder = UserFolders::DataFolder();
    if (folder.IsEmpty())
        return CString();
    return folder + "/bugreport.txt";
}

void CZivDoc::WriteBugReport(const CString& text)
{
    const CString path = GetBugReportPath();
    if (path.IsEmpty())
        return;
    const std::string systemPath = SystemPath::ToSystemTarget(path).str();
    if (m_bBugReportFirstWrite) {
        std::ofstream start(systemPath, std::ios::binary | std::ios::trunc);
        if (!start)
            return;
        start << "\r\n";
        start.close();
        if (start.fail())
            return;
        m_bBugReportFirstWrite = 0;
    }
    std::ofstream out(systemPath, std::ios::binary | std::ios::app);
    if (!out)
        return;
    out << text.str() << "\r\n";
    out << m_AuditTrail.Print("\r\n").str();
}
