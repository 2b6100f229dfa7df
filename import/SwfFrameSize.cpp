#include "import/SwfFrameSize.h"

#include "import/swf/InputScript.h"

BOOL QxSwfFrameSizeOf(const std::vector<BYTE>& file, int& width, int& height)
{
    width = height = 0;
    CSwfFileDetails details;
    details.SetQuiet(TRUE);
    if (!details.ImportBytes(file))
        return FALSE;
    width = details.m_nWidth;
    height = details.m_nHeight;
    return TRUE;
}

BOOL QxReadSwfFrameSize(const CString& path, int& width, int& height)
{
    width = height = 0;
    CSwfFileDetails details;
    details.SetQuiet(TRUE);
    if (!details.ImportFile(path))
        return FALSE;
    width = details.m_nWidth;
    height = details.m_nHeight;
    return TRUE;
}
