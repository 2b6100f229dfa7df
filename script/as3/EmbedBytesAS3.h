// CEmbedBytes: a file that Embed metadata on a class of a class file asks
// to be carried in the published movie for that class (the class, its
// package, the file and, for a font, the font name). The document keeps
// them in its embed list (the build state) and owns them.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CEmbedBytes : public CObject
{
public:
    CEmbedBytes(const CString& strClassName, const CString& strPackage, const CString& strSource)
        : m_strClassName(strClassName), m_strPackage(strPackage), m_strSource(strSource)
    {
    }
    ~CEmbedBytes() override = default;

    CString m_strClassName;
    CString m_strPackage;
    CString m_strSource;
    CString m_strFontName;
};
