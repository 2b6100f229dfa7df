// CTextField: the definition of a dynamic or input text field, a box of text
// that the player shows in a device font or in an embedded font asset and
// that scripts read and write through the field's variable name. Besides the
// text, size, alignment and font asset of CShapeText it carries the device
// font (face, second face, weight, italic, character set), the field options
// (read-only, selectable, border, word wrap, multiline, password, HTML,
// scroll bar), the leading, the look of the scroll bar (fourteen values), the
// scroll-bar skin of ActionScript 3 exports and the characters the exported
// font embeds. Its record is "$tfp$"; its per-frame state is a
// CTextFieldByFrame.
//
// A text field is a text field and a symbol but not a text, and never a
// button: the button operations answer no and do nothing, it holds no
// actions. Letter spacing and line pitch of the text base are not saved.
#pragma once

#include "text/shapes/ShapeText.h"

class CTextField : public CShapeText
{
    DECLARE_DYNCREATE(CTextField)
public:
    // Both constructors give every field of the field its default.
    CTextField() = default;
    CTextField(LPCTSTR name, const CString& text, CShapeFont* pFont, int size, int letterSpacing)
        : CShapeText(name, text, pFont, size, letterSpacing) {}
    ~CTextField() override = default;

    // Defaults of the scroll bar, in the order of the fourteen values.
    static const int kDefaultScrollBar[14];
    // Leading of a new field, canvas units.
    static constexpr int kDefaultLeading = 2;

    // ------------------------------------------------------------------
    // Kind answers.
    BOOL IsText() const override { return 0; }
    BOOL IsTextField() const override { return 1; }
    BOOL IsSymbolDefinition() const override { return 1; }
    BOOL IsClipLikeDefinition() const override { return 1; }
    // Never a button: no states, no state drawings or sounds, no actions.
    BOOL HasStates() const override { return 0; }
    BOOL SetStatesOn() override { return 0; }
    BOOL SetStatesOff() override { return 1; }
    void SetHasStates(BOOL bHasStates) override { (void)bHasStates; }
    void SetOverState(CGlyphHolder* pHolder) override { (void)pHolder; }
    void SetDownState(CGlyphHolder* pHolder) override { (void)pHolder; }
    void SetUpSound(CSwfSound* pSound) override { (void)pSound; }
    void SetOverSound(CSwfSound* pSound) override { (void)pSound; }
    void SetDownSound(CSwfSound* pSound) override { (void)pSound; }
    CGlyphHolder* GetOverState() const override { return nullptr; }
    CGlyphHolder* GetDownState() const override { return nullptr; }
    CSwfSound* GetUpSound() const override { return nullptr; }
    CSwfSound* GetOverSound() const override { return nullptr; }
    CSwfSound* GetDownSound() const override { return nullptr; }
    int GetActionCount() const override { return 0; }
    CAction* GetAction(int index) const override { (void)index; return nullptr; }
    // The kind of skin the scroll bar takes.
    static LPCTSTR GetSkinKind() { return "ScrollBar"; }

    // ------------------------------------------------------------------
    // The field's own accessors, each reading or writing one field.
    BYTE GetCharset() const { return m_nCharset; }
    void SetCharset(BYTE value) { m_nCharset = value; }
    int GetReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(int value) { m_bReadOnly = value; }
    int GetSelectable() const { return m_bSelectable; }
    void SetSelectable(int value) { m_bSelectable = value; }
    int GetBorder() const { return m_bBorder; }
    void SetBorder(int value) { m_bBorder = value; }
    int GetScrollBar() const { return m_bScrollBar; }
    void SetScrollBar(int value) { m_bScrollBar = value; }
    int GetWordWrap() const override { return m_bWordWrap; }
    void SetWordWrap(int value) override { m_bWordWrap = value; }
    int GetMultiline() const { return m_bMultiline; }
    void SetMultiline(int value) { m_bMultiline = value; }
    int GetPassword() const { return m_bPassword; }
    void SetPassword(int value) { m_bPassword = value; }
    int GetHtml() const { return m_bHtml; }
    void SetHtml(int value) { m_bHtml = value; }
    int GetItalic() const { return m_bItalic; }
    void SetItalic(int value) { m_bItalic = value; }
    int GetWeight() const { return m_nWeight; }
    void SetWeight(int value) { m_nWeight = value; }
    int GetEmbedFlags() const { return m_nEmbedFlags; }
    void SetEmbedFlags(int value) { m_nEmbedFlags = value; }
    // The field's leading (the text base's own leading is not the field's).
    int GetLeading() const { return m_nFieldLeading; }
    void SetLeading(int value) { m_nFieldLeading = value; }
    const CString& GetFontName() const { return m_strFontName; }
    void SetFontName(LPCTSTR text) override { m_strFontName = text ? text : ""; }
    const CString& GetSecondFontName() const { return m_strSecondFontName; }
    void SetSecondFontName(LPCTSTR text) { m_strSecondFontName = text ? text : ""; }
    const CString& GetVariableName() const { return m_strVariableName; }
    void SetVariableName(LPCTSTR text) override { m_strVariableName = text ? text : ""; }
    const CString& GetOtherCharacters() const { return m_strOtherCharacters; }
    void SetOtherCharacters(LPCTSTR text) { m_strOtherCharacters = text ? text : ""; }
    const CString& GetSkin() const { return m_strSkin; }
    void SetSkin(LPCTSTR text) { m_strSkin = text ? text : ""; }
    int GetSliderWidth() const { return m_nSliderWidth; }
    // The four further values, copied with the field but never saved; the
    // first is the most characters an input field takes.
    int GetMaxLength() const { return m_nExtra[0]; }
    void SetMaxLength(int value) { m_nExtra[0] = value; }
    int GetExtra2() const { return m_nExtra[1]; }
    void SetExtra2(int value) { m_nExtra[1] = value; }
    int GetExtra3() const { return m_nExtra[2]; }
    void SetExtra3(int value) { m_nExtra[2] = value; }
    int GetExtra4() const { return m_nExtra[3]; }
    void SetExtra4(int value) { m_nExtra[3] = value; }

