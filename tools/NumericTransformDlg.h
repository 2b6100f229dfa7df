// The numeric transform window (Transforms > Numeric...): moves, scales or
// rotates the selected objects, or moves the selected points, of the
// current key frame to typed positions, sizes and angles through the same
// undoable transforms the canvas overlays use. Position, Scale and Rotate
// exclude one another. Each Apply changes the current key frame; the other
// key frames of the selection scope follow with the parameters that were
// applied when the next Apply starts or the window is finished.
//
// CScaleAllDlg asks for the scale percentage and translation of the
// Scale/Translate commands.
#pragma once

#include "platform/Dialog.h"

class CMainFrame;

class CNumericTransform : public CDialog
{
public:
    static constexpr UINT IDD = 4309;
    static constexpr UINT IDC_X = 1431, IDC_Y = 1432, IDC_POSITION = 1436, IDC_SCALE = 1437, IDC_ROTATE = 1438,
                          IDC_ABSOLUTE = 1441, IDC_CONSTRAIN = 1442, IDC_UNIT = 1443, IDC_WIDTH = 1444,
                          IDC_HEIGHT = 1445, IDC_ANGLE = 1447, IDC_APPLY = 1448, IDC_AT = 1607, IDC_ANCHOR = 1608,
                          IDC_SKEW = 1439, IDC_SKEW_X = 1435, IDC_SKEW_Y = 1440, IDC_HELP_BUTTON = 1674;
    // The main window's command that finishes and closes the window.
    static constexpr UINT kCmdClose = 667;

    enum Pending { kNone, kScale, kRotate, kMoveObjects, kMovePoints };
    enum Unit { kPercent, kPixels };

    explicit CNumericTransform(CMainFrame* pMainFrame);

    // Carries the pending change to the other key frames of the scope.
    void Finish();
    Pending GetPending() const { return m_nPending; }
    int GetApplyCount() const { return m_nApplyCount; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    void PostNcDestroy() override;
    void OnDestroy() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnHelpButton();
    // A selected component turns the Rotate group off, a selected empty
    // clip the Scale group (the first of them decides).
    void DisableWhatTheSelectionRefuses();
    // What one Apply did, kept to be carried to the other key frames.
    struct Applied
    {
        Pending kind = kNone;
        float left = 0, right = 0, top = 0, bottom = 0; // movie units
        float fractions[4] = {0, 0, 0, 0};
        double sine = 0, cosine = 1;
        float dx = 0, dy = 0, canvasLeft = 0, canvasTop = 0;
        BOOL bAbsolute = 0;
    };

    void OnApply();
    void OnGroupCheck(UINT nID);
    void OnConstrain();
    void OnWidthChange();
    void OnHeightChange();
    void KeepProportions(UINT nTyped, UINT nOther, float typedSide, float otherSide);
    void OnUnitOrAnchor();
    void OnAt();

    void ReadBounds();
    void FillPosition();
    void FillSize();
    void FillAngle();
    void EnableGroups();
    void SetField(UINT nID, float value);
    void SetFieldText(UINT nID, const CString& text);
    CString FieldText(UINT nID);
    int Check(UINT nID);
    int ComboIndex(UINT nID);
    // The point "At" names, in display movie units.
    void AtPoint(float& x, float& y) const;
    void MovieBounds(float& l, float& r, float& t, float& b) const;

    CMainFrame* m_pMainFrame;
    float m_fLeft = 0, m_fTop = 0, m_fRight = 1, m_fBottom = 1; // canvas units
    Applied m_applied;
    Pending m_nPending = kNone;
    int m_nApplyCount = 0;
    BOOL m_bQuietFields = 0;
    BOOL m_bQuietChecks = 0;
    // The values Apply reads and checks.
    float m_fX = 0, m_fY = 0, m_fWidth = 100, m_fHeight = 100;
    int m_nAngle = 0;
};

class CScaleAllDlg : public CDialog
{
public:
    static constexpr UINT IDD = 221;
    static constexpr UINT IDC_PERCENT = 1102, IDC_TRANSLATE_X = 1103, IDC_TRANSLATE_Y = 1104;

    explicit CScaleAllDlg(const CString& caption, CWnd* pParentWnd = nullptr);

    int m_nPercent = 100;
    int m_nTranslateX = 0;
    int m_nTranslateY = 0;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_strCaption;
};
