// CShapeComponent: the shared definition of a ready-made interface component
// (push button, check box, slider, list ...), the part that is the same in
// every key frame. A component is a movie clip: the exported component is a
// clip instance. Besides the clip it keeps its text and font, a style set
// shared by every kind (three style flags, ten colours, bevel, border and
// drop shadow) and its version, which decides how it is exported:
//
//   version 6 (stored 0): the program's own ActionScript 1 classes, no clip;
//   version 8 (stored 1): shares the timeline of the ready-made library clip
//                         of its kind read from the components project;
//   version 9 (stored 2): a one-frame timeline of its own whose class is an
//                         ActionScript 3 class of qx.components, with a skin.
//
// Each kind is a subclass that adds its fields, its record tag and the code
// it writes into an exported movie (WriteAS3Setup for version 9,
// WriteAS2ClipEvents for version 8); the version-6 code is written by the
// per-frame state (CComponentByFrame).
//
// Colours are stored red in the lowest byte; scripts get them as "0x" and
// six lower-case hexadecimal digits, red first (ColorToScriptHex).
#pragma once

#include "model/ShapeSprite.h"
#include "script/WrittenStatements.h"

#include <initializer_list>

class CZivProjectFile;

// The three stored versions.
constexpr int kComponentVersion6 = 0;
constexpr int kComponentVersion8 = 1;
constexpr int kComponentVersion9 = 2;

// The line end of the component code written into a movie.
constexpr char kComponentLineEnd[] = "\r\n";

class CShapeComponent : public CShapeSprite
{
    DECLARE_DYNAMIC(CShapeComponent)
public:
    CShapeComponent();
    ~CShapeComponent() override = default;

    // --- kind queries
    BOOL IsComponentDefinition() const override { return 1; }
    // A component counts as a clip while a clip is attached.
    BOOL IsMovieClipParent() const override { return HasClipMovie(); }
    BOOL IsVersion0() const override { return m_ComponentVersion == kComponentVersion6; }
    BOOL IsVersion1() const override { return m_ComponentVersion == kComponentVersion8; }
    BOOL IsVersion2() const override { return m_ComponentVersion == kComponentVersion9; }
    BOOL IsVersion6Component() const override { return IsVersion0(); }
    BOOL IsVersion9Component() const override { return IsVersion2(); }
    BOOL IsVersion6() const { return IsVersion0(); }
    BOOL IsVersion8() const { return IsVersion1(); }
    BOOL IsVersion9() const { return IsVersion2(); }
    // Yes while a clip is attached.
    BOOL HasClipMovie() const { return m_pClipHolder != nullptr; }
    virtual BOOL ComponentTraitA() const { return 0; }
    virtual BOOL ComponentTraitB() const { return 0; }
    virtual BOOL ComponentTraitC() const { return 0; }
    // The highest ActionScript 1/2 version of the kind (-1: none).
    virtual int GetHighestAS2Version() const { return 8; }
    int GetAS2FormVersion() const override { return GetHighestAS2Version(); }

    // --- the component clip
    // The version-9 clip in an ActionScript 3 movie, else the version-8 one.
    BOOL AttachComponentClip(CZivProjectFile* pDoc, BOOL bSetDefaults);
    // Sets the version, with bSetDefaults the five colours of an attached
    // component, and shares the library clip whose linkage name is the
    // kind's version-8 clip; FALSE with a message when the library has none.
    BOOL AttachVersion8Clip(CZivProjectFile* pDoc, BOOL bSetDefaults);
    // Sets the version (and colours), checks that the library holds the
    // class clip of the kind's ActionScript 3 class and gives the component
    // a one-frame timeline of its own of that class; FALSE with a message
    // when the class clip is missing.
    BOOL AttachVersion9Clip(CZivProjectFile* pDoc, BOOL bSetDefaults);
    // Moves the component to version 6, 8 or 9 (see the source). A move to
    // version 8 that finds no ready-made clip leaves version 6.
    void ConvertComponentVersion(CZivProjectFile* pDoc, int target);
    // Whether the library holds the ready-made clip of the kind.
    BOOL HasReadyMadeClip(CZivProjectFile* pDoc) const { return FindComponentClip(pDoc, m_AS2ClipName, FALSE) != nullptr; }
    void SetComponentSwfVersion(CZivProjectFile* pDoc, int version) override { ConvertComponentVersion(pDoc, version); }
    // Hooks of the kinds around a change of version.
    virtual void BeforeLeaveVersion8() {}
    virtual void BeforeLeaveVersion9() {}
    virtual void OnAttachedVersion8() {}
    virtual void ComponentHook() {}