    // The fourteen scroll-bar values: slider width, slider border thickness,
    // slider border colour, slider border transparency, slider filled,
    // slider fill colour, slider fill transparency, track width, track
    // border thickness, track border colour, track border transparency,
    // track filled, track fill colour, track fill transparency.
    void GetScrollBarSettings(int& sliderWidth, int& sliderBorder, COLORREF& sliderBorderColor,
                              int& sliderBorderTransparency, int& sliderFilled, COLORREF& sliderFillColor,
                              int& sliderFillTransparency, int& trackWidth, int& trackBorder,
                              COLORREF& trackBorderColor, int& trackBorderTransparency, int& trackFilled,
                              COLORREF& trackFillColor, int& trackFillTransparency) const;
    void SetScrollBarSettings(int sliderWidth, int sliderBorder, COLORREF sliderBorderColor,
                              int sliderBorderTransparency, int sliderFilled, COLORREF sliderFillColor,
                              int sliderFillTransparency, int trackWidth, int trackBorder,
                              COLORREF trackBorderColor, int trackBorderTransparency, int trackFilled,
                              COLORREF trackFillColor, int trackFillTransparency);
    // The fourteen values as one array, in the order above.
    void GetScrollBarValues(int* pValues) const;
    void SetScrollBarValues(const int* pValues);
    // "default specs" while all fourteen values are their defaults, else
    // "custom specs".
    void GetScrollBarSpecName(CString& text) const;
    // The variable name becomes the instance name followed by "var".
    void SetDefaultVariableName();
    // The characters the exported font of the field embeds: the embed
    // flags and other characters, for the character set of the font asset
    // when the field has one, else the field's own.
    CString BuildEmbeddedCharacters() const;

