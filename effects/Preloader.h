// CPreloaderEffect: the loading screen that the SWF export puts in front of
// the movie. A preloader is a scripted effect without the motion-script
// kind; each style names the folder of its frame scripts in m_name.
//
// CUserDefinedPreloader: a preloader whose frame scripts come from the
// author's own script class, named by m_name; it has no settings.
//
// CTextPreloader: a message in a chosen font with an optional progress bar.
// CZivFilePreloader: the movie of another project file, with an optional
// progress bar; the file is kept with its full path and written relative to
// the project's folder where it lies below it.
//
// CGlowBarPreloader and CMovingLinesPreloader: bars drawn by the program's
// own ActionScript 3 classes; they need a version 9 movie and are left out
// of ActionScript 1/2 movies.
//
// CCorvelPreloader: the gradient bar, a bottom bar and a top bar drawn in
// it with gradient fills, and a progress text; on the ActionScript 1/2 road
// its settings block comes before the lines of the program's "preloader.as".
//
// Colours are kept as 0xRRGGBB; those set from an old file's header carry
// an opaque alpha byte (0xFF000000) as well.
#pragma once

#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"

#include <memory>
#include <vector>

class CFilterGradientBand;
class CMotionScriptParmList;

class CPreloaderEffect : public CMotionScriptEffect
{
    DECLARE_DYNAMIC(CPreloaderEffect)
public:
    CPreloaderEffect() = default;
    ~CPreloaderEffect() override = default;

    BOOL HasParameters() const override { return 1; }
    BOOL IsMotionScript() const override { return 0; }
    BOOL IsPreloader() const override { return 1; }
    // The styles write their tag line first and their own fields after
    // this; the base writes and reads nothing.
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override { (void)out; (void)pDoc; return 1; }
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override { (void)in; (void)pDoc; (void)line; return 1; }
    void GetClassName(CString& name) const override { name = m_name; }
    // Puts the style's settings in place of every marker line
    // "// customize here" of a frame script; nothing in the base.
    virtual void CustomizeScript(CString& script) const { (void)script; }
    // The style's kind and the settings that the ActionScript 1/2 export
    // reads: a style taken from another project file names the file, the
    // percentage of the movie to load before it plays and whether a
    // progress bar is shown; the base is none of these.
    virtual BOOL IsFilePreloader() const { return 0; }
    virtual CString GetPreloaderFile() const { return CString(); }
    virtual int GetLoadPercentage() const { return 100; }
    virtual BOOL HasProgressBar() const { return 0; }
    // The ActionScript 1/2 settings block of a scripted style, appended to
    // the text that goes before the lines of "preloader.as"; nothing here.
    virtual void WriteScriptVariables(CString& text) const { (void)text; }

    // The frame scripts of an ActionScript 3 movie, read from the style's
    // folder under "Bin/AS3/Preloader frames" of the program folder: the
    // first frame's script with the style's settings in place
    // (CustomizeScript), its variants that pretend a dial-up or DSL
    // download, and the second frame's script as it is. Each answers
    // whether the script could be read (the text is empty when not).
    virtual BOOL GetFrame1Script(CString& text) { return ReadFrameScript("frame1.as", TRUE, text); }
    virtual BOOL GetFrame2Script(CString& text) { return ReadFrameScript("frame2.as", FALSE, text); }
    virtual BOOL GetFrame1DialUpScript(CString& text) { return ReadFrameScript("frame1_dialup.as", TRUE, text); }
    virtual BOOL GetFrame1DslScript(CString& text) { return ReadFrameScript("frame1_dsl.as", TRUE, text); }
    // "<program folder>/Bin/AS3/Preloader frames" and the folder of the
    // preloader classes "<program folder>/Bin/AS3/Classes/qx/preloaders".
    static CString FramesFolder();
    static CString ClassesFolder();
    // The classes the program and the author put in the classes folder,
    // by file title, in the folder's order.
    static void ListClasses(CStringArray& names);

    // A text row's value, found by its title id.
    void ReadTextParameter(CMotionScriptParmList* pList, int id, CString* pText) override;

protected:
    // Replaces every line "// customize here" of the script by the block.
    static void PutSettings(CString& script, const CString& block);
    // A text between single quotes in a script: backslashes, quotes and
    // line breaks escaped.
    static CString ScriptString(const CString& text);
    // The style's folder name may be used as a path: a plain name (the
    // project-file style's empty name reads the scripts of the frames
    // folder itself).
    virtual BOOL FolderNameUsable() const;

private:
    BOOL ReadFrameScript(LPCTSTR file, BOOL bCustomize, CString& text) const;
};

