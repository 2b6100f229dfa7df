// The question asked before a movie clip or a button is copied into another
// place: share the symbol's own frames with the copy, or give the copy a
// complete copy of them. "Copy Movie Clip" (4627) asks it of a clip, "Copy
// Button" (4640) of a button and its states. m_nChoice is 0 for sharing and
// 1 for the complete copy; a dialog that does not end with OK leaves it.
#pragma once

#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/Dialog.h"

class CMovieClipCopyDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4627, IDD_BUTTON = 4640, IDC_SHARE = 1461, IDC_COMPLETE = 1462;
    explicit CMovieClipCopyDlg(CWnd* pParent, BOOL bButton = FALSE)
        : CDialog(bButton ? IDD_BUTTON : IDD, pParent), m_bButton(bButton)
    {
    }
    int m_nChoice = 0;

protected:
    void BuildControls() override
    {
        if (m_bButton) {
            SetTemplate("Copy Button", 200, 76);
            AddStatic("Button States", IDC_STATIC, 7, 7, 186, 8);
            AddButton("Share button states", IDC_SHARE, 14, 19, 179, 10, BS_AUTORADIOBUTTON | WS_GROUP);
            AddButton("Make a complete copy of button states", IDC_COMPLETE, 14, 33, 179, 10, BS_AUTORADIOBUTTON);
        } else {
            SetTemplate("Copy Movie Clip", 200, 76);
            AddStatic("Movie Clip Frames", IDC_STATIC, 7, 7, 186, 8);
            AddButton("Share movie clip frames", IDC_SHARE, 14, 19, 179, 10, BS_AUTORADIOBUTTON | WS_GROUP);
            AddButton("Make a complete copy of movie clip frames", IDC_COMPLETE, 14, 33, 179, 10,
                      BS_AUTORADIOBUTTON);
        }
        AddButton("OK", IDOK, 88, 55, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("Cancel", IDCANCEL, 143, 55, 50, 14);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Radio(pDX, IDC_SHARE, m_nChoice);
    }

private:
    BOOL m_bButton;
};

// Clips, buttons and the imported clip kinds; a component by its definition.
inline BOOL QxIsSpriteLike(const ShapeByFrame* pShape)
{
    const CShapeParent* pParent = pShape->GetParentShape();
    return pShape->IsClipLike() || (pParent && pParent->IsClipLikeDefinition());
}