    // ------------------------------------------------------------------
    // The definition interface, as the properties panel, the export and the
    // commands reach it.
    int GetFieldReadOnly() const override { return m_bReadOnly; }
    int GetFieldXs() const override { return m_bSelectable; }
    int GetFieldBorder() const override { return m_bBorder; }
    int GetFieldScrollBar() const override { return m_bScrollBar; }
    int GetFieldMultiline() const override { return m_bMultiline; }
    int GetFieldPassword() const override { return m_bPassword; }
    int GetFieldHtml() const override { return m_bHtml; }
    int GetFieldSbt() const override { return m_nSliderBorderTransparency; }
    int GetFieldSft() const override { return m_nSliderFillTransparency; }
    int GetFieldTbt() const override { return m_nTrackBorderTransparency; }
    int GetFieldTft() const override { return m_nTrackFillTransparency; }
    int GetFieldSwd() const override { return m_nSliderWidth; }
    int GetFieldEmbedFlags() const override { return m_nEmbedFlags; }
    // The panel's "  Leading" row: the field's leading ("$le$").
    int GetFieldMaxLength() const override { return m_nFieldLeading; }
    void SetFieldReadOnly(int value) override { m_bReadOnly = value; }
    void SetFieldXs(int value) override { m_bSelectable = value; }
    void SetFieldBorder(int value) override { m_bBorder = value; }
    void SetFieldHtml(int value) override { m_bHtml = value; }
    void SetFieldMultiline(int value) override { m_bMultiline = value; }
    void SetFieldPassword(int value) override { m_bPassword = value; }
    void SetFieldScrollBar(int value) override { m_bScrollBar = value; }
    void SetFieldSbt(int value) override { m_nSliderBorderTransparency = value; }
    void SetFieldSft(int value) override { m_nSliderFillTransparency = value; }
    void SetFieldTbt(int value) override { m_nTrackBorderTransparency = value; }
    void SetFieldTft(int value) override { m_nTrackFillTransparency = value; }
    void SetFieldEmbedFlags(int value) override { m_nEmbedFlags = value; }
    void SetFieldMaxLength(int value) override { m_nFieldLeading = value; }
    void GetFieldOc(CString& text) const override { text = m_strOtherCharacters; }
    void SetFieldOc(LPCTSTR text) override { SetOtherCharacters(text); }
    void WriteFieldEmbedCodes(CString& codes) override { codes = BuildEmbeddedCharacters(); }
    void GetFontName(CString& text) const override { text = m_strFontName; }
    // The second face name.
    void GetFontAlias(CString& text) const override { text = m_strSecondFontName; }
    void SetFontAlias(LPCTSTR text) override { SetSecondFontName(text); }
    void GetVariableName(CString& text) const override { text = m_strVariableName; }
    void ResetVariableName() override { SetDefaultVariableName(); }
    void GetSkinName(CString& text) const override { text = m_strSkin; }
    void SetSkinName(LPCTSTR text) override { SetSkin(text); }
    void GetScrollBarMetrics(int* pValues) const override { GetScrollBarValues(pValues); }
    void GetFieldScrollSettings(int& v1, int& v2, int& v3, int& v4, int& v5, int& v6, int& v7, int& v8, int& v9,
                                int& v10, int& v11, int& v12, int& v13, int& v14) const override;
    void SetFieldScrollSettings(int v1, int v2, int v3, int v4, int v5, int v6, int v7, int v8, int v9, int v10,
                                int v11, int v12, int v13, int v14) override;
    void GetFieldScrollSpecs(CString& text) const override { GetScrollBarSpecName(text); }

    // A new field with every setting of this one but the variable name,
    // which stays empty.
    CShapeParent* Clone() const override;
    // The same under a new name (CR removed, LF made a blank), with the
    // default variable name made from it.
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    // The text base's copy, then the target's variable name made from the
    // instance name it received, then every other setting of the field.
    void CopyTo(CShapeParent* pTarget) const override;

    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                 ShapeByFrame* pEnd, int value) override;

    // The "$tfp$" record. The font asset is referred to by its position in
    // the movie's font list (bAllParent set) or the clipboard's (clear).
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

protected:
    BYTE m_nCharset = 0;                    // "$cs$"
    int m_bReadOnly = 0;                    // "$ro$": 0 makes an input field
    int m_bSelectable = 1;                  // "$xs$"
    int m_bBorder = 1;                      // "$br$"
    int m_bWordWrap = 1;                    // "$ww$"
    int m_bMultiline = 1;                   // "$ml$"
    int m_bPassword = 0;                    // "$pw$"
    int m_bScrollBar = 0;                   // "$scb$"
    int m_bHtml = 0;                        // "$htm$", 0 or 1
    int m_bItalic = 0;                      // "$i$"
    int m_bSliderFilled = 1;                // "$bsf$"
    int m_bTrackFilled = 1;                 // "$btf$"
    int m_nSliderBorderTransparency = 0;    // "$sbt$", 0 opaque
    int m_nSliderFillTransparency = 0;      // "$sft$"
    int m_nTrackBorderTransparency = 0;     // "$tbt$"
    int m_nTrackFillTransparency = 0;       // "$tft$"
    int m_nWeight = 500;                    // "$w$"
    int m_nSliderWidth = 12;                // "$swd$", canvas units
    int m_nSliderBorder = 1;                // "$sb$"
    int m_nTrackWidth = 12;                 // "$twd$"
    int m_nTrackBorder = 0;                 // "$tb$"
    int m_nExtra[4] = {256, 0, 0, 0};       // copied, never saved
    int m_nEmbedFlags = 0;                  // "$ef$"
    int m_nFieldLeading = kDefaultLeading;  // "$le$", canvas units
    CString m_strFontName;                  // "$fn$"
    CString m_strSecondFontName;            // "$fan$"
    CString m_strVariableName;              // "$vn$"
    CString m_strOtherCharacters;           // "$oc$"
    CString m_strSkin = "Azure";            // "$sk9$"
    COLORREF m_crSliderBorder = RGB(187, 180, 187);   // "$sbc$"
    COLORREF m_crSliderFill = RGB(207, 200, 207);     // "$sfc$"
    COLORREF m_crTrackBorder = RGB(237, 230, 237);    // "$tbc$"
    COLORREF m_crTrackFill = RGB(237, 230, 237);      // "$tfc$"

private:
    // Every setting of the table but the variable name, through the
    // target's setters.
    void CopyFieldSettingsTo(CTextField* pTarget) const;
};
