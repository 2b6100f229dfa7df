// The point count of a star and the side count of a polygon, asked before
// the star or polygon tool becomes current: a list of the counts the tool
// draws, the current count chosen.
#pragma once

#include "platform/Dialog.h"

class CShapeCountDlg : public CDialog
{
public:
    static constexpr UINT IDC_COUNT = 1848;

    // The list offers nFirst .. 20; nIndex is the chosen entry (count - nFirst).
    CShapeCountDlg(UINT nIDTemplate, LPCTSTR lpszCaption, LPCTSTR lpszLabel, int nFirst, CWnd* pParent);

    int GetFirst() const { return m_nFirst; }
    int m_nIndex = 0;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_strCaption, m_strLabel;
    int m_nFirst;
};

// "Star Shape": points 5 .. 20.
class CStarDlg : public CShapeCountDlg
{
public:
    static constexpr UINT IDD = 4622;
    explicit CStarDlg(CWnd* pParent = nullptr)
        : CShapeCountDlg(IDD, "Star Shape", "Number of points to star", 5, pParent)
    {
    }
};

// "Polygon Shape": sides 3 .. 20.
class CPolygonDlg : public CShapeCountDlg
{
public:
    static constexpr UINT IDD = 4624;
    explicit CPolygonDlg(CWnd* pParent = nullptr)
        : CShapeCountDlg(IDD, "Polygon Shape", "Number of sides to polygon", 3, pParent)
    {
    }
};
