// CShapeParent: the shared definition of one object of a movie, the part of
// the object that is the same in every key frame: instance name, stacking
// level, drop shadow, blend mode, mask settings, motion path, eight owned
// lists of effects and the count of per-frame shapes that point to it.
//
// Every kind of object derives from it and answers one fixed set of virtual
// operations; the base gives the neutral answer of each (no, 0, null or
// nothing), so that a kind overrides only what concerns it.
#pragma once

#include "effects/Effect.h"
#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CAction;
class CComponentSkinHtml5Parameters;
class CExportSwf;
class CGlyphHolder;
class CKeyFrame;
class CMotionPath;
class CMotionScriptEffect;
class CParameter;
class CShapeBitmap;
class CShapeFont;
class CSwfSound;
class CTweenShape;
class CVertexParent;
class CZivApp;
class CZivProjectFile;
class CZivProject;
class CZivMovie;
class CZivMovieHolder;
class ShapeByFrame;
class ZivInStream;
class ZivOutStream;

// Blend modes: 1 Normal to 14 Hardlight.
constexpr int kBlendModeNormal = 1;
constexpr int kBlendModeCount = 14;

// Values that mean "not given" in effect and tween arguments.
constexpr float kUnsetFloat = -2147483648.0f;
constexpr int kUnsetInt = -2147483647;

class CShapeParent : public CObject
{
    DECLARE_DYNAMIC(CShapeParent)
public:
    CShapeParent();
    explicit CShapeParent(LPCTSTR name);
    ~CShapeParent() override;

    // Sets every field to its default; the lists stay as they are.
    void Initialize();

    // ------------------------------------------------------------------
    // The virtual interface, in slot order.