    // --- record
    // The kind writes its tag and fields, then calls this: the definition
    // record, the font, text, style, version and skin, then the actions,
    // motion path, clip parameters and filter and CSS3 effects.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // Reads what SaveParent writes after the kind's fields, gated by the
    // file version; the clip is attached by the reader afterwards.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    // --- copies
    // A new component of the same kind as constructed: no clip, no
    // content, the kind's defaults.
    virtual CShapeComponent* NewOfKind() const { return nullptr; }
    // NewOfKind and CopyTo.
    CShapeParent* Clone() const override;
    // The symbol copy, the clip (a version-9 component gets a timeline of
    // its own; the others share the holder), the version, the settings
    // (CopySettingsTo), names and the clip parameters.
    void CopyTo(CShapeParent* pTarget) const override;
    // The settings that the properties rows change: font and text, the
    // style flags and colours, bevel, border, drop shadow and skin; the
    // kinds add their own switches and values. Not the version, the clip or
    // the content.
    virtual void CopySettingsTo(CShapeComponent& target) const;
    // For an undo step: a component of the kind holding the settings, the
    // version with a use of the clip, and copies of the actions; given
    // back, the component takes them (its actions only when they differ).
    CObject* CopySettings() const override;
    void RestoreSettings(const CObject* pSettings) override;
    // The kind's Clone under a new name.
    CShapeParent* CloneWithName(LPCTSTR name) const override
    {
        CShapeParent* p = Clone();
        if (p)
            p->SetName(name);
        return p;
    }

    // --- code
    // The style lines of the version-6 code (nothing at version 8).
    void WriteStyleScript(CString& text) const;
    void WriteComponentStyle(CString& code) override { WriteStyleScript(code); }
    // The clip events of a version-8 instance of the size; replaces text.
    virtual void WriteAS2ClipEvents(CString& text, int width, int height) const
    { (void)text; (void)width; (void)height; }
    // The same for the export, which compiles the text: a kind may leave
    // lines of it empty and have `written` write their actions instead
    // (QxWrittenStatements). By default the whole text, nothing written.
    virtual void WriteAS2ClipEventActions(CString& text, int width, int height, QxWrittenStatements& written) const
    {
        (void)written;
        WriteAS2ClipEvents(text, width, height);
    }
    // The set-up statements of a version-9 instance of the size; appends to
    // text. extra is the set-up text of the component's skin.
    virtual void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
    { (void)text; (void)width; (void)height; (void)extra; }
    void MakeSetupCode(CString& code, float width, float height, const CString& setupTemplate) const override
    { WriteAS3Setup(code, width, height, setupTemplate); }
    // Clamps the size to the limits of the component's skin; no skin or no
    // limits leave it.
    void ClampToSkinSize(CZivProjectFile* pDoc, float& width, float& height) const;

    // "0x" and red, green, blue as two lower-case hexadecimal digits each.
    static void ColorToScriptHex(COLORREF color, CString& out);
    // The same with the alpha (255 minus the transparency, kept to 0..255)
    // before red.
    static void ColorToScriptHexAlpha(COLORREF color, int transparency, CString& out);
    static CString ScriptHex(COLORREF color);
    // The event handler of the clip events: the first action's script,
    // when there is a first action not marked bad and its script is not
    // empty; FALSE otherwise.
    BOOL GetHandlerScript(CString& script) const;

