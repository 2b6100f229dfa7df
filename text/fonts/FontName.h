// CFontName: one installed face as the font lists show it: the face name,
// a second name (the same at first; the script-name look-ups match on it)
// and the character sets in which the system offers the face. The sets are
// counted in a fixed order of 18 rows, the last of which, "Other", stands
// for every code that has no row of its own.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CFontName : public CObject
{
    DECLARE_DYNAMIC(CFontName)
public:
    static constexpr int kCharSetRows = 18;

    CFontName(const CString& faceName, int charSet);
    ~CFontName() override = default;

    void AddCharSet(int charSet);
    int GetCharSetCount() const;
    // Row at the position among the offered sets: its code and name; a
    // position outside leaves both unchanged.
    void GetCharSet(int position, BYTE& charSet, CString& name) const;
    // The position of the code among the offered sets, or -1.
    int FindCharSet(int charSet) const;
    void GetFaceName(CString& name) const { name = m_strFaceName; }
    void GetSecondName(CString& name) const { name = m_strSecondName; }
    const CString& FaceName() const { return m_strFaceName; }
    CFontName* Clone() const;

private:
    CString m_strFaceName;
    CString m_strSecondName;
    int m_bCharSets[kCharSetRows] = {};
};
