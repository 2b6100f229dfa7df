// What the fill, border and drop-shadow dialogs hand to the shapes while the
// user edits them, and what the fill dialog's picker fills in: plain records
// that the dialogs keep and the per-frame shapes read (ApplyFillPreview,
// ApplyBorderPreview, ApplyShadowPreview) or write (PickColourAt,
// PickGradientAt). Also the document's colour table of the colour-change
// command.
//
// Each preview record carries the dialog's started flag: the first preview
// of a dialog (flag clear) makes the shapes remember what they show, so that
// Cancel can put it back; later previews only change the shapes. The key
// frame's preview forms set the flag once every shape has seen the first
// preview.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CKeyFrame;
class CMarker;
class CZivMovie;

// A new number for a dialog's preview session (never 0).
int QxNextPreviewSession();

// A dialog percentage (0 opaque .. 100 invisible) as a transparency byte.
inline int QxPercentToTransparency(int percent)
{
    return static_cast<int>(percent * 255 / 100.0 + 0.5);
}

// A colour control of a dialog: its colour, its transparency byte and the
// sample that shows them. The dialog overrides RepaintSample.
class CColourPickControl
{
public:
    virtual ~CColourPickControl() = default;
    virtual void RepaintSample() {}

    COLORREF m_crColor = 0;
    int m_nTransparency = 0;   // 0 opaque .. 255
};

// The fill dialog's values.
class CFillPreviewValues
{
public:
    enum Kind { kSolid = 0, kGradient = 1, kBitmap = 2 };

    CFillPreviewValues() = default;
    // Deletes the markers.
    virtual ~CFillPreviewValues();
    CFillPreviewValues(const CFillPreviewValues&) = delete;
    CFillPreviewValues& operator=(const CFillPreviewValues&) = delete;

    // Deletes every marker and empties the list.
    void DeleteMarkers();
    // The gradient sample of the dialog shows the markers again.
    virtual void RepaintGradientSample() {}

    const int m_nSession = QxNextPreviewSession();
    BOOL m_bPreviewStarted = 0;
    int m_nKind = kSolid;
    // Solid fill: the colour and its transparency (percent).
    COLORREF m_crColor = 0;
    int m_nTransparencyPercent = 0;
    // Gradient: linear or radial, the stops in marker order (owned), the
    // six placement values (scale x, scale y, the two rotate values, the
    // translation as fractions of the bounds) and the current stop.
    BOOL m_bLinear = 1;
    CTypedPtrArray<CObArray, CMarker*> m_Markers;
    float m_Matrix[6] = {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    int m_nCurrentMarker = -1;
    // Bitmap fill: the image file, its matrix and its offset from the
    // shape's top left; the body transparency comes from the percentage.
    CString m_strBitmapFile;
    float m_fBitmapScaleX = 1.0f;
    float m_fBitmapScaleY = 1.0f;
    float m_fBitmapSkew0 = 0.0f;
    float m_fBitmapSkew1 = 0.0f;
    float m_fBitmapOffsetX = 0.0f;
    float m_fBitmapOffsetY = 0.0f;
    // The picker's outputs: the colour control and the four edit boxes
    // (red, green, blue bytes and the transparency percentage).
    CColourPickControl* m_pColourControl = nullptr;   // not owned; may be none
    CString m_strRed, m_strGreen, m_strBlue, m_strTransparency;
};

// One preview step of the fill dialog over many shapes (the key frame's
// form opens one around its shapes, the frame shown). A solid or gradient
// fill takes a definition's bitmap fill away and places its shapes' fills
// again in every key frame; those placings wait for the end of the step,
// where one walk of the frame shown places the shapes of every definition
// the step changed. The placings depend on nothing the step changes, so the
// shapes end as they would with a walk for each; and a shape that remembers
// its fill for Cancel remembers it as it was before the preview.
//
// The other key frames' placings wait longer: those definitions show no
// bitmap while they wait, so nothing shown reads them. They are placed by
// QxPlaceWaitingFills, which the preview's end (the key frame's
// RestoreFill and EndFillPreview), a bitmap step, a step in another key
// frame, every new edit version, every undo or redo and every save call
// first; the shapes then end as a walk at the step would have left them.
class QxFillPreviewStep
{
public:
    QxFillPreviewStep(const CFillPreviewValues& dialog, const CKeyFrame* pShown);
    ~QxFillPreviewStep();
    QxFillPreviewStep(const QxFillPreviewStep&) = delete;
    QxFillPreviewStep& operator=(const QxFillPreviewStep&) = delete;

private:
    const CKeyFrame* m_pShown;
};

// The fills the preview steps left to place in the key frames they did not
// show are placed now; nothing when none wait.
void QxPlaceWaitingFills();
// The movie goes away: what waits to be placed in it is dropped.
void QxForgetWaitingFills(const CZivMovie* pMovie);

// The border dialog's values.
struct QxBorderPreviewValues
{
    int nSession = QxNextPreviewSession();
    BOOL bPreviewStarted = 0;
    COLORREF crColor = 0;
    int nTransparencyPercent = 0;
};

// The drop-shadow dialog's values. The direction turns the two distances
// into offsets: 0 (dx, dy), 1 (-dx, dy), 2 (-dx, -dy), 3 (dx, -dy).
struct QxShadowPreviewValues
{
    BOOL bPreviewStarted = 0;
    BOOL bOn = 1;
    int nDistanceX = 0;
    int nDistanceY = 0;
    int nDirection = 0;
    COLORREF crColor = 0;
    int nTransparencyPercent = 0;
};

// The document's colour table: the body colours found in the document
// (with their transparency) and what each is to become.
struct QxColourTableEntry
{
    BOOL bUsed = 0;
    COLORREF crFound = 0;
    int nFoundTransparency = 0;
    COLORREF crSet = 0;
    int nSetTransparency = 0;
};

struct QxColourTable
{
    static constexpr int kSize = 12;
    QxColourTableEntry entries[kSize];
    void Clear()
    {
        for (QxColourTableEntry& e : entries)
            e = QxColourTableEntry();
    }
};
