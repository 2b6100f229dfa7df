// CInstalledFonts: the faces installed on the system, as the main window
// lists them for the text dialogs: each face with the character sets it is
// installed in, and the names of the scripts those sets stand for.
#pragma once

#include "platform/String.h"

class CFontName;

class CInstalledFonts
{
public:
    virtual ~CInstalledFonts() = default;
    virtual int GetFontCount() const = 0;
    // The face at the index (0 to GetFontCount() - 1), owned by the list.
    virtual CFontName* GetFontName(int index) const = 0;
    // The script name of the face's code-page character set, and of one of
    // its character sets; empty when the face or the set is not listed.
    virtual void GetScriptNameForCodePage(const CString& face, CString& out) const = 0;
    virtual void GetScriptNameForCharset(const CString& face, int charSet, CString& out) const = 0;
};