    // --- values
    BYTE GetCharSet() const { return m_CharSet; }
    void SetCharSet(BYTE value) { m_CharSet = value; }
    void SetCsFlag(BYTE flag) override { m_CharSet = flag; }
    int GetCsFlag() const override { return m_CharSet; }
    int GetBorder() const { return m_Border; }
    void SetBorder(int value) { m_Border = value; }
    virtual BOOL GetItalic() const { return 0; }
    virtual void SetItalic(BOOL value) { (void)value; }
    int GetGradient() const { return m_Gradient; }
    int GetLiquid() const { return m_Liquid; }
    int GetShaded() const { return m_Shaded; }
    void SetGradient(int value) { m_Gradient = value; }
    void SetLiquid(int value) { m_Liquid = value; }
    void SetShaded(int value) { m_Shaded = value; }
    int GetComponentGrk() const override { return m_Gradient; }
    int GetComponentLik() const override { return m_Liquid; }
    int GetComponentShk() const override { return m_Shaded; }
    void SetComponentGrk(int value) override { m_Gradient = value; }
    void SetComponentLik(int value) override { m_Liquid = value; }
    void SetComponentShk(int value) override { m_Shaded = value; }
    int GetFontWeight() const { return m_FontWeight; }
    void SetFontWeight(int value) { m_FontWeight = value; }
    int GetBevelAngle() const override { return m_BevelAngle; }
    int GetBevelThickness() const override { return m_BevelThickness; }
    void SetBevelAngle(int value) override { m_BevelAngle = value; }
    void SetBevelThickness(int value) override { m_BevelThickness = value; }
    int GetDropShadow() const { return m_DropShadow; }
    void SetDropShadow(int value) { m_DropShadow = value; }
    int GetComponentDs() const override { return m_DropShadow; }
    void SetComponentDs(int value) override { m_DropShadow = value; }
    int GetFontSize() const override { return m_FontSize; }
    void SetFontSize(int value) override { m_FontSize = value; }
    int GetComponentVersion() const { return m_ComponentVersion; }
    void SetComponentVersion(int value) { m_ComponentVersion = value; }
    void SetComponentCv(int value) override { m_ComponentVersion = value; }
    void GetText(CString& text) const override { text = m_Text; }
    void SetText(LPCTSTR text) override { m_Text = text ? text : ""; }
    const CString& GetText() const { return m_Text; }
    // The text with every backslash doubled, then every double quote
    // preceded by a backslash.
    void GetEscapedText(CString& text) const override;
    CString GetEscapedText() const;
    void GetFontName(CString& text) const override { text = m_FontName; }
    void GetFontAlias(CString& text) const override { text = m_FontAlias; }
    void SetFontName(LPCTSTR text) override { m_FontName = text ? text : ""; }
    void SetFontAlias(LPCTSTR text) override { m_FontAlias = text ? text : ""; }
    const CString& GetFontName() const { return m_FontName; }
    const CString& GetFontAlias() const { return m_FontAlias; }
    COLORREF GetArrowColor() const { return m_ArrowColor; }
    COLORREF GetBackgroundColor() const { return m_BackgroundColor; }
    COLORREF GetBorderColor() const { return m_BorderColor; }
    COLORREF GetCheckColor() const { return m_CheckColor; }
    COLORREF GetFaceColor() const { return m_FaceColor; }
    COLORREF GetScrollBarColor() const { return m_ScrollBarColor; }
    COLORREF GetScrollTrackColor() const { return m_ScrollTrackColor; }
    COLORREF GetSelectionColor() const { return m_SelectionColor; }
    COLORREF GetTextColor() const { return m_TextColor; }
    COLORREF GetTextSelectedColor() const { return m_TextSelectedColor; }
    void SetArrowColor(COLORREF c) { m_ArrowColor = c; }
    void SetBackgroundColor(COLORREF c) { m_BackgroundColor = c; }
    void SetBorderColor(COLORREF c) { m_BorderColor = c; }
    void SetCheckColor(COLORREF c) { m_CheckColor = c; }
    void SetFaceColor(COLORREF c) { m_FaceColor = c; }
    void SetScrollBarColor(COLORREF c) { m_ScrollBarColor = c; }
    void SetScrollTrackColor(COLORREF c) { m_ScrollTrackColor = c; }
    void SetSelectionColor(COLORREF c) { m_SelectionColor = c; }
    void SetTextColor(COLORREF c) { m_TextColor = c; }
    void SetTextSelectedColor(COLORREF c) { m_TextSelectedColor = c; }
    COLORREF GetComponentArk() const override { return m_ArrowColor; }
    COLORREF GetComponentBgk() const override { return m_BackgroundColor; }
    COLORREF GetComponentBrk() const override { return m_BorderColor; }
    COLORREF GetComponentChk() const override { return m_CheckColor; }
    COLORREF GetComponentFak() const override { return m_FaceColor; }
    COLORREF GetComponentSbk() const override { return m_ScrollBarColor; }
    COLORREF GetComponentStk() const override { return m_ScrollTrackColor; }
    COLORREF GetComponentSek() const override { return m_SelectionColor; }
    COLORREF GetComponentTck() const override { return m_TextColor; }
    COLORREF GetComponentTsk() const override { return m_TextSelectedColor; }
    void SetComponentArk(COLORREF c) override { m_ArrowColor = c; }
    void SetComponentBgk(COLORREF c) override { m_BackgroundColor = c; }
    void SetComponentBrk(COLORREF c) override { m_BorderColor = c; }
    void SetComponentChk(COLORREF c) override { m_CheckColor = c; }
    void SetComponentFak(COLORREF c) override { m_FaceColor = c; }
    void SetComponentSbk(COLORREF c) override { m_ScrollBarColor = c; }
    void SetComponentStk(COLORREF c) override { m_ScrollTrackColor = c; }
    void SetComponentSek(COLORREF c) override { m_SelectionColor = c; }
    void SetComponentTck(COLORREF c) override { m_TextColor = c; }
    void SetComponentTsk(COLORREF c) override { m_TextSelectedColor = c; }
    void SetAS2ClipName(const CString& name) { m_AS2ClipName = name; }
    void SetAS3ClassName(const CString& name) { m_AS3ClassName = name; }
    void SetAS3SkinName(const CString& name) { m_AS3SkinName = name; }
    void SetSkinComponentName(const CString& name) { m_SkinComponentName = name; }
    void SetExtraComponentName(const CString& name) { m_ExtraComponentName = name; }
    const CString& GetAS2ClipName() const { return m_AS2ClipName; }
    const CString& GetAS3ClassName() const { return m_AS3ClassName; }
    const CString& GetAS3SkinName() const { return m_AS3SkinName; }
    const CString& GetSkinComponentName() const { return m_SkinComponentName; }
    const CString& GetAltComponentName() const { return m_AltComponentName; }
    const CString& GetExtraComponentName() const { return m_ExtraComponentName; }
    // The skin key and the skin's entry name, as the ActionScript 3 build
    // asks for them.
    void GetSkinName(CString& text) const override { text = m_AS3SkinName; }
    void SetSkinName(LPCTSTR text) override { m_AS3SkinName = text ? text : ""; }
    void GetAS3ComponentClass(CString& text) const override { text = m_SkinComponentName; }

