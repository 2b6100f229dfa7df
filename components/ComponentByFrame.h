// CComponentByFrame: a component in one key frame. It keeps what changes
// from key frame to key frame (position and colours, as every object, and
// the component's width and height); everything else lives in the shared
// definition (CShapeComponent). A component is never scaled, turned or
// skewed: its matrix is the identity and it is resized only through its
// width and height, which every resize writes into all key frames of the
// movie being edited, so a component keeps one geometry.
//
// On the canvas a component shows as a black box with a cross and its
// instance name. The version-6 kinds write the script that converts and
// sets up their clip in the frame where they first show (WriteFrameScript).
//
// One class per kind; the combo box derives from the list box.
#pragma once

#include "model/BoxSizedByFrame.h"
#include "model/SpriteByFrame.h"

class CShapeComponent;
class CZivProjectFile;

class CComponentByFrame : public TBoxSizedByFrame<CSpriteByFrame>
{
    DECLARE_DYNAMIC(CComponentByFrame)
public:
    CComponentByFrame() = default;
    // Attached to the definition (counted).
    explicit CComponentByFrame(CShapeParent* pParent) : TBoxSizedByFrame(pParent) {}
    ~CComponentByFrame() override = default;

    // The definition, when it is a component.
    CShapeComponent* GetComponent() const;

    BOOL IsComponent() const override { return 1; }
    // A clip instance only while the definition has a clip attached.
    BOOL IsMovieClip() const override;
    BOOL IsClipLike() const override { return IsMovieClip(); }
    // The kind's tag, the symbol instance record, "$wd$" and "$ht$".
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    // --- size
    float GetWidth() const { return m_Width; }
    float GetHeight() const { return m_Height; }
    // This shape only.
    void SetWidth(float w) { m_Width = w; }
    void SetHeight(float h) { m_Height = h; }
    // The shape of this definition in every key frame of the movie being
    // edited (a check box never changes; a slider only its length).
    virtual void SetWidthInAllFrames(float w);
    virtual void SetHeightInAllFrames(float h);
    void SetXInAllFrames(float x) override;
    void SetYInAllFrames(float y) override;
    float GetBoxWidth() const override { return m_Width; }
    float GetBoxHeight() const override { return m_Height; }
    void SetBoxWidth(float w) override { m_Width = w; }
    void SetBoxHeight(float h) override { m_Height = h; }
    void SetBoxWidthInAllFrames(float w) override { SetWidthInAllFrames(w); }
    void SetBoxHeightInAllFrames(float h) override { SetHeightInAllFrames(h); }
    // The kind's fitted size (its skin's limits at version 9, the kind's
    // rule otherwise), set in every key frame.
    virtual void FitSizeToSkin(CZivProjectFile* pDoc);
    void FitSizeToSkinIfSelected(CZivProjectFile* pDoc);

