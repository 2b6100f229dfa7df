// Copies of a definition's effect lists kept by the effect commands for
// their undo and redo steps: its motion scripts, and as the command needs
// them its 3D effects, its transitions, its spin and rotate effects and its
// drop shadow.
#pragma once

#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CEffect;
class CShapeParent;
class CZivDoc;

// The lists a copy holds, to be or-ed together.
enum : UINT {
    kQxScriptList = 1,
    kQx3dList = 2,
    kQxTransitionList = 4,
    kQxSpinRotateList = 8,
    kQxShadowSettings = 16,
};

struct QxDefinitionEffects
{
    UINT nLists = kQxScriptList;   // only these are kept and given back
    std::vector<std::unique_ptr<CEffect>> effects3d;
    std::vector<std::unique_ptr<CEffect>> scripts;
    std::vector<std::unique_ptr<CEffect>> transitions;
    std::vector<std::unique_ptr<CEffect>> spinRotates;
    // The drop shadow: on, x and y offset, transparency, colour.
    BOOL bShadow = FALSE;
    int nShadowX = 0, nShadowY = 0, nShadowTransparency = 0;
    COLORREF crShadow = 0;
    // Every effect of the lists kept was copied (an effect of a kind that
    // cannot be copied is missing from its list).
    BOOL bComplete = TRUE;
};

// Copies of the definition's lists named by nLists.
QxDefinitionEffects QxCopyDefinitionEffects(const CShapeParent& parent, UINT nLists);

// Whether the definition is one of the document's.
BOOL QxIsDefinitionOf(CZivDoc* pDoc, const CShapeParent* pParent);

// Gives the definition, when it is still one of the open document's,
// copies of the lists kept (the others are left alone), and refreshes the
// views.
void QxRestoreDefinitionEffects(CShapeParent* pParent, const QxDefinitionEffects& lists);
