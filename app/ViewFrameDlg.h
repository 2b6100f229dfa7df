// CViewFrame: a small window that pops up beside a frame-choosing button of
// another dialog and shows a scaled picture of the key frame chosen there.
// Its left edge is at the right edge of the button that opened it, its
// bottom 5 pixels above the button's top. A window without a key frame
// shows only the stage colour.
#pragma once

#include "common/PreviewMovieBtn.h"
#include "platform/Dialog.h"

class CKeyFrame;

class CViewFrame : public CDialog, public CPreviewOwner
{
    DECLARE_DYNAMIC(CViewFrame)
public:
    static constexpr UINT IDD = 354;
    static constexpr UINT IDC_FRAME = 1247;

    // rcAnchor: the opening button's rectangle in screen coordinates.
    CViewFrame(CKeyFrame* pKeyFrame, const CString& caption, const CRect& rcAnchor, CWnd* pParent = nullptr);

    CKeyFrame* GetKeyFrame() const { return m_pKeyFrame; }
    CViewFrameBtn& GetFrameButton() { return m_btnFrame; }

    // The key frame paints its thumbnail into the button's surface.
    void PaintPreview(CPreviewMovieBtn* pButton) override;
    CWnd* GetPreviewWindow() override { return this; }

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CKeyFrame* m_pKeyFrame;   // not owned
    CString m_strCaption;
    CPoint m_anchor;          // x: the anchor's right edge, y: its top
    CViewFrameBtn m_btnFrame;
};
