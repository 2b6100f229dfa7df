// The slide-show transition table: "Bin/transition_id_table.txt" in the
// program folder holds one transition a line, its identifier, a space, one
// separator character and the name shown to the author.
#include "app/ZivApp.h"

#include "app/AppLists.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

#include <cstring>

namespace {

// The table's size; lines after the last slot are not read.
constexpr int kTransitionSlots = 160;
// A line of this many bytes or more ends the reading.
constexpr int kLineBuffer = 512;

} // namespace

void CZivApp::LoadTransitionIds()
{
    if (m_bTransitionIdsLoaded)
        return;
    // Set whatever follows: a missing file is reported once a run.
    m_bTransitionIdsLoaded = 1;
    const CString path = m_strProgramFolder + "/Bin/transition_id_table.txt";
    if (!SystemPath::Exists(path)) {
        AfxMessageBox("can't find transition_id_table.txtin Bin folder", MB_OK);
        return;
    }
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) {
        AfxMessageBox(AfxLoadStringOr(2038, "Could not open the file") + " " + path, MB_OK);
        return;
    }
    m_TransitionIds.DeleteAll();
    char line[kLineBuffer];
    while (m_TransitionIds.GetSize() < kTransitionSlots && file.ReadString(line, kLineBuffer)) {
        size_t length = std::strlen(line);
        // A line that does not fit the buffer ends the reading.
        if (length == kLineBuffer - 1 && line[length - 1] != '\n')
            break;
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
            line[--length] = '\0';
        const char* pSpace = std::strchr(line, ' ');
        const long p = pSpace ? static_cast<long>(pSpace - line) : -1;
        CString id;
        if (p > 0)
            id = CString(line, static_cast<int>(p));
        // The name is what follows the space and the separator after it.
        const long nameLength = static_cast<long>(length) - p - 2;
        CString name;
        if (nameLength > 0)
            name = CString(line + length - nameLength, static_cast<int>(nameLength));
        m_TransitionIds.Append(new CTransitionID(id, name));
    }
    file.Close();
}

int CZivApp::FindTransitionId(LPCTSTR lpszId) const
{
    for (int i = 0; i < m_TransitionIds.GetSize(); ++i)
        if (const CTransitionID* p = m_TransitionIds.At(i); p && p->m_strId == lpszId)
            return i;
    return -1;
}