    // --- selection forwarders (components/ComponentByFrameForward.cpp)
    // The main window's property commands reach every component of the key
    // frame through ForEachSelectedComponent: a selected, editable one hands
    // itself over, and the forwarder called on it passes its values
    // unchanged to the definition, so that the change holds in every key
    // frame. A definition kind without the setting ignores it. The names
    // are the definition's; three that would hide a setting of every shape
    // say what they set (SetGradientStyle, SetComponentBorderColor,
    // SetDropShadowIntensity).
    void ForEachSelectedComponent(const std::function<void(CComponentByFrame&)>& apply) override;
    // The style set of every kind: the three rendering flags ("$grk$",
    // "$lik$", "$shk$"), the ten colours ("$ark$" ... "$tsk$"), the bevel
    // ("$ban$", "$bth$"), the drop shadow in per cent ("$ds$": 0, 10, 20,
    // 30) and the border ("$bo$").
    void SetGradientStyle(int value);
    void SetLiquid(int value);
    void SetShaded(int value);
    void SetArrowColor(COLORREF color);
    void SetBackgroundColor(COLORREF color);
    void SetComponentBorderColor(COLORREF color);
    void SetCheckColor(COLORREF color);
    void SetFaceColor(COLORREF color);
    void SetScrollBarColor(COLORREF color);
    void SetScrollTrackColor(COLORREF color);
    void SetSelectionColor(COLORREF color);
    void SetTextColor(COLORREF color);
    void SetTextSelectedColor(COLORREF color);
    void SetBevel(int angle, int thickness);
    void SetDropShadowIntensity(int percent);
    void SetBorder(int value);
    // The text and its font; the character set is the low byte.
    void SetTextSettings(LPCTSTR fontName, LPCTSTR text, BOOL bItalic, int weight, int size, int charSet);
    void SetFontAlias(LPCTSTR alias);
    // Lists and the scroll pane: the scroll bar hiding ("$ah$"), multiple
    // selection ("$ms$"), the text background ("$tbg$"), several pages
    // ("$mp$"), the pane's "$bt$" and page number colour ("$pc$"), and the
    // pane's text: word wrap, ignored line breaks, text and background
    // colours, italic, weight, size, face and character set (a byte).
    void SetAutoHide(int value);
    void SetMultipleSelection(int value);
    void SetTextBackgroundColor(COLORREF color);
    void SetMultiPage(int value);
    void SetBt(int value);
    void SetPageNumberColor(COLORREF color);
    void SetPaneTextSettings(int wordWrap, int ignoreCR, COLORREF textColor, COLORREF background, BOOL bItalic,
                             int weight, int size, LPCTSTR fontName, int charSet);
    // The slider: orientation ("$hz$") and minimum, maximum and start.
    void SetHorizontal(int value);
    void SetRange(int minimum, int maximum, int position);
    // The slide show and the media player: navigation ("$na$"), loop
    // ("$l$"), sound timing ("$ss$"), shuffle ("$uf$"), start paused
    // ("$sb$"), scale mode ("$sm$"), repeat ("$r$"), stills duration
    // ("$sd$"), buffer time ("$ft$"), volume ("$av$") and the six skin
    // colours.
    void SetNavigation(int value);
    void SetLoop(int value);
    void SetSoundMode(int value);
    void SetShuffle(int value);
    void SetStartPaused(int value);
    void SetScaleMode(int value);
    void SetRepeat(int value);
    void SetStillsDuration(int seconds);
    void SetBufferTime(int seconds);
    void SetVolume(int volume);
    void SetSixColors(const COLORREF (&colors)[6]);
    // The two colours of the analyser (bar and peak, with their
    // transparencies) and of the duotone kinds ("$cl1$", "$cl2$"); the
    // analyser's afterglow ("$agl$") and solid bars ("$sba$").
    void SetColor1(COLORREF color);
    void SetColor2(COLORREF color);
    void SetColor1Transparency(int transparency);
    void SetColor2Transparency(int transparency);
    void SetAfterglow(int value);
    void SetSolidBars(int value);
    // The menu's item height ("$ih$").
    void SetItemHeight(int value);
    // The component's version (6, 8 or 9), moved with its clip and code
    // (CShapeComponent::ConvertComponentVersion).
    void OnSwfVersionChanged(CZivProjectFile* pDoc, int version);

    // --- paint
    // The bounds, scaling and stretching are those of every box-sized
    // object (model/BoxSizedByFrame.h), of the shown size.
    // The box with both diagonals, the effect frame and the instance name
    // (view/paint/ComponentPaint.cpp).
    void Paint(ShapePaintArgs& args) override;

    // --- copies
    // A new shape of the kind with this one's values; the base makes none.
    ShapeByFrame* CloneFrame() override;

    // The version-6 set-up script of the component; nothing for the kinds
    // without one and at versions 8 and 9.
    void WriteFrameScript(CString& text) override { (void)text; }

    float m_Width = 0.0f;    // "$wd$"
    float m_Height = 0.0f;   // "$ht$"

protected:
    // The kind's record tag and class name, and a new empty shape of it.
    virtual LPCTSTR RecordTag() const { return "$cbf$"; }
    virtual LPCTSTR KindClassName() const { return "CComponentByFrame"; }
    virtual CComponentByFrame* NewOfKind() const { return nullptr; }
    // The width and height that show: a slider is 19 thick across its
    // length.
    void GetShownSize(float& w, float& h) const override;
    // X and Y of the script: the position less the clip origin inside a
    // clip's timeline, less the stage's corner in the main timeline of an
    // export (its placements are measured from there), truncated.
    void GetScriptPosition(int& x, int& y) const;
    // For the version-6 frame script: the text emptied, and the definition
    // as the kind with the script position; none at versions 8 and 9.
    template <class Kind>
    const Kind* Version6Definition(CString& text, int& x, int& y) const;
    // Calls fn with this definition's shape in every key frame of the movie
    // being edited.
    template <typename Fn>
    void InAllFrames(Fn fn);
    // The skin's limits at version 9, else at least least x least.
    void FitToSkinOrAtLeast(CZivProjectFile* pDoc, float least);
    // Applies a fitted size to every key frame.
    void SetSizeInAllFrames(float w, float h);
};

