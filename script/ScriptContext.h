// What one compilation of ActionScript 1/2 code into action records is told,
// and what it leaves: a plain record that the caller fills before the
// compile entry (CActionScriptCompiler::CompileActions and its kin) and
// reads after it. The compiler asks nothing of the document: the versions,
// the frames that gotoAndPlay and gotoAndStop resolve against and the
// folder of an #include come in here, and the marks of the player features
// the code uses go out here, for the caller to hand on.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <vector>

// The key frames and scenes of the timeline that a goto names. A key frame
// stands for its tween frames and itself; scenes start at a key frame.
struct CScriptFrameTable
{
    struct KeyFrame
    {
        CString strLabel;   // its name, the frame label a goto may give
        int nFrames = 1;    // the frames it stands for: its tween count + 1
    };
    struct Scene
    {
        CString strName;
        int nFirstKeyFrame = 0;   // the index of its first key frame
    };
    std::vector<KeyFrame> keyFrames;
    std::vector<Scene> scenes;
};

struct CScriptContext
{
    // The SWF version the code is made for: the file's (the export's).
    int nVersion = 0;
    // The SWF version the source is read in: names are lowercased below 7,
    // above 8 it is ActionScript 3. 0: none given, names keep their case.
    int nSourceVersion = 0;
    // The version the document is set to (0 when the export chooses it):
    // string literals in member-name position keep their case when it or
    // nVersion is 7 or more.
    int nDocumentVersion = 0;
    // The timeline the gotos of the code resolve against.
    CScriptFrameTable frames;
    // Whether a frame script gathers the strings it repeats into a constant
    // pool (a collecting pass ahead of the writing one); without it every
    // string is pushed inline.
    BOOL bConstantPool = TRUE;
    // The key frame named in error messages (none when empty).
    CString strKeyFrame;
    // Makes the path of an #include absolute (against the document's
    // folder); without it a path is used as it is written.
    std::function<void(CString& path)> makeAbsolutePath;

    // What the compilation leaves: its code uses a feature that only player
    // 6, or player 7, knows. Set, never cleared, by the compile.
    BOOL bNeedsVersion6 = FALSE;
    BOOL bNeedsVersion7 = FALSE;
};