    virtual int GetCsFlag() const { return 0; }
    virtual int GetActionCount() const { return 0; }
    virtual int GetParameterCount() const { return 0; }
    virtual int GetWidgetValueCount() const { return 0; }
    virtual int GetPaneItemCount() const { return 0; }
    virtual int GetSlideCount() const { return 0; }
    virtual int GetMenuItemCount() const { return 0; }
    virtual int GetSlideImageCount() const { return 0; }
    virtual int GetSlideSoundCount() const { return 0; }
    virtual int GetMediaItemCount() const { return 0; }
    virtual int GetAlignment() const { return 0; }
    virtual int GetClipExportId() const { return m_nClipExportId; }
    virtual int GetSavedClipExportId() const { return m_nSavedClipExportId; }
    virtual BOOL HasVertices() const { return 0; }
    virtual BOOL IsClosed() const { return 0; }
    virtual CObject* GetButtonRef1() const { return nullptr; }
    virtual CObject* GetButtonRef2() const { return nullptr; }
    virtual BOOL IsText() const { return 0; }
    virtual BOOL IsSymbolDefinition() const { return 0; }
    virtual BOOL IsNonTextDefinition() const { return 0; }
    virtual BOOL IsSwfDefinition() const { return 0; }
    virtual BOOL IsVideoClipParent() const { return 0; }
    virtual BOOL IsImportedClipParent() const { return 0; }
    virtual BOOL IsGifClipParent() const { return 0; }
    virtual BOOL Is3DClipParent() const { return 0; }
    virtual BOOL IsMovieClipParent() const { return 0; }
    virtual BOOL IsTextField() const { return 0; }
    virtual BOOL IsSymbolGlyphParent() const { return 0; }
    virtual BOOL IsComponentDefinition() const { return 0; }
    virtual BOOL IsDivDefinition() const { return 0; }
    virtual BOOL IsVersion0() const { return 0; }
    virtual BOOL IsVersion1() const { return 0; }
    virtual BOOL IsVersion2() const { return 0; }
    virtual BOOL IsScrollBar() const { return 0; }
    virtual BOOL IsPushButton() const { return 0; }
    virtual BOOL IsCheckBox() const { return 0; }
    virtual BOOL IsListBox() const { return 0; }
    virtual BOOL IsComboBox() const { return 0; }
    virtual BOOL IsSlider() const { return 0; }
    virtual BOOL IsSpareComponentKind() const { return 0; }
    virtual BOOL IsScrollPaneDefinition() const { return 0; }
    virtual BOOL IsSlideShowDefinition() const { return 0; }
    virtual BOOL IsMediaPlayerDefinition() const { return 0; }
    virtual BOOL IsSpectrumAnalyzer() const { return 0; }
    virtual BOOL IsRichTextEditor() const { return 0; }
    virtual BOOL IsDateChooser() const { return 0; }
    virtual BOOL IsColorPicker() const { return 0; }
    virtual BOOL IsKnob() const { return 0; }
    virtual BOOL IsMenuDefinition() const { return 0; }
    virtual BOOL IsTreeDefinition() const { return 0; }
    virtual BOOL IsWindow() const { return 0; }
    virtual BOOL IsJQueryKind() const { return 0; }
    virtual BOOL IsJQueryText() const { return 0; }
    virtual BOOL IsJQueryButton() const { return 0; }
    virtual BOOL IsJQueryToolbar() const { return 0; }
    virtual BOOL IsJQueryListView() const { return 0; }
    virtual BOOL IsJQueryNavbar() const { return 0; }
    virtual BOOL IsJQueryTextInput() const { return 0; }
    virtual BOOL IsJQueryCheckBox() const { return 0; }
    virtual BOOL IsJQueryRadioBox() const { return 0; }
    virtual BOOL IsJQueryContainer() const { return 0; }
    virtual int GetToolbarValue1() const { return 0; }
    virtual int GetToolbarValue2() const { return 0; }
    virtual int GetNavbarValue1() const { return 0; }
    virtual int GetNavbarValue2() const { return 0; }
    virtual int GetWidgetTi() const { return 0; }
    virtual int GetWidgetCi() const { return 0; }
    virtual int GetWidgetLi() const { return 0; }
    virtual int GetWidgetNi() const { return 0; }
    virtual BOOL IsButton() const { return 0; }
    virtual BOOL HasStates() const { return 0; }
    virtual int GetMultiSelect() const { return 0; }
    virtual BOOL IsGroup() const { return 0; }
    virtual BOOL IsJQueryGroup() const { return 0; }
    virtual BOOL IsButtonGlyphParent() const { return 0; }
    virtual BOOL IsClipLikeDefinition() const { return 0; }
    // Scripts address the object by its instance name, which must then be
    // unique in its movie: clips (buttons, sprite glyphs, components and the
    // imported clip kinds), embedded SWF, divs, jQuery Mobile widgets and
    // groups, text fields.
    virtual BOOL NeedsUniqueName() const
    {
        return IsMovieClipParent() || IsButton() || IsComponentDefinition() || IsDivDefinition()
               || IsVideoClipParent() || IsSwfDefinition() || IsGifClipParent() || Is3DClipParent()
               || IsJQueryKind() || IsJQueryGroup() || IsTextField();
    }
    // The file that an embedded SWF, video, animated GIF or imported 3D clip
    // shows, and the second file of an imported 3D clip; other kinds have none.
    virtual void GetFilePath(CString& path) const { (void)path; }
    virtual void SetFilePath(const CString& path) { (void)path; }
    virtual void GetSecondFilePath(CString& path) const { (void)path; }
    virtual void SetSecondFilePath(const CString& path) { (void)path; }
    // Features that decide the SWF version of an export; the kinds that
    // have them answer yes.
    virtual BOOL IsImageButton() const { return 0; }
    virtual BOOL IsVersion6Component() const { return 0; }
    virtual BOOL IsVersion9Component() const { return 0; }
    virtual BOOL HasVersion10Skin(const CZivProject* pProject) const { (void)pProject; return 0; }
    virtual BOOL HasExternalUrls() const { return 0; }
    virtual int GetKpFlag() const { return 0; }
    virtual int GetMorphHintPu() const { return 0; }
    virtual int GetMorphHintNu() const { return 0; }
    virtual int GetSymbolBc() const { return 0; }
    virtual BOOL HasItemList() const { return 0; }
    virtual BOOL OffersThreeVersions() const { return 0; }
    virtual BOOL IsSkinnableComponent() const { return 0; }
    virtual BOOL AttachComponentClip(CZivProjectFile* pDoc, CZivApp* pApp) { (void)pDoc; (void)pApp; return 1; }
    virtual BOOL AttachZC8(CZivProjectFile* pDoc, CZivApp* pApp) { (void)pDoc; (void)pApp; return 1; }
    virtual BOOL AttachAS3ComponentClip(CZivProjectFile* pDoc, CZivApp* pApp) { (void)pDoc; (void)pApp; return 1; }
    virtual BOOL PrepareSlideShowExport(CZivProjectFile* pDoc, CZivApp* pApp) { (void)pDoc; (void)pApp; return 1; }
    virtual int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent);
    virtual int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line);
    virtual BOOL ReplaceShapeBitmap(CShapeBitmap* pOld, CShapeBitmap* pNew) { (void)pOld; (void)pNew; return 1; }
    virtual BOOL RemoveAction(CAction* pAction) { (void)pAction; return 1; }
    virtual BOOL RemoveActionAt(int index) { (void)index; return 1; }
    virtual BOOL RemoveParameter(CParameter* pParameter) { (void)pParameter; return 1; }
    virtual BOOL RemoveParameterAt(int index) { (void)index; return 1; }
    virtual BOOL RemovePaneItem(CObject* pItem) { (void)pItem; return 1; }
    virtual BOOL RemovePaneItemAt(int index) { (void)index; return 1; }
    virtual BOOL RemoveSlide(CObject* pSlide) { (void)pSlide; return 1; }
    virtual BOOL RemoveSlideAt(int index) { (void)index; return 1; }
    virtual BOOL RemoveMediaItem(CObject* pItem) { (void)pItem; return 1; }
    virtual BOOL RemoveMediaItemAt(int index) { (void)index; return 1; }
    virtual BOOL SetStatesOn() { return 1; }
    virtual BOOL SetStatesOff() { return 1; }
    virtual BOOL IsAlignLeft() const { return 1; }
    virtual BOOL IsAlignRight() const { return 0; }
    virtual BOOL IsAlignCenter() const { return 0; }
    virtual BOOL IsAlignJustify() const { return 0; }
    virtual BOOL HasLineBreaks() const { return 0; }
    virtual int GetPaneMp() const { return 0; }
    virtual int GetScrollPaneBt() const { return 0; }
    virtual int GetBevelOn() const { return 0; }
    virtual int GetSlideShowNa() const { return 0; }
    virtual int GetSlideShowLoop() const { return 0; }
    virtual int GetFieldReadOnly() const { return 0; }
    virtual int GetFieldXs() const { return 0; }
    virtual int GetFieldBorder() const { return 0; }
    virtual int GetFieldScrollBar() const { return 0; }
    virtual int GetWordWrap() const { return 0; }
    virtual int GetScrollPaneCr() const { return 0; }
    virtual BOOL IsHorizontal() const { return 0; }
    virtual int GetFieldMultiline() const { return 0; }
    virtual int GetFieldPassword() const { return 0; }
    virtual int GetFieldHtml() const { return 0; }
    virtual int GetItemText() const { return 0; }
    virtual int GetComponentGrk() const { return 0; }
    virtual int GetComponentLik() const { return 0; }
    virtual int GetComponentShk() const { return 0; }
    virtual int GetMediaSb() const { return 0; }
    virtual int GetUf() const { return 0; }
    virtual int GetAnalyzerSba() const { return 0; }
    virtual int GetAnalyzerAgl() const { return 0; }
    virtual int GetSwfEm() const { return 0; }
    virtual BOOL HasMediaList() const { return 0; }
    virtual BOOL HasSlideTransition() const { return 0; }
    virtual BOOL HasShapeBitmap() const { return 0; }
    virtual int GetComponentW() const { return 0; }
    virtual int GetVertexParentCount() const { return 0; }
    virtual BOOL CanChangeVersion() const { return 1; }
    virtual int GetAS2FormVersion() const { return 8; }
    virtual int GetSlideShowSs() const { return 0; }
    virtual int GetBevelAngle() const { return 0; }
    virtual int GetBevelThickness() const { return 0; }
    virtual int GetComponentDs() const { return 0; }
    virtual int GetSliderMin() const { return 0; }
    virtual int GetSliderMax() const { return 0; }
    virtual int GetSliderStep() const { return 0; }
    virtual int FindVertexParent(CVertexParent* pVertexParent) const { (void)pVertexParent; return -1; }
    virtual int GetFontSize() const { return 0; }
    // Whether a scaled text is moved by its font height when it is placed.
    virtual BOOL HasFontSize() const { return 0; }
    // The definition is drawn into a bitmap by the player (symbol kinds).
    virtual BOOL IsCachedAsBitmap() const { return 0; }
    // The layout of a text field's scroll bar: fourteen values, the eighth
    // the bar width in pixels; all 0 for definitions without one.
    virtual void GetScrollBarMetrics(int* pValues) const { for (int i = 0; i < 14; ++i) pValues[i] = 0; }
    virtual int GetTextLineCount() const { return 1; }
    virtual int GetTextSpacing() const { return 0; }
    virtual int MeasureTextBounds(const CString& text) { (void)text; return 0; }
    virtual int GetTextWidth() const { return 0; }
    virtual int MeasureLongestLine(const CString& text) { (void)text; return 0; }
    virtual int GetLongestLineWidth() const { return 0; }
    virtual int MeasureTextHeight(const CString& text) { (void)text; return 0; }
    virtual int GetTextHeight() const { return 0; }
    virtual int GetLineSpacing() const { return 100; }
    virtual int GetUpSoundLoop() const { return 0; }
    virtual int GetOverSoundLoop() const { return 0; }
    virtual int GetDownSoundLoop() const { return 0; }
    virtual int GetHitArea() const { return 100; }
    virtual int GetButtonSetting1() const { return 0; }
    virtual int GetButtonSetting2() const { return 0; }
    virtual int GetButtonSetting3() const { return 0; }
    virtual int GetButtonSetting4() const { return 0; }
    virtual int GetButtonSetting5() const { return 0; }
    virtual int GetFieldSbt() const { return 0; }
    virtual int GetFieldSft() const { return 0; }
    virtual int GetFieldTbt() const { return 0; }
    virtual int GetFieldTft() const { return 0; }
    virtual int GetFieldSwd() const { return 0; }
    virtual int GetFieldEmbedFlags() const { return 0; }
    virtual int GetFieldMaxLength() const { return 0; }
    virtual int GetSpareValue1() const { return 0; }
    virtual int GetSpareValue2() const { return 0; }
    virtual int GetContentWidth() const { return 0; }
    virtual int GetContentHeight() const { return 0; }
    virtual int GetAh() const { return 0; }
    virtual int GetMediaSm() const { return 0; }
    virtual int GetMediaRepeat() const { return 0; }
    virtual int GetMediaSd() const { return 0; }
    virtual int GetMediaFt() const { return 0; }
    virtual int GetMediaAv() const { return 0; }
    virtual int GetColor1Transparency() const { return 0; }
    virtual int GetColor2Transparency() const { return 0; }
    virtual int Get3dRx() const { return 0; }
    virtual int Get3dRy() const { return 0; }
    virtual int Get3dCx() const { return 0; }
    virtual int Get3dCy() const { return 0; }
    virtual int Get3dCz() const { return 0; }
    virtual int Get3dLp() const { return 0; }
    virtual int GetMenuIh() const { return 0; }
    virtual float Get3dScale() const { return 0.0f; }
    virtual float GetTextOffset() const { return 0.0f; }
    virtual void GetWidgetSummary(CString& summary) const { (void)summary; }
    virtual void SetSlideShowSs(int value) { (void)value; }
    virtual void SetMorphHintPu(int hint) { (void)hint; }
    virtual void SetMorphHintNu(int hint) { (void)hint; }
    virtual void SetFieldReadOnly(int value) { (void)value; }
    virtual void SetFieldXs(int value) { (void)value; }
    virtual void SetFieldBorder(int value) { (void)value; }
    virtual void SetWordWrap(int value) { (void)value; }
    virtual void SetFieldHtml(int value) { (void)value; }
    virtual void SetFieldMultiline(int value) { (void)value; }
    virtual void SetFieldPassword(int value) { (void)value; }
    virtual void SetFieldScrollBar(int value) { (void)value; }
    virtual void SetFieldSbt(int value) { (void)value; }
    virtual void SetFieldSft(int value) { (void)value; }
    virtual void SetFieldTbt(int value) { (void)value; }
    virtual void SetFieldTft(int value) { (void)value; }
    virtual void SetItemText(LPCTSTR text) { (void)text; }
    virtual void SetComponentW(int value) { (void)value; }
    virtual void SetFontName(LPCTSTR text) { (void)text; }
    virtual void SetFontAlias(LPCTSTR text) { (void)text; }
    virtual void SetScrollPaneCr(int value) { (void)value; }
    virtual void SetScrollPaneBt(int value) { (void)value; }
    virtual void SetPaneMp(int value) { (void)value; }
    virtual void SetFieldEmbedFlags(int value) { (void)value; }
    virtual void SetSwfEm(int value) { (void)value; }
    virtual void SetComponentSwfVersion(CZivProjectFile* pDoc, int version) { (void)pDoc; (void)version; }
    virtual void SetFieldMaxLength(int value) { (void)value; }
    virtual void GetFieldOc(CString& text) const { (void)text; }
    virtual void SetFieldOc(LPCTSTR text) { (void)text; }
    virtual void WriteFieldEmbedCodes(CString& codes) { (void)codes; }
    virtual void AssignNextLevelIn(CZivMovie* pMovie);
    virtual void AssignNextLevel();
    // Takes the next level in the movie and joins the movie's definitions
    // (without a movie the level is 0 and nothing is joined).
    void AddToMovie(CZivMovie* pMovie);
    virtual void SetSmoothMotion(BOOL bSmooth) { m_bSmoothMotion = bSmooth; }
    virtual void SetIsMask(BOOL bIsMask) { m_bIsMask = bIsMask; }
    virtual void SetSymbolBc(int value) { (void)value; }
    virtual void SetMaskDepth(int depth) { m_nMaskDepth = depth; }
    virtual void InsertVertexParent(CVertexParent* pVertexParent, int index) { (void)pVertexParent; (void)index; }
    virtual void AddVertexParent(CVertexParent* pVertexParent) { (void)pVertexParent; }
    virtual void InsertVertexParentBefore(CVertexParent* pNew, CVertexParent* pExisting) { (void)pNew; (void)pExisting; }
    virtual CShapeParent* CloneWithName(LPCTSTR name) const { (void)name; return nullptr; }
    virtual CShapeParent* Clone() const { return nullptr; }
    virtual void CopyTo(CShapeParent* pTarget) const;
    virtual void RemoveVertexParent(int index) { (void)index; }
    virtual void GetName(CString& name) const { name = m_strName; }
    virtual void SetName(LPCTSTR name) { m_strName = name; }
    virtual void ReplaceVertexParent(CVertexParent* pOld, CVertexParent* pNew) { (void)pOld; (void)pNew; }
    virtual void GetText(CString& text) const { text.Empty(); }
    virtual void GetEscapedText(CString& text) const { (void)text; }
    virtual void AssignText(const CString& text, CShapeFont* pFont, int size, int spacing, int alignment, int lineSpacing) { (void)text; (void)pFont; (void)size; (void)spacing; (void)alignment; (void)lineSpacing; }
    virtual void SetShapeBitmap(CShapeBitmap* pBitmap) { (void)pBitmap; }
    virtual void ReplaceFont(CShapeFont* pOld, CShapeFont* pNew) { (void)pOld; (void)pNew; }
    virtual void SetFontSize(int value) { (void)value; }
    virtual void SetTextSpacing(int value) { (void)value; }
    virtual void SetTextValue(LPCTSTR text) { (void)text; }
    virtual void SetTextValue2(LPCTSTR text) { (void)text; }
    virtual void SetAlignment(int value) { (void)value; }
    virtual void SetLineSpacing(int value) { (void)value; }
    virtual void SetGlyphHolder(CGlyphHolder* pHolder) { (void)pHolder; }
    virtual void SetHasStates(BOOL bHasStates) { (void)bHasStates; }
    virtual void SetOverState(CGlyphHolder* pHolder) { (void)pHolder; }
    virtual void SetDownState(CGlyphHolder* pHolder) { (void)pHolder; }
    virtual void SetUpSound(CSwfSound* pSound) { (void)pSound; }
    virtual void SetOverSound(CSwfSound* pSound) { (void)pSound; }
    virtual void SetDownSound(CSwfSound* pSound) { (void)pSound; }
    virtual void SetUpSoundLoop(int value) { (void)value; }
    virtual void SetOverSoundLoop(int value) { (void)value; }
    virtual void SetDownSoundLoop(int value) { (void)value; }
    virtual void SetHitArea(int value) { (void)value; }
    virtual void SetButtonSetting2(int value) { (void)value; }
    virtual void SetButtonSetting3(int value) { (void)value; }
    virtual void SetButtonSetting4(int value) { (void)value; }
    virtual void SetButtonSetting5(int value) { (void)value; }
    virtual void AddAction(CAction* pAction) { (void)pAction; }
    virtual void SwapActions(int i, int j) { (void)i; (void)j; }
    virtual void DeleteActions() {}
    virtual void AddParameter(CParameter* pParameter) { (void)pParameter; }
    virtual void AddPaneItem(CObject* pItem) { (void)pItem; }
    virtual void AddSlide(CObject* pSlide) { (void)pSlide; }
    virtual void SwapParameters(int i, int j) { (void)i; (void)j; }
    virtual void SwapPaneItems(int i, int j) { (void)i; (void)j; }
    virtual void SwapSlides(int i, int j) { (void)i; (void)j; }
    virtual void DeleteParameters() {}
    virtual void DeletePaneItems() {}
    virtual void DeleteSlides() {}
    virtual void AddMediaItem(CObject* pItem) { (void)pItem; }
    virtual void SwapMediaItems(int i, int j) { (void)i; (void)j; }
    virtual void DeleteMediaItems() {}
    virtual void GetMediaStyle(CString& text) const { (void)text; }
    virtual void SetMediaStyle(LPCTSTR text) { (void)text; }
    virtual void SetButtonSetting1(int value) { (void)value; }
    virtual void SetSourcePath(LPCTSTR text) { (void)text; }
    virtual void SetImportRect(const CRect& rect) { (void)rect; }
    virtual void SetSwfParameters(LPCTSTR text) { (void)text; }
    virtual void GetSourcePath(CString& text) const { (void)text; }
    virtual void GetImportRect(CRect& rect) const { rect.SetRectEmpty(); }
    virtual void GetSwfParameters(CString& text) const { (void)text; }
    virtual void GetFontName(CString& text) const { (void)text; }
    virtual void GetFontAlias(CString& text) const { (void)text; }
    virtual void ExportSlideImages(CExportSwf* pSwf, CZivProjectFile* pDoc, int firstId, int flags) { (void)pSwf; (void)pDoc; (void)firstId; (void)flags; }
    virtual void ExportSlideSounds(CExportSwf* pSwf, CZivProjectFile* pDoc, int firstId, int flags) { (void)pSwf; (void)pDoc; (void)firstId; (void)flags; }
    virtual void CollectSlideAssets(CZivProjectFile* pDoc, CExportSwf* pSwf) { (void)pDoc; (void)pSwf; }
    virtual void GetSlideImageNames(CStringArray& names, int first, int count) const { (void)names; (void)first; (void)count; }
    virtual void GetFieldScrollSettings(int& v1, int& v2, int& v3, int& v4, int& v5, int& v6, int& v7, int& v8, int& v9, int& v10, int& v11, int& v12, int& v13, int& v14) const { (void)v1; (void)v2; (void)v3; (void)v4; (void)v5; (void)v6; (void)v7; (void)v8; (void)v9; (void)v10; (void)v11; (void)v12; (void)v13; (void)v14; }
    virtual void SetFieldScrollSettings(int v1, int v2, int v3, int v4, int v5, int v6, int v7, int v8, int v9, int v10, int v11, int v12, int v13, int v14) { (void)v1; (void)v2; (void)v3; (void)v4; (void)v5; (void)v6; (void)v7; (void)v8; (void)v9; (void)v10; (void)v11; (void)v12; (void)v13; (void)v14; }
    virtual void GetFieldScrollSpecs(CString& text) const { (void)text; }
    virtual void DescribeMorphHints(CString& text) const;
    virtual void InitMovie(CZivMovie* pMovie, CZivMovieHolder* pParentHolder) { (void)pMovie; (void)pParentHolder; }
    virtual void InitMovie(CZivProject* pProject) { (void)pProject; }
    virtual void SetClipHolder(CZivMovieHolder* pHolder) { (void)pHolder; }
    virtual void SetDocumentation(LPCTSTR text) { (void)text; }
    virtual void GetDocumentation(CString& text) const { (void)text; }
    virtual void SetKpFlag(int value) { (void)value; }
    virtual void GetTextBounds(CRect& rect) const { (void)rect; }
    virtual void SetButtonRef1(CObject* pRef) { (void)pRef; }
    virtual void SetButtonRef2(CObject* pRef) { (void)pRef; }
    virtual void DropButtonAssets(CZivMovie* pMovie) { (void)pMovie; }
    virtual void SetCsFlag(BYTE flag) { (void)flag; }
    virtual CVertexParent* VisitVertexParents();
    virtual void SetComponentCv(int value) { (void)value; }
    virtual void SetBevelAngle(int value) { (void)value; }
    virtual void SetBevelThickness(int value) { (void)value; }
    virtual void SetAh(int value) { (void)value; }
    virtual void SetSlideShowNa(int value) { (void)value; }
    virtual void SetSlideShowLoop(int value) { (void)value; }
    virtual void SetMediaSb(int value) { (void)value; }
    virtual void SetMediaSm(int value) { (void)value; }
    virtual void SetMediaRepeat(int value) { (void)value; }
    virtual void SetMediaSd(int value) { (void)value; }
    virtual void SetMediaFt(int value) { (void)value; }
    virtual void SetMediaAv(int value) { (void)value; }
    virtual void SetMediaDc(COLORREF color) { (void)color; }
    virtual void SetMediaCb(COLORREF color) { (void)color; }
    virtual void SetMediaBc(COLORREF color) { (void)color; }
    virtual void SetMediaC1(COLORREF color) { (void)color; }
    virtual void SetMediaC2(COLORREF color) { (void)color; }
    virtual void SetMediaC3(COLORREF color) { (void)color; }
    virtual void SetColor1(COLORREF color) { (void)color; }
    virtual void SetColor2(COLORREF color) { (void)color; }
    virtual void SetColor1Transparency(int value) { (void)value; }
    virtual void SetColor2Transparency(int value) { (void)value; }
    virtual void SetAnalyzerAgl(int value) { (void)value; }
    virtual void SetAnalyzerSba(int value) { (void)value; }
    virtual void SetBevelOn(int value) { (void)value; }
    virtual void SetComponentDs(int value) { (void)value; }
    virtual void SetMenuIh(int value) { (void)value; }
    virtual void SetMultiSelect(int value) { (void)value; }
    virtual void SetComponentGrk(int value) { (void)value; }
    virtual void SetComponentLik(int value) { (void)value; }
    virtual void SetComponentShk(int value) { (void)value; }
    virtual void SetComponentArk(COLORREF color) { (void)color; }
    virtual void SetComponentBgk(COLORREF color) { (void)color; }
    virtual void SetComponentBrk(COLORREF color) { (void)color; }
    virtual void SetComponentChk(COLORREF color) { (void)color; }
    virtual void SetComponentFak(COLORREF color) { (void)color; }
    virtual void SetComponentSbk(COLORREF color) { (void)color; }
    virtual void SetComponentStk(COLORREF color) { (void)color; }
    virtual void SetComponentSek(COLORREF color) { (void)color; }
    virtual void SetComponentTck(COLORREF color) { (void)color; }
    virtual void SetComponentTsk(COLORREF color) { (void)color; }
    virtual void SetScrollPanePc(int value) { (void)value; }
    virtual void SetTbg(COLORREF color) { (void)color; }
    virtual void SetHorizontal(int value) { (void)value; }
    virtual void SetSliderMin(int value) { (void)value; }
    virtual void SetSliderMax(int value) { (void)value; }
    virtual void SetSliderStep(int value) { (void)value; }
    virtual void WriteJQueryMarkup(CString& markup, CZivProjectFile* pDoc) { (void)markup; (void)pDoc; }
    virtual void WriteComponentStyle(CString& code) { (void)code; }
    virtual void WriteAS2ComponentCode(CString& code, CZivProjectFile* pDoc, int depth) { (void)code; (void)pDoc; (void)depth; }
    virtual void SetButtonGlyph(BOOL bButton) { (void)bButton; }
    virtual void SetContentWidth(int value) { (void)value; }
    virtual void SetContentHeight(int value) { (void)value; }
    virtual void SetClipExportId(int id) { m_nClipExportId = id; }
    virtual void SaveClipExportId(int id) { m_nSavedClipExportId = id; }
    virtual void SetVariableName(LPCTSTR text) { (void)text; }
    virtual void GetVariableName(CString& text) const { (void)text; }
    virtual void ResetVariableName() {}
    virtual void DeleteVertexParents() {}
    virtual void CheckSlideColors(CZivProjectFile* pDoc) { (void)pDoc; }
    virtual void SetComponentString1(LPCTSTR text) { (void)text; }
    virtual void SetComponentString2(LPCTSTR text) { (void)text; }
    virtual void SetSkinName(LPCTSTR text) { (void)text; }
    virtual void GetSkinName(CString& text) const { (void)text; }
    // The ActionScript 3 class a component's skin entry is kept under (for
    // example "MediaPlayer"); nothing for other objects.
    virtual void GetAS3ComponentClass(CString& text) const { (void)text; }
    // The set-up statements of a component's generated class for its
    // current values, from the skin's set-up template and the object's size
    // on the stage; nothing for other objects.
    virtual void MakeSetupCode(CString& code, float width, float height, const CString& setupTemplate) const
    {
        (void)code; (void)width; (void)height; (void)setupTemplate;
    }
    virtual void SetComponentString3(LPCTSTR text) { (void)text; }
    virtual void GetComponentString3(CString& text) const { (void)text; }
    virtual void GetComponentString4(CString& text) const { (void)text; }
    virtual void SetComponentString5(LPCTSTR text) { (void)text; }
    virtual void GetComponentString5(CString& text) const { (void)text; }
    virtual void GetSkinSize(CZivProjectFile* pDoc, int& width, int& height) { (void)pDoc; (void)width; (void)height; }
    virtual void WriteAS3ComponentCode(CString& code, CZivProjectFile* pDoc, int depth, int flags) { (void)code; (void)pDoc; (void)depth; (void)flags; }
    virtual void StepVersionDown() {}
    virtual void StepVersionUp() {}
    virtual void Get3dTf(CString& text) const { (void)text; }
    virtual void Get3dTc(CString& text) const { (void)text; }
    virtual void Get3dSq(CString& text) const { (void)text; }
    virtual void Set3dRx(int value) { (void)value; }
    virtual void Set3dRy(int value) { (void)value; }
    virtual void Set3dCx(int value) { (void)value; }
    virtual void Set3dCy(int value) { (void)value; }
    virtual void Set3dCz(int value) { (void)value; }
    virtual void Set3dLp(int value) { (void)value; }
    virtual void Set3dScale(float scale) { (void)scale; }
    virtual void Set3dTf(LPCTSTR text) { (void)text; }
    virtual void Set3dTc(LPCTSTR text) { (void)text; }
    virtual void Set3dSq(LPCTSTR text) { (void)text; }
    virtual void SetUf(int value) { (void)value; }
    virtual void SetMenuMpb(int value) { (void)value; }
    virtual void SetTreeItems(CObject* pItems) { (void)pItems; }
    virtual void SetSlideTransition(CObject* pTransition) { (void)pTransition; }
    virtual void DeleteSlideTransition() {}
    virtual void WriteWidgetAttributes(CString& markup, CZivProjectFile* pDoc) { (void)markup; (void)pDoc; }
    virtual void SetWidgetValue(int index, LPCTSTR name, LPCTSTR value) { (void)index; (void)name; (void)value; }
    virtual void SetWidgetValue2(LPCTSTR name, LPCTSTR value) { (void)name; (void)value; }
    virtual void LoadWidgetParameters() {}
    virtual void ResetWidgetParameters(LPCTSTR value) { (void)value; }
    virtual void MeasureWidgetText(int& width, int& height) { (void)width; (void)height; }
    virtual void SetWidgetTi() {}
    virtual void SetWidgetCi() {}
    virtual void SetWidgetLi() {}
    virtual void SetWidgetNi() {}
    virtual void SetText(LPCTSTR text) { (void)text; }
    virtual void GetWidgetGroupText(CString& text) const { (void)text; }
    virtual CShapeFont* GetTextFont() const { return nullptr; }
    virtual CGlyphHolder* GetGlyphHolder() const { return nullptr; }
    virtual CGlyphHolder* GetOverState() const { return nullptr; }
    virtual CGlyphHolder* GetDownState() const { return nullptr; }
    virtual CVertexParent* GetVertexParent(int index) const { (void)index; return nullptr; }
    virtual CTweenShape* CreateCubicTween(CZivProjectFile* pDoc, int position, int antiAlias, COLORREF background, ShapeByFrame* pFirst, int frames1, ShapeByFrame* pSecond, int frames2, ShapeByFrame* pThird, int frames3, ShapeByFrame* pFourth, int value) { (void)pDoc; (void)position; (void)antiAlias; (void)background; (void)pFirst; (void)frames1; (void)pSecond; (void)frames2; (void)pThird; (void)frames3; (void)pFourth; (void)value; return nullptr; }
    virtual CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart, int tweenCount, ShapeByFrame* pEnd, int value) { (void)pDoc; (void)antiAlias; (void)background; (void)pStart; (void)tweenCount; (void)pEnd; (void)value; return nullptr; }
    virtual CTweenShape* CreateTLTween(CZivProjectFile* pDoc, int stroke, int antiAlias, COLORREF background, ShapeByFrame* pStart, int tweenCount, ShapeByFrame* pEnd, int value) { (void)pDoc; (void)stroke; (void)antiAlias; (void)background; (void)pStart; (void)tweenCount; (void)pEnd; (void)value; return nullptr; }
    virtual CTweenShape* CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount, ShapeByFrame* pEnd, int value) { (void)pDoc; (void)antiAlias; (void)pStart; (void)tweenCount; (void)pEnd; (void)value; return nullptr; }
    virtual CShapeBitmap* GetShapeBitmap() const { return nullptr; }
    virtual CAction* GetAction(int index) const { (void)index; return nullptr; }
    virtual CObject* GetSlideTransition() const { return nullptr; }
    virtual CParameter* GetParameter(int index) const { (void)index; return nullptr; }
    virtual CObject* GetPaneItem(int index) const { (void)index; return nullptr; }
    virtual CObject* GetSlide(int index) const { (void)index; return nullptr; }
    virtual CObject* GetMediaItem(int index) const { (void)index; return nullptr; }
    virtual int GetMenuMpb() const { return 0; }
    virtual CSwfSound* GetUpSound() const { return nullptr; }
    virtual CSwfSound* GetOverSound() const { return nullptr; }
    virtual CSwfSound* GetDownSound() const { return nullptr; }
    virtual CZivMovie* GetClipMovie() const { return nullptr; }
    virtual CZivMovieHolder* GetClipHolder() const { return nullptr; }
    virtual CObject* GetTreeItems() const { return nullptr; }
    // A copy of what a content editor changes in the definition (a menu's
    // items, a tree's elements), none for kinds without such content; and
    // the definition given back that content from a copy (the copy stays
    // the caller's). An undo step keeps the copies before and after.
    virtual CObject* CopyContent() const { return nullptr; }
    virtual void RestoreContent(const CObject* pContent) { (void)pContent; }
    // The same for the settings that the properties rows change (a
    // component's style, colours, switches, font and text, version and
    // change script): a copy, none for kinds without such settings, and the
    // definition given back those settings from a copy.
    virtual CObject* CopySettings() const { return nullptr; }
    virtual void RestoreSettings(const CObject* pSettings) { (void)pSettings; }
    virtual int FillWidgetProperties(CObject* pDialog, CZivProjectFile* pDoc) { (void)pDialog; (void)pDoc; return 0; }
    virtual CObject* GetSpareObject(int index) const { (void)index; return nullptr; }
    virtual COLORREF GetComponentArk() const { return 0; }
    virtual COLORREF GetComponentBgk() const { return 0; }
    virtual COLORREF GetComponentBrk() const { return 0; }
    virtual COLORREF GetComponentChk() const { return 0; }
    virtual COLORREF GetComponentFak() const { return 0; }
    virtual COLORREF GetComponentSbk() const { return 0; }
    virtual COLORREF GetComponentStk() const { return 0; }
    virtual COLORREF GetComponentSek() const { return 0; }
    virtual COLORREF GetComponentTck() const { return 0; }
    virtual COLORREF GetComponentTsk() const { return 0; }
    virtual int GetScrollPanePc() const { return 0; }
    virtual COLORREF GetTbg() const { return 0; }
    virtual COLORREF GetMediaDc() const { return 0; }
    virtual COLORREF GetMediaCb() const { return 0; }
    virtual COLORREF GetMediaBc() const { return 0; }
    virtual COLORREF GetMediaC1() const { return 0; }
    virtual COLORREF GetMediaC2() const { return 0; }
    virtual COLORREF GetMediaC3() const { return 0; }
    virtual COLORREF GetColor1() const { return 0; }
    virtual COLORREF GetColor2() const { return 0; }

    // ------------------------------------------------------------------
    // Plain operations.

    // The definition's item list (a list component's items, each a text
    // parameter whose name is the item's text and whose value its value),
    // kept in its parameter list: none in a definition without one.
    int GetItemCount() const { return GetParameterCount(); }
    CParameter* GetItem(int index) const { return GetParameter(index); }
    // The definition owns the item from now on; one that has no list
    // deletes it.
    void AddItem(CParameter* pItem);
    // Removes and deletes the item; FALSE when there is no such index.
    BOOL RemoveItem(int index);
    void SwapItems(int a, int b);

    // The HTML5 skin of a component that carries one (the slide show); none
    // elsewhere. A kind that keeps a skin deletes its previous one when
    // given another (a null argument only deletes) and answers 1; the other
    // kinds keep none and answer 0, leaving the given skin to the caller.
    virtual CComponentSkinHtml5Parameters* GetHtml5Skin() const { return nullptr; }
    virtual BOOL SetHtml5SkinParameters(CComponentSkinHtml5Parameters* pSkin) { (void)pSkin; return 0; }

    CMotionPath* GetMotionPath() const { return m_pMotionPath; }
    // Deletes the current path and takes ownership of the new one (or none).
    void SetMotionPath(CMotionPath* pPath);

    // The display name of a blend mode (of the definition's own when mode is
    // -1); empty for a value outside 1 to 14.
    void GetBlendModeName(CString& name, int mode) const;
    int GetBlendMode() const { return m_nBlendMode; }
    void SetBlendMode(int mode) { m_nBlendMode = mode; }

    // Switching the shadow off also resets its offsets, colour and
    // transparency (75).
    void SetShadow(BOOL bShadow);
    BOOL HasShadow() const { return m_bShadow ? 1 : 0; }
    int GetShadowX() const { return m_nShadowX; }
    void SetShadowX(int x) { m_nShadowX = x; }
    int GetShadowY() const { return m_nShadowY; }
    void SetShadowY(int y) { m_nShadowY = y; }
    COLORREF GetShadowColor() const { return m_crShadow; }
    void SetShadowColor(COLORREF color) { m_crShadow = color; }
    int GetShadowTransparency() const { return m_nShadowTransparency; }
    void SetShadowTransparency(int transparency) { m_nShadowTransparency = transparency; }

    BOOL IsSmoothMotion() const { return m_bSmoothMotion; }
    BOOL IsMask() const { return m_bIsMask; }
    // Whether the definition is left out of the depth order lists.
    BOOL IsKeptOutOfDepthLists() const { return m_nWorkValue2 != 0; }
    int GetMaskDepth() const { return m_nMaskDepth; }
    // Stored only when the definition is a mask.
    void SetShowMasking(int bShow);
    BOOL IsShowingMasking() const { return m_bShowMasking; }

    BOOL IsBt() const { return m_bBt; }
    void ClearBt() { m_bBt = 0; }

    void AddRef() { ++m_nRefCount; }
    void Release() { --m_nRefCount; }
    int GetRefCount() const { return m_nRefCount; }

    int GetLevel() const { return m_nLevel; }
    void SetLevel(int level) { m_nLevel = level; }

    // True when no key frame of the movie (either key-frame list) holds a
    // per-frame shape of this definition.
    BOOL IsUnusedInMovie(CZivMovie* pMovie);

    // ------------------------------------------------------------------
    // The eight effect lists. count, element i, append (returns the index),
    // delete all, remove one (1 when found and deleted).

    int GetTransitionCount() const { return m_Transitions.GetSize(); }
    CEffect* GetTransition(int i) const { return m_Transitions.GetAt(i); }
    int AddTransition(CEffect* pEffect) { return m_Transitions.Add(pEffect); }
    void DeleteTransitions() { DeleteEffects(m_Transitions); }
    BOOL RemoveTransition(CEffect* pEffect) { return RemoveEffect(m_Transitions, pEffect); }

    int GetSpinRotateCount() const { return m_SpinRotates.GetSize(); }
    CEffect* GetSpinRotate(int i) const { return m_SpinRotates.GetAt(i); }
    int AddSpinRotate(CEffect* pEffect) { return m_SpinRotates.Add(pEffect); }
    void DeleteSpinRotateEffects() { DeleteEffects(m_SpinRotates); }
    BOOL RemoveSpinRotate(CEffect* pEffect) { return RemoveEffect(m_SpinRotates, pEffect); }

    int GetMotionScriptCount() const { return m_MotionScripts.GetSize(); }
    CMotionScriptEffect* GetMotionScript(int i) const;
    int AddMotionScript(CMotionScriptEffect* pEffect);
    void DeleteMotionScripts() { DeleteEffects(m_MotionScripts); }
    BOOL RemoveMotionScript(CMotionScriptEffect* pEffect);
    // Deletes every element; 1 when the list held at least one.
    BOOL RemoveAllMotionScripts();
    // Empties the list without deleting the elements (the caller owns them).
    void DetachMotionScripts() { m_MotionScripts.RemoveAll(); }

    int Get3dEffectCount() const { return m_Effects3D.GetSize(); }
    CEffect* Get3dEffect(int i) const { return m_Effects3D.GetAt(i); }
    int Add3dEffect(CEffect* pEffect) { return m_Effects3D.Add(pEffect); }
    void Delete3dEffects() { DeleteEffects(m_Effects3D); }
    BOOL Remove3dEffect(CEffect* pEffect) { return RemoveEffect(m_Effects3D, pEffect); }
    BOOL RemoveAll3dEffects();
    void Detach3dEffects() { m_Effects3D.RemoveAll(); }

    int GetFilterEffectCount() const { return m_Filters.GetSize(); }
    CEffect* GetFilterEffect(int i) const { return m_Filters.GetAt(i); }
    int AddFilterEffect(CEffect* pEffect) { return m_Filters.Add(pEffect); }
    void DeleteFilterEffects() { DeleteEffects(m_Filters); }
    BOOL RemoveFilterEffect(CEffect* pEffect) { return RemoveEffect(m_Filters, pEffect); }

    int GetFilterEffectV10Count() const { return m_FiltersV10.GetSize(); }
    CEffect* GetFilterEffectV10(int i) const { return m_FiltersV10.GetAt(i); }
    int AddFilterEffectV10(CEffect* pEffect) { return m_FiltersV10.Add(pEffect); }
    void DeleteFilterEffectsV10() { DeleteEffects(m_FiltersV10); }
    BOOL RemoveFilterEffectV10(CEffect* pEffect) { return RemoveEffect(m_FiltersV10, pEffect); }

    int GetCssEffectCount() const { return m_CssEffects.GetSize(); }
    CEffect* GetCssEffect(int i) const { return m_CssEffects.GetAt(i); }
    int AddCssEffect(CEffect* pEffect) { return m_CssEffects.Add(pEffect); }
    void DeleteCssEffects() { DeleteEffects(m_CssEffects); }
    BOOL RemoveCssEffect(CEffect* pEffect) { return RemoveEffect(m_CssEffects, pEffect); }

    int GetTextillateEffectCount() const { return m_TextillateEffects.GetSize(); }
    CEffect* GetTextillateEffect(int i) const { return m_TextillateEffects.GetAt(i); }
    int AddTextillateEffect(CEffect* pEffect) { return m_TextillateEffects.Add(pEffect); }
    void DeleteTextillateEffects() { DeleteEffects(m_TextillateEffects); }
    BOOL RemoveTextillateEffect(CEffect* pEffect) { return RemoveEffect(m_TextillateEffects, pEffect); }

    // Queries over the lists: 1 at the first effect that counts.
    BOOL HasTransition() const;
    BOOL HasSpinRotate() const;
    BOOL HasRotateEffect() const;
    BOOL HasMotionScriptFlag() const;
    BOOL HasTextMotionScript() const;
    BOOL HasMotionScriptFlags() const;
    BOOL HasAS3MotionScriptForPlayer9() const;
    BOOL HasAS3MotionScriptForPlayer10() const;
    BOOL HasMotionScriptForVersion(int version) const;
    BOOL Has3dEffectFlag() const;
    BOOL HasFilterFlag() const;
    BOOL HasFilterV10Flag() const;
    BOOL HasCssEffectFlag() const;
    BOOL HasTextillateFlag() const;
    // The number of the object's CSS3 or Textillate animation in the HTML5
    // export under way (its page element's class "anim" and the number);
    // -1 without one. Not saved.
    int m_AnimIndex = -1;

    // The child records that follow a definition's own fields: every effect
    // of the eight lists in their fixed order, then the motion path. 0 at
    // the first that fails.
    int SaveEffectRecords(ZivOutStream& out, CZivProjectFile* pDoc) const;

    // Frames that the start and end effects need: the longest start effect
    // plus the longest end effect.
    int GetEffectsEndFrame() const;
    // Longest fade-in plus longest fade-out.
    int GetTransitionSpans() const;
    // Longest grow plus longest shrink.
    int GetGrowShrinkSpans() const;

    // ------------------------------------------------------------------
    // Motion path.

    // Whether the motion path sets the position of the object in the key
    // frame (an inner key frame of the object's span). Shows string 3849
    // once per document when it answers yes.
    BOOL IsPositionSetByMotionPath(CKeyFrame* pFrame);
    // Places the object of every inner key frame on its motion path (only
    // that of pFrame when given and inner).
    void ApplyMotionPath(CZivProjectFile* pDoc, CKeyFrame* pFrame);
    void ApplyMotionPath(CZivMovie* pMovie, CKeyFrame* pFrame);

    // ------------------------------------------------------------------
    // Fields.

    int m_bClosed;                   // the outline is closed
    int m_bBt;                       // the symbol is to become a button ("$bt$")
    int m_bSmoothMotion;             // tweens run smoothly through the neighbouring key frames
    int m_bIsMask;                   // the object is a mask
    bool m_bShadow;                  // draws a drop shadow
    int m_nShadowTransparency;       // 0 (opaque) to 255
    int m_nClipExportId;             // kept by SetClipExportId
    int m_nSavedClipExportId;        // kept by SaveClipExportId
    int m_nMaskDepth;                // 1 or more for a mask, else -1
    int m_nBlendMode;                // 1 to 14
    int m_nRefCount;                 // per-frame shapes that point here
    int m_nShadowX;
    int m_nShadowY;
    COLORREF m_crShadow;
    CString m_strName;               // the instance name
    CMotionPath* m_pMotionPath;      // owned, or null
    CTypedPtrArray<CObArray, CEffect*> m_Transitions;
    CTypedPtrArray<CObArray, CEffect*> m_SpinRotates;
    CTypedPtrArray<CObArray, CEffect*> m_MotionScripts;   // CMotionScriptEffect elements
    CTypedPtrArray<CObArray, CEffect*> m_Effects3D;
    CTypedPtrArray<CObArray, CEffect*> m_Filters;
    CTypedPtrArray<CObArray, CEffect*> m_FiltersV10;
    CTypedPtrArray<CObArray, CEffect*> m_CssEffects;
    CTypedPtrArray<CObArray, CEffect*> m_TextillateEffects;
    int m_nValid;                    // 1 for a live definition
    int m_bUsed = 1;                 // cleared by the used-object marking when nothing shows it
    int m_bSelectedAll;              // selected as a whole, in every frame
    int m_bVisible;
    int m_bExportFlag;
    int m_bShowMasking;              // a mask shows its masking; cannot be edited then
    int m_bLocked;
    int m_nWorkValue2;               // the working value that CopyTo carries: non-zero keeps
                                     // the definition out of the depth order lists
    int m_bEditMark;                 // the per-command edit mark
    int m_nSelectionMark = 0;        // selected when the selection was last carried (Last Selection)
    int m_bReadFromEditCopy = 0;     // read by the project reader while pasting or editing
    int m_bSelectionChanged;
    int m_bSwfFlag1;
    int m_bMarked;                   // set by a selected, editable per-frame shape
    int m_bSwfFlag2;
    int m_bHtmlDone;
    bool m_bSavedShadow;
    int m_nListKind;                 // which list of the movie holds the definition
    CObject* m_pTagObject;           // the exporter's tag object; not owned
    int m_nGroupDepth;               // number of enclosing groups
    int m_nLevel;                    // stacking level, unique within a movie
    int m_nSwfDepth;
    int m_nSavedShadowX;
    int m_nSavedShadowY;
    int m_nSavedShadowTransparency;
    int m_nTweenCounter;             // counters of the tween builders
    int m_nTweenCount;
    int m_nRatioCount;
    int m_nRatioIndex;
    float m_fRx;                     // rotation centre, -1 when unset ("$rx$", "$ry$")
    float m_fRy;
    int m_bEffectsSuppressed = 0;    // while set, tweens report no motion script, 3D effect or filter
    int m_bRigidRotation = 0;        // the symbol turns about one pivot between its key frames
    float m_fPivotX = 0.0f;          // the pivot's stage position
    float m_fPivotY = 0.0f;
    float m_fPivotSymbolX = 0.0f;    // the pivot in the symbol's own coordinates
    float m_fPivotSymbolY = 0.0f;
    float m_fMotionScriptOffsetX = 0.0f; // where a motion-scripted object's clip is placed, pixels
    float m_fMotionScriptOffsetY = 0.0f;
    BOOL m_bNoRemoval = 0;           // the preview of a single object keeps it on the stage
    int m_bMaskedMark = 0;           // lies under a mask (shown by the timeline)
    int m_nFilterSpan = 0;           // frames a filtered object spans in the export
    float m_fExportValue1;
    float m_fExportValue2;
    CString m_Strings[8];            // string values of the exporters
    WORD m_nShadowCharId;
    WORD m_nCharId2;
    COLORREF m_crSavedShadow;
    CShapeParent* m_pGroupParent;    // the group that directly contains this object; not owned
    // A group whose members the timeline window shows in rows of their own
    // (kept while the document is open, not saved).
    BOOL m_bExpandedInScore = 0;
    CShapeBitmap* m_pSavedShapeBitmap; // not counted
    // The fill dialog's preview session whose solid or gradient preview
    // last placed the fills of this definition's shapes (not saved).
    int m_nFillPlacedSession = 0;

protected:
    static void DeleteEffects(CTypedPtrArray<CObArray, CEffect*>& list);
    static BOOL RemoveEffect(CTypedPtrArray<CObArray, CEffect*>& list, CEffect* pEffect);
    // Finds the first (from the front) and last (from the back) key frame of
    // the movie that holds a per-frame shape of this definition.
    BOOL FindKeyFrameSpan(CZivMovie* pMovie, int& first, int& last);
};
