// The class that sets up one placed version-9 component in an ActionScript 3
// movie. Each such component has a one-frame clip of its own whose class
// is the component class ("qx.components.CheckBox"); the export gives that
// clip an instance class of the package "qx.instances" instead, which
// extends the component class and, in its set-up, gives the component the
// project's values (colours, text, items) at its size on the stage in the
// look of its skin.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CShapeParent;
class CAs3BuildState;
class CZivProject;

// For a version-9 component: declares and compiles its instance class,
// "__" + the component class's short name + a number, in "qx.instances",
// and gives its package and name; the clip is then bound to it. FALSE, with
// nothing made, for any other object and for a component whose clip has no
// component class.
BOOL QxDeclareComponentInstanceClass(CAs3BuildState& state, CShapeParent& object, CString& package, CString& className);

// The size the component is placed at: its state in the first key frame
// of a timeline of the document that holds it; FALSE when none holds it.
BOOL QxPlacedComponentSize(CZivProject& project, const CShapeParent& object, float& width, float& height);
