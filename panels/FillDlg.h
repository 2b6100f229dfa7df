// CFillDlg: the dialog behind the colour, gradient and image-fill editors.
// It holds the colour being edited, which the caller reads after the dialog
// closed with OK, and three hooks of the apply, preview and revert protocol
// that its subclasses override.
//
// It also holds what the colour controls of its pages share: the "RGB and
// HSL Sliders" window (at most one, opened and closed by a page's button
// 97, closed by command 498 from its close box and when the dialog goes),
// the gradient stops being edited (sorted by position, owned), the two stop
// locks, the fill kind with the gradient and image placement, and the
// sample that shows the fill.
//
// The pickers (BuildRgbForm) show the solid colour page (red, green, blue
// and, when asked, transparency fields, the hex field, the palette and the
// sliders button) with OK, Cancel and the sample.
#pragma once

#include "model/Marker.h"
#include "panels/ColorAdjust.h"
#include "platform/Collections.h"
#include "platform/Cursor.h"
#include "platform/Dialog.h"
#include "platform/Slider.h"

#include <memory>
#include <optional>

class CColorSample;
class CGradient;

class CFillDlg : public CDialog, public CColorFields
{
    DECLARE_DYNAMIC(CFillDlg)
public:
    CFillDlg(UINT nIDTemplate, COLORREF crColor, CWnd* pParentWnd = nullptr);
    ~CFillDlg() override;

    // The colour chosen, valid after the dialog closed with OK.
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF crColor) { m_crColor = crColor; }
    // The transparency: the dialog holds a percentage (0 opaque .. 100);
    // everything outside it speaks 0-255.
    int GetTransparency() const;
    void SetTransparency(int nTransparency);
    int GetTransparencyPercent() const { return m_nTransparency; }
    void SetTransparencyPercent(int nPercent) { m_nTransparency = nPercent; }

    // What the eye droppers pick on the canvas: a colour with its
    // transparency (0-255), or a copy of a gradient that the dialog keeps.
    virtual void TakePickedColor(COLORREF crColor, int nTransparency);
    virtual void TakePickedGradient(const CGradient& gradient);
    // The gradient last picked, or null.
    const CGradient* GetPickedGradient() const { return m_pPickedGradient.get(); }

    virtual void ApplyFill() {}
    virtual void PreviewFill() {}
    virtual void RevertFill() {}

    // --- the "RGB and HSL Sliders" window
    static constexpr UINT IDC_SLIDERS = 97;
    // Opens the window for a page of fields (with the colour and the
    // transparency percentage it starts from, beside the button pressed),
    // or closes it when it is open.
    void ToggleColorAdjust(CColorFields* pPage, COLORREF crColor, int nPercent, UINT nTemplate, CWnd* pButton);
    // Clears the open flag, destroys the window and forgets it.
    void CloseColorAdjust();
    void CloseSliders() { CloseColorAdjust(); }
    // The window is gone (its last call).
    void ForgetColorAdjust(CColorAdjust* pAdjust);
    CColorAdjust* GetColorAdjust() const { return m_pColorAdjust; }
    BOOL IsColorAdjustOpen() const { return m_bColorAdjustOpen; }
    // The window's template: 398 with a transparency slider, 469 without.
    UINT m_nAdjustTemplate = CColorAdjust::kTemplate;

    // --- gradient stops (sorted by position; the list owns them)
    int GetShapeCount() const { return m_Markers.GetSize(); }
    CMarker* GetShape(int nIndex) const { return m_Markers.GetAt(nIndex); }
    void AddStop(CMarker* pStop) { m_Markers.Add(pStop); }
    void InsertStop(int nIndex, CMarker* pStop) { m_Markers.InsertAt(nIndex, pStop); }
    int GetMarkerCount() const { return GetShapeCount(); }
    CMarker* GetMarker(int nIndex) const { return GetShape(nIndex); }
    void AddMarker(CMarker* pStop) { AddStop(pStop); }
    void InsertMarker(int nIndex, CMarker* pStop) { InsertStop(nIndex, pStop); }
    // Removes and deletes the stop.
    void RemoveMarker(int nIndex);
    // Puts a white stop at 0 and a black one at 1 when there are none.
    void EnsureDefaultStops();
    CTypedPtrArray<CObArray, CMarker*> m_Markers;
    // The stop within 0.01 of 0.5 may not move or go; the first stop may
    // not move or go (when the middle lock is off).
    BOOL m_bMiddleStopLocked = 0;
    BOOL m_bFirstStopLocked = 0;
    // The dialog edits the stops only: the gradient page hides its
    // "Linear" and "Radial" choice.
    BOOL m_bGradientOnly = 0;

    // The pickers without transparency hide its field; those without
    // preview hide "Preview" and the grab buttons.
    BOOL m_bNoTransparency = 0;
    BOOL m_bNoPreview = 0;
    // The grab tools of the pages (700 a colour, 701 a gradient): the main
    // window's tool becomes the grab tool until RestoreTool.
    void StartGrabTool(UINT nTool);
    void RestoreTool();

    // --- the fill shown in the sample
    enum FillKind { kSolid = 0, kGradient = 1, kImage = 2 };
    int m_nFillKind = kSolid;
    // The image fill's file (relative to the project's folder when it lies
    // there), empty for none.
    CString m_strImageFile;
    // The sample shows the colour with the transparency.
    void ShowSolidSample();
    BOOL m_bRadial = 0;
    // Scale x, scale y, the two rotate-skew values, the centre (fractions).
    float m_GradientMatrix[6] = {1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f};
    // Scale x (a), scale y (b), the two rotate-skew values (c, d), the
    // offset in pixels.
    float m_ImageMatrix[6] = {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // The sample control of the dialog, or null.
    CColorSample* GetSample() const { return m_pSample; }
    void SetSample(CColorSample* pSample) { m_pSample = pSample; }
    // Repaints the sample when there is one.
    void RepaintSample();
    // The gradient the stops, the kind and the placement make (the caller
    // owns it).
    CGradient* MakeGradient() const;

    // --- the picker's fields (on its solid colour page)
    // The page of the fields, or null before the window exists.
    CWnd* GetFieldsPage() const;
    int GetColorField(int nField) const override;
    void SetColorField(int nField, int nValue) override;
    void ApplyEditedColor(BOOL bRefreshCode) override;
    CWnd* GetFieldsWindow() override { return this; }

protected:
    // Opens the dialog where the last fill dialog stood and from then on
    // keeps where it is moved to for the next one.
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    // A cancelled picker gives back the colour it was opened with.
    void OnCancel() override;
    // The picker's form: the solid colour page with OK, Cancel and the
    // sample; the page shows the transparency only when asked.
    static constexpr UINT kIdSample = 1090;
    void BuildRgbForm(LPCTSTR lpszCaption, bool bTransparency);
    // Hands the colour (and the 0-255 transparency when asked) between the
    // dialog and the subclass's members.
    void ExchangeRgb(CDataExchange* pDX, int& nRed, int& nGreen, int& nBlue, int* pTransparency = nullptr);

    COLORREF m_crColor;
    // Percent, 0 opaque .. 100.
    int m_nTransparency = 0;
    // The 0-255 value the percentage was made from, -1 for none.
    int m_nExactTransparency = -1;
    // The colour the dialog was opened with.
    COLORREF m_crInitialColor = 0;
    // The main window when it is the parent, else null.
    class CMainFrame* m_pMainFrame = nullptr;
    // The main window's tool and cursor when the dialog was made.
    int m_nSavedTool = 0;
    HCURSOR m_hSavedCursor = nullptr;
    std::unique_ptr<CGradient> m_pPickedGradient;

private:
    void OnCloseColorAdjust();
    LRESULT OnMoveMessage(WPARAM wParam, LPARAM lParam);
    // Stores the window's corner as the place of the next fill dialog.
    void RememberPosition();

    CColorAdjust* m_pColorAdjust = nullptr;   // destroys itself
    BOOL m_bColorAdjustOpen = 0;
    // Set once the dialog stands where it opens: moves are remembered.
    BOOL m_bTrackPosition = 0;
    CColorSample* m_pSample = nullptr;         // not owned
    // The picker's form.
    BOOL m_bRgbForm = 0;
    std::unique_ptr<class CFillColorPage> m_pFormPage;
    std::unique_ptr<CColorSample> m_pFormSample;
};

