// CMovieFile: the base of the SWF writers. It adds nothing to the object
// base; the writers' interface is CExportSwf.
#pragma once

#include "platform/Object.h"

class CMovieFile : public CObject
{
    DECLARE_DYNAMIC(CMovieFile)
public:
    CMovieFile() = default;
    ~CMovieFile() override = default;
};