    // Declaration order of the record's members.
    BYTE m_CharSet = 0;                 // "$cs$"
    int m_Gradient = 0;                 // "$grk$"
    int m_Liquid = 0;                   // "$lik$"
    int m_Shaded = 0;                   // "$shk$"
    int m_Border = 1;                   // "$bo$"
    int m_FontWeight = 400;             // "$w$": 700 is bold
    int m_DropShadow = 20;              // "$ds$": 0, 10, 20 or 30
    int m_FontSize = 16;                // "$z$"
    int m_BevelThickness = 2;           // "$bth$"
    int m_BevelAngle = 45;              // "$ban$"
    int m_ComponentVersion = kComponentVersion6;   // "$cv$"
    COLORREF m_ArrowColor;              // "$ark$"
    COLORREF m_BackgroundColor;         // "$bgk$"
    COLORREF m_BorderColor;             // "$brk$"
    COLORREF m_CheckColor;              // "$chk$"
    COLORREF m_FaceColor;               // "$fak$"
    COLORREF m_ScrollBarColor;          // "$sbk$"
    COLORREF m_ScrollTrackColor;        // "$stk$"
    COLORREF m_SelectionColor;          // "$sek$"
    COLORREF m_TextColor;               // "$tck$"
    COLORREF m_TextSelectedColor;       // "$tsk$"
    CString m_Text;                     // "$tx$"
    CString m_FontName;                 // "$fn$"
    CString m_FontAlias;                // "$fan$": the name scripts get
    CString m_AS2ClipName;              // set by the kind
    CString m_AS3ClassName;             // set by the kind
    CString m_AS3SkinName = "Azure";    // "$sk9$"
    CString m_SkinComponentName;        // set by the kind
    CString m_AltComponentName;         // the slide show's second name
    CString m_ExtraComponentName;

protected:
    // Pieces of the set-up statements and clip events that several kinds
    // write, each line ending in CR LF: "<prefix>[<colours>];" with the
    // colours through ColorToScriptHex, "<prefix>[T,A];" with the bevel,
    // the skin's extra statements followed by a blank (nothing when they
    // are empty), and "setSize(W,H); " with the size truncated.
    static void WriteColorArray(CString& text, LPCTSTR prefix, std::initializer_list<COLORREF> colors);
    void WriteBevelArray(CString& text, LPCTSTR prefix) const;
    static void WriteExtraLine(CString& text, const CString& extra);
    static void WriteSetSize(CString& text, int width, int height);
    // Starts the clip events anew: "onClipEvent(construct){" and the placed
    // size, "width = W;" and "height = H;".
    static void BeginClipEvents(CString& text, int width, int height);
    // "new TextFormat("FONT",SIZE,TEXTCOLOR,BOLD,ITALIC)".
    CString TextFormatText() const;
    // The handler of the clip events: "<event> = function<args> {", the
    // script and "}", when GetHandlerScript gives one.
    void WriteHandler(CString& text, LPCTSTR event, LPCTSTR args) const;
    // The kind's class and skin names, and "Arial" as the faces of the
    // kinds that show text.
    void SetKindNames(LPCTSTR as2Clip, LPCTSTR as3Class, LPCTSTR skinComponent, BOOL bShowsText);
    // Writes the kind's tag, or nothing and FALSE (with the trace line
    // "bad <class> pointer") when the object is not valid.
    BOOL BeginKindRecord(ZivOutStream& out, LPCTSTR tag, LPCTSTR className) const;
    // Reads a flag item (0 or 1) of a kind's own fields.
    static BOOL ReadFlag(ZivInStream& in, char* line, LPCTSTR tag, int& value);

private:
    // The five colours of a newly attached component.
    void SetAttachColors();
    // Gives up the clip: one use less of the holder, which goes when unused.
    void ReleaseClip();
    // The first component clip of the library whose name (the linkage name,
    // or with bClassName the class name) is the name; none when absent.
    static CZivMovie* FindComponentClip(CZivProjectFile* pDoc, const CString& name, BOOL bClassName);
    // A one-frame component timeline of the class in a new counted holder
    // under the timeline being edited.
    static CZivMovieHolder* NewClassTimeline(CZivProjectFile* pDoc, const CString& className);
};