// The general one-colour picker: the solid colour page without
// transparency; constructed with a colour and the main window, read with
// GetColor after OK.
class CBasicColorNoTransDlg : public CFillDlg
{
    DECLARE_DYNAMIC(CBasicColorNoTransDlg)
public:
    CBasicColorNoTransDlg(COLORREF crColor, CWnd* pMainWnd)
        : CFillDlg(kTemplate, crColor, pMainWnd), m_nRed(GetRValue(crColor)), m_nGreen(GetGValue(crColor)),
          m_nBlue(GetBValue(crColor))
    {
        m_nAdjustTemplate = CColorAdjust::kTemplateNoTransparency;
    }
    // The option pickers' template (its sliders window, 469, has no
    // transparency slider).
    static constexpr UINT kTemplate = 470;
    // The fields, on the picker's page (GetFieldsPage).
    static constexpr UINT IDC_RED = 1080, IDC_GREEN = 1081, IDC_BLUE = 1082;

    void OnOK() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int m_nRed, m_nGreen, m_nBlue;
};

// The general picker with transparency: the solid colour page with its
// transparency field; GetColor and GetTransparency (0-255) after OK.
class CBasicColorWithTransDlg : public CFillDlg
{
    DECLARE_DYNAMIC(CBasicColorWithTransDlg)
public:
    CBasicColorWithTransDlg(COLORREF crColor, int nTransparency, CWnd* pMainWnd);
    static constexpr UINT kTemplate = 470;

    void OnOK() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int m_nRed, m_nGreen, m_nBlue, m_nPicked;
};

// The program's colour pickers for any dialog, panel row or command: run
// modal over pParent on the current colour, they answer the colour chosen
// (with its transparency, 0-255, in the second form), or nothing when the
// picker was cancelled.
std::optional<COLORREF> QxPickColor(CWnd* pParent, COLORREF crCurrent);
// The main window's command that closes a modeless fill or colour window.
constexpr UINT kCloseFillDialogCommand = 497;
struct QxPickedColor
{
    COLORREF crColor = 0;
    int nTransparency = 0;
};
std::optional<QxPickedColor> QxPickColorAndTransparency(CWnd* pParent, COLORREF crCurrent, int nTransparency);
