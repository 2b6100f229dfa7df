// Copies of a definition's motion scripts (and, for the 3D effect
// command, its 3D effects) kept by the effect commands for their undo and
// redo steps.
#pragma once

#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CEffect;
class CShapeParent;
class CZivDoc;

struct QxDefinitionEffects
{
    BOOL bWith3d = FALSE;   // the 3D effects are kept and given back too
    std::vector<std::unique_ptr<CEffect>> effects3d;
    std::vector<std::unique_ptr<CEffect>> scripts;
};

// Copies of the definition's motion scripts, and of its 3D effects with
// bWith3d.
QxDefinitionEffects QxCopyDefinitionEffects(const CShapeParent& parent, BOOL bWith3d);

// Whether the definition is one of the document's.
BOOL QxIsDefinitionOf(CZivDoc* pDoc, const CShapeParent* pParent);

// Gives the definition, when it is still one of the open document's,
// copies of the lists kept (its 3D effects are left alone when they were
// not kept), and refreshes the views.
void QxRestoreDefinitionEffects(CShapeParent* pParent, const QxDefinitionEffects& lists);
