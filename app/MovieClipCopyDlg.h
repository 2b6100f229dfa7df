// The question asked before a movie clip or a button is copied into another
// place: share the symbol's own frames with the copy, or give the copy a
// complete copy of them. "Copy Movie Clip" (4627) asks it of a clip, "Copy
// Button" (4640) of a button and its states. m_nChoice is 0 for sharing and
// 1 for the complete copy; a dialog that does not end with OK leaves it.
// Its help button shows the page about sharing or copying the frames.
#pragma once

#include "common/ContextHelpDlg.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

class CMovieClipCopyDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4627, IDD_BUTTON = 4640, IDC_SHARE = 1878, IDC_COMPLETE = 1879, IDC_HELP = 1674;
    // The help pages' strings: "Context Help\completecopy.htm" and
    // "Context Help\completebtncopy.htm".
    static constexpr UINT IDS_HELP = 949, IDS_HELP_BUTTON = 963;
    explicit CMovieClipCopyDlg(CWnd* pParent, BOOL bButton = FALSE)
        : CDialog(bButton ? IDD_BUTTON : IDD, pParent), m_bButton(bButton)
    {
        MapCommand(IDC_HELP, [this] {
            CContextHelpDlg help(m_bButton ? IDS_HELP_BUTTON : IDS_HELP, CContextHelpDlg::IDD, nullptr);
            help.DoModal();
        });
    }
    int m_nChoice = 0;

protected:
    void BuildControls() override
    {
        SetTemplate(m_bButton ? "Copy Button" : "Copy Movie Clip", 252, 67);
        AddButton(m_bButton ? "Button States" : "Movie Clip Frames", IDC_STATIC, 22, 7, 168, 50, BS_GROUPBOX);
        AddButton(m_bButton ? "Share button states" : "Share movie clip frames", IDC_SHARE, 30, 20, 155, 10,
                  BS_AUTORADIOBUTTON | WS_GROUP);
        AddButton(m_bButton ? "Make a complete copy of button states" : "Make a complete copy of movie clip frames",
                  IDC_COMPLETE, 30, 36, 155, 10, BS_AUTORADIOBUTTON);
        AddButton("OK", IDOK, 197, 24, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("Cancel", IDCANCEL, 197, 41, 50, 14);
        AddButton("help", IDC_HELP, 2, 1, 16, 14);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (CWnd* pHelp = GetDlgItem(IDC_HELP))
            static_cast<CButton*>(pHelp)->SetTip("Help");
        return TRUE;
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
