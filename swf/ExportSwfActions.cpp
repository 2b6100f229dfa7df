// The action blocks of the writer: the DoAction tag around a frame's
// actions, the length of a button's condition records, and the copy of the
// records built in an action buffer (swf/SwfActionBuffer.h), which encodes
// every action.
#include "swf/ExportSwf.h"
#include "swf/SwfActionCodes.h"
#include "swf/SwfTagCodes.h"

#include <cstring>

CSwfActionBuffer CExportSwf0::MakeActionBuffer() const
{
    return CSwfActionBuffer(m_nVersion);
}

BOOL CExportSwf0::WriteActionBytes(const CSwfActionBuffer& actions)
{
    const int count = actions.GetSize();
    if (count <= 0)
        return TRUE;
    if (!ReserveAligned(count))
        return FALSE;
    const int start = m_nWritePos;
    std::memcpy(m_pBuffer.get() + start, actions.GetData(), static_cast<size_t>(count));
    m_nWritePos += count;
    if (actions.GetActionMark() >= 0)
        m_nActionMark = start + actions.GetActionMark();
    return TRUE;
}

BOOL CExportSwf0::WriteBareAction(int code)
{
    CSwfActionBuffer actions = MakeActionBuffer();
    actions.WriteAction(code);
    return WriteActionBytes(actions);
}

void CExportSwf0::BeginDoAction()
{
    Flush(FALSE);
    m_nScriptTagStart = GetFilePosition();
    BeginTag(kTagDoAction);
}

void CExportSwf0::EndActions()
{
    WriteBareAction(kActionEnd);
    EndTag(FALSE);
    if (m_nScriptTagStart >= 0)
        m_nScriptBytes += GetFilePosition() - m_nScriptTagStart;
    m_nScriptTagStart = -1;
}

void CExportSwf0::PatchActionLength(BOOL bLast)
{
    if (m_nActionMark < 0 || m_nActionMark + 2 > m_nWritePos)
        return;
    const int length = bLast ? 0 : m_nWritePos - m_nActionMark;
    SaveAndSeek(m_nActionMark);
    WriteU16(length);
    RestorePosition();
}
