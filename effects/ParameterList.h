// CParameterList: the list of a movie clip's own parameters in the
// movie-clip parameters dialog. Its label column takes half the list's
// width less 102 pixels, plus 8.
#pragma once

#include "effects/BaseParameterList.h"

class CParameterList : public CBaseParameterList
{
    DECLARE_DYNAMIC(CParameterList)
public:
    CParameterList() = default;

    void GetLabelWidth(int listWidth, int* pWidth) override { *pWidth = (listWidth - 102) / 2 + 8; }
};
