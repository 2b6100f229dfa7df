/*
 * Runs the modal editor of a standard effect and writes the answers back into that effect. Each
 * Edit method fills its dialog from the effect, leaves the effect untouched and returns 0 unless
 * the dialog ends with OK, and otherwise stores the values and tells the caller whether there is
 * something to act on.
 */
#include "effects/dialogs/EffectEditors.h"

#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "effects/dialogs/TransitionEditDlgs.h"
#include "platform/FileDialog.h"
#include "platform/StringTable.h"

int CDialogEffectHost::Edit(CSimpleTransition& effect, BOOL bAdding)
{
    CFadeInDlg dlg(effect.m_name, effect.GetTransitionFrames(), effect.GetAddFrames(), bAdding);
    if (dlg.DoModal() != IDOK)
        return 0;
    // The comparison has to come before the setters; after them both sides would be equal.
    const BOOL bChanged = dlg.m_nFrames != effect.GetTransitionFrames() || dlg.m_bAddFrames != effect.GetAddFrames();
    effect.SetFrameCount(dlg.m_nFrames);
    effect.SetAddFrames(dlg.m_bAddFrames);
    // A confirmed new effect counts as a change even with its default values: adding returns
    // nonzero, while OK on an existing effect with nothing altered returns 0.
    return bChanged || bAdding;
}

int CDialogEffectHost::Edit(CZoom& effect, BOOL bAdding)
{
    CZoomEffectDlg dlg(effect.m_name, effect.GetTransitionFrames(), effect.GetZoomPercent(), effect.GetAddFrames(),
                       bAdding);
    if (dlg.DoModal() != IDOK)
        return 0;
    const BOOL bChanged = dlg.m_nFrames != effect.GetTransitionFrames() || dlg.m_bAddFrames != effect.GetAddFrames()
                       || dlg.m_nZoomPercent != effect.GetZoomPercent();
    effect.SetFrameCount(dlg.m_nFrames);
    effect.SetAddFrames(dlg.m_bAddFrames);
    effect.SetZoomPercent(dlg.m_nZoomPercent);
    return bChanged || bAdding;
}

int CDialogEffectHost::Edit(CSpinEffect& effect, BOOL bAdding)
{
    CSpinEffectDlg dlg(effect.GetDirection(), effect.GetDegrees());
    if (dlg.DoModal() != IDOK)
        return 0;
    // The spin editor has no frame settings, so bAdding matters here only for the result.
    const BOOL bChanged = dlg.m_nDirection != effect.GetDirection() || dlg.m_nDegrees != effect.GetDegrees();
    effect.SetDirection(dlg.m_nDirection);
    effect.SetDegrees(dlg.m_nDegrees);
    return bChanged || bAdding;
}

int CDialogEffectHost::Edit(CRotateEffect& effect, BOOL bAdding)
{
    CRotateEffectDlg dlg(effect.GetDirection(), effect.GetDegrees(), effect.GetInitialFramesFlag(),
                         effect.GetFinalFramesFlag(), effect.GetAllFramesFlag(), effect.GetStartFrames(),
                         effect.GetEndFrames(), effect.GetAddFrames(), bAdding);
    if (dlg.DoModal() != IDOK)
        return 0;
    // The frame counts are compared even when their span is not ticked, so a new count for an
    // unused span is also reported as a change.
    const BOOL bChanged = dlg.m_nDirection != effect.GetDirection() || dlg.m_nDegrees != effect.GetDegrees()
                       || dlg.m_bInitialFrames != effect.GetInitialFramesFlag()
                       || dlg.m_bFinalFrames != effect.GetFinalFramesFlag()
                       || dlg.m_bAllFrames != effect.GetAllFramesFlag()
                       || dlg.m_nInitialFrames != effect.GetStartFrames()
                       || dlg.m_nFinalFrames != effect.GetEndFrames() || dlg.m_bAddFrames != effect.GetAddFrames();
    effect.SetDirection(dlg.m_nDirection);
    effect.SetDegrees(dlg.m_nDegrees);
    effect.SetInitialFramesFlag(dlg.m_bInitialFrames);
    effect.SetFinalFramesFlag(dlg.m_bFinalFrames);
    effect.SetAllFramesFlag(dlg.m_bAllFrames);
    // Written as initial and final counts, these are the values read above through GetStartFrames
    // and GetEndFrames.
    effect.SetInitialFrameCount(dlg.m_nInitialFrames);
    effect.SetFinalFrameCount(dlg.m_nFinalFrames);
    effect.SetAddFrames(dlg.m_bAddFrames);
    return bChanged || bAdding;
}

CString CDialogEffectHost::ChoosePreloaderFile()
{
    // The dialog accepts only a file that exists. Cancelling gives an empty string, which callers
    // must take as no choice.
    CFileDialog dialog(TRUE, "ziv", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, QxLoadText(2724));
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}
