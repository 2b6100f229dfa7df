// ABC modules on the pass a test's code is generated in: the collecting
// pass (values are added to the pools) or the writing pass (values are only
// looked up), as an export's first-pass and writing writers begin them.
#pragma once

#include "script/as3/AbcModule.h"

namespace as3test {

struct CollectingModule : CAbcModule
{
    explicit CollectingModule(int version = 0) { BeginPass(TRUE, version); }
};

struct WritingModule : CAbcModule
{
    explicit WritingModule(int version = 0) { BeginPass(FALSE, version); }
};

} // namespace as3test
