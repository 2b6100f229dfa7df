// The classes of the objects that carry an ActionScript 3 motion script.
//
// Such an object is placed as a clip of a class of its own,
//
//   qx.instances.__MotionScript<n>  extends qx.motion.MotionScript; its one
//                                   frame runs the script's code and then
//                                   runScript()
//   qx.instances.main__<n>          extends flash.display.MovieClip: the
//                                   clip inside it, which holds one clip
//                                   "sub__<n>_<j>" per letter
//
// n counting the objects of one export from 0. The program build makes the
// two timelines below for the class model only and drops them with the
// program; the clips the file holds are written afterwards by the
// motion-script clip pass from the object itself, which numbers them by the
// same n (the SymbolClass entries take the object's clip id, and the main
// clip's is the one written just before it).
#pragma once

#include "platform/String.h"

#include <memory>

class CShapeParent;
class CShapeSprite;
class CZivProject;

struct QxMotionScriptClasses
{
    CShapeParent* pObject = nullptr;       // carries the script; not owned
    std::unique_ptr<CShapeSprite> pClip;   // the generated clip, its timeline of one key frame
    CShapeSprite* pMain = nullptr;         // the main clip inside it (owned by the clip)
    CString className;                     // "__MotionScript" n, unique among the file's names
    CString mainName;                      // "main__" n
    CString script;                        // the clip's frame script: the code and its call
};

// The classes of the object's first ActionScript 3 motion script, numbered
// n; every ActionScript 3 script of the object takes n as the number of the
// clip it builds. FALSE, with a message, when the script's code cannot be
// made from its description; FALSE without one when the object has no such
// script. The project's modified flag stays as it was.
BOOL QxBuildMotionScriptClasses(CZivProject& project, CShapeParent& object, int n, QxMotionScriptClasses& out);
