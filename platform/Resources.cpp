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
