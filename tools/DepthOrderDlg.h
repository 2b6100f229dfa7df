// The depth order dialogs of Objects > Change Depth: Bring Forward lists the
// objects above the topmost selected object of the current key frame (top
// of the stack first), Send Backward those below the bottommost selected
// one (nearest first). The author picks the object the selection goes
// above (below); the command then moves the selected objects with
// QxMoveSelectionByDepth. The dialogs change nothing themselves. Beside
// the list a thumbnail shows the object of the list's cursor row; objects
// whose definitions are kept out of depth lists are not listed.
#pragma once

#include "platform/Dialog.h"
#include "tools/Thumbnail.h"

#include <set>
#include <vector>

class CKeyFrame;
class CShapeParent;
class CZivMovie;
class ShapeByFrame;

class CDepthOrderDlg : public CDialog
{
public:
    static constexpr UINT IDC_LIST_ABOVE = 1108, IDC_LIST_BELOW = 1111, IDC_THUMB_ABOVE = 1110, IDC_THUMB_BELOW = 1112;

    // The list of the current key frame's objects above the selection
    // (bAbove) or below it.
    CDepthOrderDlg(UINT nIDTemplate, BOOL bAbove, CKeyFrame* pFrame, CWnd* pParentWnd = nullptr);

    // The definitions of the listed rows, in row order.
    const std::vector<CShapeParent*>& GetListed() const { return m_Listed; }
    // The row chosen (0 after filling).
    int GetChosenRow() const { return m_nChosen; }
    // The definition of the chosen row, or none when the list is empty.
    CShapeParent* GetChosen() const;
    // The object of the current key frame the list's cursor row shows.
    ShapeByFrame* GetShown() const { return m_Thumbnail.m_pShape; }
    const CThumbnail& GetThumbnail() const { return m_Thumbnail; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelChange();

private:
    UINT ListId() const { return m_bAbove ? IDC_LIST_ABOVE : IDC_LIST_BELOW; }
    UINT ThumbnailId() const { return m_bAbove ? IDC_THUMB_ABOVE : IDC_THUMB_BELOW; }
    void Fill();
    void ShowRow(int nRow);

    BOOL m_bAbove;
    CKeyFrame* m_pFrame;
    std::vector<CShapeParent*> m_Listed;
    int m_nChosen = 0;
    CThumbnail m_Thumbnail;
};

class CBringForward : public CDepthOrderDlg
{
public:
    static constexpr UINT IDD = 225;
    explicit CBringForward(CKeyFrame* pFrame, CWnd* pParentWnd = nullptr) : CDepthOrderDlg(IDD, 1, pFrame, pParentWnd)
    {
    }
};

class CSendBackward : public CDepthOrderDlg
{
public:
    static constexpr UINT IDD = 226;
    explicit CSendBackward(CKeyFrame* pFrame, CWnd* pParentWnd = nullptr)
        : CDepthOrderDlg(IDD, 0, pFrame, pParentWnd)
    {
    }
};

// Moves the objects selected in pCurrent directly above (bAbove) or below
// the level of pTarget in every key frame of the movie that holds at least
// two objects, keeping their relative order; a frame with nothing at or
// below (at or above) that level keeps its order. The frames it changes
// share one undo step. Answers whether a frame changed; a move that would
// put a mask within the masking depth of another mask is refused with a
// message and changes nothing.
BOOL QxMoveSelectionByDepth(CZivMovie* pMovie, CKeyFrame* pCurrent, CShapeParent* pTarget, BOOL bAbove);

// The same move for the objects of the given definitions, wherever they
// stand, under the undo label and change number given (0: a new number).
// Answers 1 when a frame changed, 0 when none did, -1 when the move was
// refused for the masks (the message shown, nothing changed).
int QxMoveDefinitionsByDepth(CZivMovie* pMovie, const std::set<CShapeParent*>& marked, CShapeParent* pTarget,
                             BOOL bAbove, const CString& label, int nChange);
