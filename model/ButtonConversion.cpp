// Turning a symbol instance into a button and back. Being a button is
// recorded on the definition (its button flag, "$bt$"); the movie preparation
// before drawing and export makes the real button of a flagged definition.
// These steps set or clear the flag and drop the settings that do not fit
// the new state.

#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "platform/StringTable.h"

namespace {

// Text 2528: "Cannot have a button within a button state."
constexpr UINT kNoButtonInState = 2528;

// While a button's states are being edited no new button can be made.
bool RefuseInButtonState()
{
    if (!QxMainWindow().bEditingButtonMovie)
        return false;
    QxRunReport().Tell(QxLoadText(kNoButtonInState), MB_OK, ReportSeverity::kWarning);
    return true;
}

void RemoveScriptedEffects(CShapeParent* pParent)
{
    if (pParent == nullptr)
        return;
    pParent->RemoveAllMotionScripts();
    pParent->RemoveAll3dEffects();
}

} // namespace

void ShapeByFrame::ToggleButton()
{
    if (!IsEditable() || !IsSelected() || !IsSymbol())
        return;
    if (IsButton()) {
        SetIsButton(0);
        return;
    }
    if (RefuseInButtonState())
        return;
    SetIsButton(1);
    RemoveScriptedEffects(m_pParent);
}

void ShapeByFrame::SetIsButton(int on)
{
    CShapeParent* pParent = m_pParent;
    if (pParent == nullptr)
        return;
    pParent->m_bBt = on;
    if (!on) {
        // Back to a plain symbol: nothing of the button is kept.
        pParent->SetOverState(nullptr);
        pParent->SetDownState(nullptr);
        pParent->SetUpSound(nullptr);
        pParent->SetOverSound(nullptr);
        pParent->SetDownSound(nullptr);
        pParent->DeleteActions();
        pParent->SetHasStates(0);
        pParent->SetUpSoundLoop(0);
        pParent->SetOverSoundLoop(0);
        pParent->SetDownSoundLoop(0);
        pParent->SetHitArea(100);
        return;
    }
    // A button is never a mask.
    pParent->SetIsMask(0);
    pParent->SetMaskDepth(-1);
    if (m_bMarked) {
        pParent->DeleteSpinRotateEffects();
        pParent->DeleteTransitions();
    }
}

void CShapeGroup::ToggleButton()
{
    if (!IsSelectedAndEditable()) {
        for (int i = 0; i < m_Members.GetSize(); ++i) {
            if (ShapeByFrame* p = m_Members.GetAt(i))
                p->ToggleButton();
        }
        return;
    }
    // A group is never a button instance itself: it always takes the way to
    // the button.
    if (RefuseInButtonState())
        return;
    SetIsButton(1);
    RemoveScriptedEffects(m_pParent);
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* p = m_Members.GetAt(i);
        if (p == nullptr)
            continue;
        p->SetIsButton(0);
        RemoveScriptedEffects(p->GetParentShape());
    }
}
