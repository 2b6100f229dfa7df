/*
 * Finds a built-in text by exact, case-sensitive name in a table closed by a null name, and trims
 * blanks from resource lines.
 */
#include "platform/Resources.h"

#include <cstring>

extern const QxResourceEntry g_qxUiResources[];

const char* QxFindResource(const char* pszName)
{
    if (!pszName)
        return nullptr;
    for (const QxResourceEntry* p = g_qxUiResources; p->pszName; ++p)
        if (std::strcmp(p->pszName, pszName) == 0)
            return p->pszText;
    return nullptr;
}

std::string QxTrimResourceLine(const std::string& line)
{
    const size_t b = line.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return std::string();
    // For "  ab " b is 2 and e is 3, so two characters are kept.
    const size_t e = line.find_last_not_of(" \t\r");
    return line.substr(b, e - b + 1);
}