class CUserDefinedPreloader : public CPreloaderEffect
{
    DECLARE_DYNCREATE(CUserDefinedPreloader)
public:
    CUserDefinedPreloader() = default;
    explicit CUserDefinedPreloader(LPCTSTR className) { m_name = className; }
    ~CUserDefinedPreloader() override = default;

    BOOL HasParameters() const override { return 0; }
    BOOL IsUserDefinedPreloader() const override { return 1; }
    // "$upr$", then "$cl$" and the class name.
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    int GetMinPlayerVersion() const override { return 9; }
    CEffect* Clone() const override { return new CUserDefinedPreloader(m_name); }
    void GetDescription(CString& text) const override { text = m_name; }
    void GetShortName(CString& text) const override { text = m_name; }

protected:
    // A class name read from a project file names a folder only when it is
    // a plain script name and one of the listed preloader classes.
    BOOL FolderNameUsable() const override;
};

// A style whose fields (those its VisitFields names) are all it saves,
// reads, clones and copies: its tag line (Style::kTag), the base's part and
// the fields; a line that is not the one expected is reported as met while
// reading Style::kClassName.
template <class Style>
class CFieldsPreloader : public CPreloaderEffect
{
public:
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CEffect* Clone() const override;
    void CopyTo(CEffect* pOther) const override;
};

class CTextPreloader : public CFieldsPreloader<CTextPreloader>
{
    DECLARE_DYNCREATE(CTextPreloader)
public:
    // The defaults of a new text message: "Loading" in the default face,
    // weight 500, size 10, an 80 by 6 progress bar, the whole movie loaded.
    CTextPreloader();
    ~CTextPreloader() override = default;

    BOOL IsTextPreloader() const override { return 1; }
    // "$tpr$", then "$pm$" message, "$pf$" face, "$pc$" text colour, "$ps$"
    // size, "$pw$" weight, "$pi$" italic, "$ph$" character set, "$pb$" bar,
    // "$pp$" percentage, "$bw$", "$bh$", "$bx$", "$by$", "$bt$", "$bc$" bar
    // width, height, offsets, transparency and colour.
    static constexpr LPCTSTR kTag = "$tpr$", kClassName = "CTextPreloader";
    int GetMinPlayerVersion() const override { return 6; }
    void GetDescription(CString& text) const override { text = "Text Message"; }
    void GetShortName(CString& text) const override { text = "text message"; }
    void SetTextPreloaderValues(int percent, LPCTSTR message, int fontSize, COLORREF textColor, LPCTSTR fontFace,
                                int weight, int italic, BYTE charSet, int hasProgressBar, int barWidth,
                                int barHeight, COLORREF barColor, int barTransparency, int offsetX,
                                int offsetY) override;
    int GetLoadPercentage() const override { return m_nPercent; }
    BOOL HasProgressBar() const override { return m_bHasProgressBar; }
    // The rows: message, face, colour, size, style, character set,
    // percentage, bar switch, bar width and height, offsets, bar colour and
    // transparency. An empty face becomes the program's default face first.
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
    // "_pl_.text_message = '...'; " and the text format, the bar switch,
    // the bar's size, offsets, colour and transparency.
    void CustomizeScript(CString& script) const override;
    // The styles the face offers: "Regular", "Italic", "Bold", "Bold
    // Italic" as far as the face has them; m_StyleCodes gets the codes
    // (weight, bit 28 for italic) that the system reports and gives.
    void CollectFontStyles(std::vector<CString>& names);

    int m_bItalic = 0;
    int m_bHasProgressBar = 1;
    int m_nPercent = 100;          // of the movie file loaded before it plays
    int m_nFontSize = 10;          // points
    int m_nBarWidth = 80;          // pixels
    int m_nBarHeight = 6;
    int m_nOffsetX = 0;            // the bar's offset from the centre
    int m_nOffsetY = 0;
    int m_nCharSet = 0;            // a character set byte
    int m_nWeight = 500;           // 700 is bold
    int m_nBarTransparency = 0;    // 0 to 100
    COLORREF m_crBarColor = 0;
    COLORREF m_crTextColor = 0;
    CString m_strFontFace;         // empty: the program's default face
    CString m_strMessage;
    std::vector<DWORD> m_StyleCodes;   // working list, neither saved nor copied

    // Walks the record's fields in their order; stops at the first that the
    // visitor refuses.
    template <class Self, class Visitor>
    static bool VisitFields(Self& self, Visitor& visit);
};

class CZivFilePreloader : public CPreloaderEffect
{
    DECLARE_DYNCREATE(CZivFilePreloader)
public:
    CZivFilePreloader() = default;
    ~CZivFilePreloader() override = default;

