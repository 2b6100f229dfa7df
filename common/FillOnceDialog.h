// A dialog that fills its boxes a moment after it has opened, from a
// one-shot timer started when it opens, so that it shows before the work
// that fills it runs. A timer that cannot be had is reported ("Unable to
// obtain timer") and leaves the boxes empty; the close box and Esc stop a
// fill still pending.
#pragma once

#include "platform/Dialog.h"

class CFillOnceDialog : public CDialog
{
    DECLARE_DYNAMIC(CFillOnceDialog)
public:
    static constexpr UINT_PTR kFillTimer = 1223;

    CFillOnceDialog(UINT nIDTemplate, CWnd* pParent, UINT nFillDelay)
        : CDialog(nIDTemplate, pParent), m_nFillDelay(nFillDelay)
    {
    }

    // The fill timer's id while it runs, else 0.
    UINT_PTR GetTimerId() const { return m_nTimer; }

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnClose() override;
    void OnCancel() override;
    // Fills the boxes, once the timer fired.
    virtual void Fill() = 0;

    // Restarts the fill timer.
    void StartFillTimer();
    void StopFillTimer();

private:
    UINT m_nFillDelay;
    UINT_PTR m_nTimer = 0;
};
