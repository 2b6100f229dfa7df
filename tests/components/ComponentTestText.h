// Small helpers of the component tests: a program string as a standard one
// (for readable failures) and a text parameter as the item editor makes
// the items of a list.
#pragma once

#include "effects/Parameter.h"
#include "platform/String.h"

#include <string>

namespace qxtest {

inline std::string S(const CString& text)
{
    return std::string(static_cast<LPCTSTR>(text));
}

inline CParameter* Item(const char* label, const char* value)
{
    auto* p = new CTextParm;
    p->SetName(label);
    p->SetText(value);
    return p;
}

} // namespace qxtest