    BOOL IsZivFilePreloader() const override { return 1; }
    BOOL IsFilePreloader() const override { return 1; }
    // "$zvp$", then "$pb$" bar, "$pp$" percentage, "$bw$", "$bh$", "$bx$",
    // "$by$", "$bt$", "$bc$" bar width, height, offsets, transparency and
    // colour, and last "$pf$" the file.
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    // Reads the fields, then looks for the file: one that cannot be found
    // is asked for (see AskForPreloaderFile); the record counts as read
    // whatever the answer.
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    int GetMinPlayerVersion() const override { return 6; }
    CEffect* Clone() const override;
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override { text = "Mervolanth Movie (.ziv)"; }
    void GetShortName(CString& text) const override { text = "mervolanth movie (.ziv)"; }
    void SetZivFilePreloaderValues(int percent, LPCTSTR file, int hasProgressBar, int barWidth, int barHeight,
                                   COLORREF barColor, int barTransparency, int offsetX, int offsetY) override;
    CString GetFileName() const override { return m_strFile; }
    void SetFileName(LPCTSTR file) override { m_strFile = file; }
    // Made absolute against the document's folder, the file must exist;
    // otherwise "Can't find preloader movie file - " and the name are shown,
    // the file name is emptied and the answer is false.
    BOOL CheckPreloaderFile(LPCTSTR file, CZivProjectFile* pDoc) override;
    CString GetPreloaderFile() const override { return m_strFile; }
    int GetLoadPercentage() const override { return m_nPercent; }
    BOOL HasProgressBar() const override { return m_bHasProgressBar; }

    // Asks the author for a missing preloader project: the chosen file, or
    // empty when the dialog was cancelled or the file is not a ".ziv" file
    // (which is said).
    static CString AskForPreloaderFile();
    // The rows: the file, percentage, bar switch, bar size, offsets, bar
    // colour and transparency.
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;

    int m_bHasProgressBar = 0;
    int m_nPercent = 100;
    int m_nBarWidth = 80;
    int m_nBarHeight = 6;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nBarTransparency = 0;
    COLORREF m_crBarColor = 0;
    CString m_strFile;             // the project file, with its full path

    template <class Self, class Visitor>
    static bool VisitFields(Self& self, Visitor& visit);
};

class CGlowBarPreloader : public CFieldsPreloader<CGlowBarPreloader>
{
    DECLARE_DYNCREATE(CGlowBarPreloader)
public:
    CGlowBarPreloader() { m_name = "GlowBarPreloader"; }
    ~CGlowBarPreloader() override = default;

    BOOL IsGlowBarPreloader() const override { return 1; }
    // "$gbp$", then "$dx$" width, "$dy$" height, "$c1$" line, "$c2$" fill
    // and "$c3$" glow colour, "$sh$" shadow.
    static constexpr LPCTSTR kTag = "$gbp$", kClassName = "CGlowBarPreloader";
    int GetMinPlayerVersion() const override { return 9; }
    void GetDescription(CString& text) const override { text = "Glow Bar"; }
    void GetShortName(CString& text) const override { text = "glow bar"; }
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
    void CustomizeScript(CString& script) const override;

    int m_nBarWidth = 100;
    int m_nBarHeight = 10;
    COLORREF m_crLineColor = 0x008000;
    COLORREF m_crFillColor = 0x00C080;
    COLORREF m_crGlowColor = 0x00FF80;
    int m_bShadow = 1;             // 1 draws a shadow; any other value none

    template <class Self, class Visitor>
    static bool VisitFields(Self& self, Visitor& visit);
};

class CMovingLinesPreloader : public CFieldsPreloader<CMovingLinesPreloader>
{
    DECLARE_DYNCREATE(CMovingLinesPreloader)
public:
    CMovingLinesPreloader() { m_name = "MovingLinesPreloader"; }
    ~CMovingLinesPreloader() override = default;

    BOOL IsMovingLinesPreloader() const override { return 1; }
    // "$mlp$", then "$dx$" width, "$dy$" height, "$c1$" line colour.
    static constexpr LPCTSTR kTag = "$mlp$", kClassName = "CMovingLinesPreloader";
    int GetMinPlayerVersion() const override { return 9; }
    void GetDescription(CString& text) const override { text = "Moving Lines"; }
    void GetShortName(CString& text) const override { text = "moving lines"; }
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
    void CustomizeScript(CString& script) const override;

    int m_nBarWidth = 100;
    int m_nBarHeight = 10;
    COLORREF m_crLineColor = 0x404040;

    template <class Self, class Visitor>
    static bool VisitFields(Self& self, Visitor& visit);
};