#define QX_COMPONENT_BY_FRAME_KIND(Class, Base, Query, Tag)                              \
    class Class : public Base                                                             \
    {                                                                                     \
        DECLARE_DYNAMIC(Class)                                                            \
    public:                                                                               \
        Class() = default;                                                                \
        explicit Class(CShapeParent* pParent) : Base(pParent) {}                          \
        BOOL Query() const override { return 1; }                                         \
                                                                                          \
    protected:                                                                            \
        LPCTSTR RecordTag() const override { return Tag; }                                \
        LPCTSTR KindClassName() const override { return #Class; }                         \
        CComponentByFrame* NewOfKind() const override { return new Class; }               \
                                                                                          \
    public:

QX_COMPONENT_BY_FRAME_KIND(CScrollBarByFrame, CComponentByFrame, IsScrollBar, "$sbs$")
};

QX_COMPONENT_BY_FRAME_KIND(CPushButtonByFrame, CComponentByFrame, IsPushButton, "$pbs$")
    void WriteFrameScript(CString& text) override;
};

QX_COMPONENT_BY_FRAME_KIND(CCheckBoxByFrame, CComponentByFrame, IsCheckBox, "$cbs$")
    // A check box keeps its size.
    void SetWidthInAllFrames(float w) override { (void)w; }
    void SetHeightInAllFrames(float h) override { (void)h; }
    // Version 9: the skin's limits; otherwise 12 x 12.
    void FitSizeToSkin(CZivProjectFile* pDoc) override;
    void WriteFrameScript(CString& text) override;
};

QX_COMPONENT_BY_FRAME_KIND(CSliderByFrame, CComponentByFrame, IsSlider, "$sls$")
    // Only the length changes: the width of a horizontal slider, the
    // height of a vertical one.
    void SetWidthInAllFrames(float w) override;
    void SetHeightInAllFrames(float h) override;
};

QX_COMPONENT_BY_FRAME_KIND(CListBoxByFrame, CComponentByFrame, IsListBox, "$lbs$")
    void WriteFrameScript(CString& text) override;
};

QX_COMPONENT_BY_FRAME_KIND(CComboBoxByFrame, CListBoxByFrame, IsComboBox, "$obs$")
    // A combo box answers no to the list box's query and writes no script.
    BOOL IsListBox() const override { return 0; }
    void WriteFrameScript(CString& text) override { (void)text; }
};

QX_COMPONENT_BY_FRAME_KIND(CScrollPaneByFrame, CComponentByFrame, IsScrollPane, "$scs$")
    // Version 9: the skin's limits; otherwise at least 75 x 75.
    void FitSizeToSkin(CZivProjectFile* pDoc) override;
    void WriteFrameScript(CString& text) override;
};

QX_COMPONENT_BY_FRAME_KIND(CSlideShowByFrame, CComponentByFrame, IsSlideShow, "$sss$")
    // Version 9: the skin's limits; otherwise at least 75 x 75.
    void FitSizeToSkin(CZivProjectFile* pDoc) override;
};

QX_COMPONENT_BY_FRAME_KIND(CRichTextEditorByFrame, CComponentByFrame, IsRichTextEditor, "$rts$")
};

QX_COMPONENT_BY_FRAME_KIND(CDateChooserByFrame, CComponentByFrame, IsDateChooser, "$dcs$")
    // Always 176 x 176, whatever the version.
    void FitSizeToSkin(CZivProjectFile* pDoc) override;
};

QX_COMPONENT_BY_FRAME_KIND(CColorPickerByFrame, CComponentByFrame, IsColorPicker, "$cps$")
};

QX_COMPONENT_BY_FRAME_KIND(CKnobByFrame, CComponentByFrame, IsKnob, "$kns$")
};

QX_COMPONENT_BY_FRAME_KIND(CWindowByFrame, CComponentByFrame, IsWindow, "$wns$")
};

QX_COMPONENT_BY_FRAME_KIND(CTreeByFrame, CComponentByFrame, IsTree, "$trs$")
};

QX_COMPONENT_BY_FRAME_KIND(CMenuByFrame, CComponentByFrame, IsMenu, "$mns$")
};

QX_COMPONENT_BY_FRAME_KIND(CMediaPlayerByFrame, CComponentByFrame, IsMediaPlayer, "$mps$")
    // Version 8: the limits of the player's style; version 9: the skin's.
    void FitSizeToSkin(CZivProjectFile* pDoc) override;
};

QX_COMPONENT_BY_FRAME_KIND(CSpectrumAnalyzerByFrame, CComponentByFrame, IsSpectrumAnalyzer, "$szs$")
};

#undef QX_COMPONENT_BY_FRAME_KIND
