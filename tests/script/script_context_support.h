// The compile context the script tests that run without a project give
// the compilers.
#pragma once

#include "platform/String.h"
#include "script/ScriptContext.h"

namespace scripttest {

// Version 8 code of the key frame "intro"; an #include is looked for in a
// folder that does not exist.
inline CScriptContext MakeContext()
{
    CScriptContext context;
    context.nVersion = 8;
    context.nSourceVersion = 8;
    context.nDocumentVersion = 8;
    context.frames.keyFrames = {{"intro", 1}};
    context.strKeyFrame = "intro";
    context.makeAbsolutePath = [](CString& path) { path = "/no-such-folder-of-includes/" + path; };
    return context;
}

} // namespace scripttest