class CCorvelPreloader : public CPreloaderEffect
{
    DECLARE_DYNCREATE(CCorvelPreloader)
public:
    CCorvelPreloader();
    ~CCorvelPreloader() override;

    BOOL IsCorvelPreloader() const override { return 1; }
    // "$cvr$", then "$dx$", "$dy$", "$pt$", "$lt$", "$ts$", "$tc$", "$tb$",
    // "$ta$", "$di$", "$ip$", "$ilc$", "$ila$", "$ift$", "$ir$", "$ow$",
    // "$oh$", "$olc$", "$ola$", "$oft$", "$or$", "$ds$" (the top bar's
    // fields before the bottom bar's), then each top stop as a "$fbi$" band
    // and each bottom stop as a "$fbo$" band. Files before version 74 have
    // no "$ds$". The bands are read by the project reader, which hands them
    // over with AddGradientBand2 (top) and AddGradientBand3 (bottom).
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    int GetMinPlayerVersion() const override { return 6; }
    CEffect* Clone() const override;
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override { text = "Gradient Bar"; }
    void GetShortName(CString& text) const override { text = "gradient bar"; }
    BOOL AddGradientBand2(CGradientBand* pBand) override { return AddTopBand(pBand); }
    BOOL AddGradientBand3(CGradientBand* pBand) override { return AddBottomBand(pBand); }
    // "dx = 0;\r\n" and so on, one statement a line (the names that
    // "preloader.as" reads), every number a signed decimal.
    void WriteScriptVariables(CString& text) const override;
    // The same settings as properties of "_pl_" (without the delay).
    void CustomizeScript(CString& script) const override;
    // The rows, from the offsets to the bottom bar's gradient; a gradient
    // with fewer than two stops gets two default ones first.
    void BuildParameters() override;
    // Every row back, the two gradients last, bottom before top.
    void FillPropertyList(CMotionScriptParmList* pList) override;
    // A gradient row's text: per stop "#", the unsigned ARGB (alpha 255
    // minus the transparency), "|" and the position times 10000.
    void AddTopGradientParameter();
    void AddBottomGradientParameter();
    // The row's text back into the stops (which it replaces).
    void ReadTopGradient(CMotionScriptParmList* pList);
    void ReadBottomGradient(CMotionScriptParmList* pList);
    static CString GradientText(const std::vector<std::unique_ptr<CFilterGradientBand>>& bands);
    // The stops a gradient text describes; a text without stops gives none.
    static void ParseGradientText(const CString& text, std::vector<std::unique_ptr<CFilterGradientBand>>& bands);

    // The stops of the two fills; a band other than a filter gradient band
    // is not taken (FALSE, and it stays the caller's).
    BOOL AddTopBand(CGradientBand* pBand);
    BOOL AddBottomBand(CGradientBand* pBand);
    void DeleteTopBands();
    void DeleteBottomBands();
    int GetTopBandCount() const { return static_cast<int>(m_TopBands.size()); }
    int GetBottomBandCount() const { return static_cast<int>(m_BottomBands.size()); }
    CFilterGradientBand* GetTopBand(int i) const;
    CFilterGradientBand* GetBottomBand(int i) const;

    int m_nOffsetX = 0;             // from the stage centre
    int m_nOffsetY = 0;
    int m_nDirection = 0;           // 0 horizontal, 1 vertical, 2 clockwise
    int m_nLineThickness = 2;
    int m_nTextSize = 11;           // points
    COLORREF m_crTextColor = 0x555555;
    int m_bBoldText = 1;
    int m_nTextAlign = 2;           // 0 top, 1 middle, 2 bottom
    int m_nTextDisplay = 2;         // 0 none, 1 percentage, 2 kilobytes loaded
    int m_nBottomWidth = 100;
    int m_nBottomHeight = 10;
    COLORREF m_crBottomLineColor = 0x999999;
    int m_nBottomLineAlpha = 30;    // 0 to 100
    int m_nBottomFillType = 1;      // 0 horizontal, 1 vertical, 2 radial
    int m_nBottomRoundness = 100;   // 0 to 100
    int m_nPadding = 0;             // between the bottom and the top bar
    COLORREF m_crTopLineColor = 0x999999;
    int m_nTopLineAlpha = 30;
    int m_nTopFillType = 1;
    int m_nTopRoundness = 100;
    int m_nDelay = 0;               // milliseconds before the bar shows

    template <class Self, class Visitor>
    static bool VisitFields(Self& self, Visitor& visit);

private:
    std::vector<std::unique_ptr<CFilterGradientBand>> m_TopBands;
    std::vector<std::unique_ptr<CFilterGradientBand>> m_BottomBands;
};
