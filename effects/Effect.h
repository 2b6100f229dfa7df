// CEffect: the interface of every effect attached to an object's definition
// (transitions, spin and rotate effects, motion scripts, 3D effects, filters,
// CSS3 and Textillate effects). The definition owns its effects and asks them
// for their kind, their frame spans and their values at a frame. The base
// answers as an effect of no kind that changes nothing.
#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class ZivInStream;
class ZivOutStream;
class CZivProjectFile;

class CGradientBand;
class CMotionScriptParmList;
class CParameter;

class CEffect : public CObject
{
    DECLARE_DYNAMIC(CEffect)
public:
    CEffect() = default;
    ~CEffect() override = default;

    // The display name (the simple transitions show it as their dialog's
    // title; a preloader keeps its style's script folder here) and the
    // string-table id of a scripted kind's name; both empty by default.
    CString m_name;
    int m_nIdentifier = 0;

    // A new effect with the same settings, for another definition; none in
    // the abstract bases.
    virtual CEffect* Clone() const { return nullptr; }
    // Writes the effect's own record; 0 on failure. Every kind that can be
    // stored writes its own: one without fails the object's save rather
    // than leaving the effect out of the file unnoticed.
    virtual int Save(ZivOutStream& out, CZivProjectFile* pDoc) { (void)out; (void)pDoc; return 0; }

    // Kind queries.
    virtual BOOL IsTextEffect() const { return 0; }
    virtual BOOL IsAS3MotionScript() const { return 0; }
    virtual BOOL IsCssEffect() const { return 0; }
    virtual BOOL IsTextillateEffect() const { return 0; }
    virtual BOOL IsFadeOut() const { return 0; }
    virtual BOOL IsFadeIn() const { return 0; }
    virtual BOOL IsExpand() const { return 0; }
    virtual BOOL IsShrink() const { return 0; }
    virtual BOOL IsZoomIn() const { return 0; }
    virtual BOOL IsZoomOut() const { return 0; }
    virtual BOOL RunsAtStart() const { return 0; }
    virtual BOOL RunsAtEnd() const { return 0; }
    virtual BOOL IsTransition() const { return 0; }
    virtual BOOL IsSpinRotate() const { return 0; }
    virtual BOOL IsSpin() const { return 0; }
    virtual BOOL IsRotate() const { return 0; }
    virtual BOOL IsMotionScript() const { return 0; }
    // A motion script that exists only for HTML5 pages, or whose script file
    // is missing, cannot go into a SWF; its name is shown when it is left out.
    // An effect whose script file was renamed is pointed to it again by the
    // question (effects without a script file answer 0).
    virtual BOOL IsHtml5Only() const { return 0; }
    virtual BOOL IsScriptFileMissing() { return 0; }
    virtual void GetScriptName(CString& name) const { name.Empty(); }
    virtual BOOL Is3dEffect() const { return 0; }
    virtual BOOL IsFilter() const { return 0; }
    virtual BOOL IsFilterV10() const { return 0; }

    // The player version the effect needs.
    virtual int GetMinPlayerVersion() const { return 5; }

    // Frame spans: a transition's duration, and the start and end parts of a
    // spin or rotate effect.
    virtual int GetTransitionFrames() const { return 0; }
    virtual int GetStartFrames() const { return 0; }
    virtual int GetEndFrames() const { return 0; }

    // Values at a frame: (frame or occurrence number, step, frame count or
    // occurrences, 0, value). Each answers nonzero when it wrote the value.
    virtual int AdjustScale(int frame, int step, int count, int reserved, float* value)
    { (void)frame; (void)step; (void)count; (void)reserved; (void)value; return 0; }
    virtual int AdjustScaleX(int frame, int step, int count, int reserved, float* value)
    { (void)frame; (void)step; (void)count; (void)reserved; (void)value; return 0; }
    virtual int AdjustScaleY(int frame, int step, int count, int reserved, float* value)
    { (void)frame; (void)step; (void)count; (void)reserved; (void)value; return 0; }
    virtual int AdjustSkew0(int frame, int step, int count, int reserved, float* value)
    { (void)frame; (void)step; (void)count; (void)reserved; (void)value; return 0; }
    virtual int AdjustSkew1(int frame, int step, int count, int reserved, float* value)
    { (void)frame; (void)step; (void)count; (void)reserved; (void)value; return 0; }
    // Adjusts the body and border transparencies at the frame.
    virtual int AdjustColors(int frame, int step, int count, int reserved, int* pBody, int* pBorder)
    { (void)frame; (void)step; (void)count; (void)reserved; (void)pBody; (void)pBorder; return 0; }
    // The stage point of a 3D effect in pixels; (0, 0) for other effects.
    virtual void Get3dPosition(POINT* pPoint) const { pPoint->x = 0; pPoint->y = 0; }
    // A filter's parameters change over the frames.
    virtual BOOL IsAnimated() const { return 0; }

    // Reads the rest of the effect's record after its tag line; 1 on success.
    // It names its class in the record context first, and shows "expected
    // <tag> in <class>" or "bad value for <tag> in <class>" on a bad line.
    virtual int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) { (void)in; (void)pDoc; (void)line; return 0; }
    // Opens the effect's dialog (bAdding: the effect is being added); 1 when
    // something changed or bAdding is set. Kinds without a dialog answer 1.
    virtual int Edit(BOOL bAdding) { (void)bAdding; return 1; }
    // A built-in kind (as opposed to the author's own slots and the filters).
    virtual BOOL IsStandardEffect() const { return 0; }

    // Settings of the transitions and of the spin and rotate effects; the
    // getters answer these defaults, the setters do nothing, in every other
    // kind. The frame count of a transition is GetTransitionFrames; the
    // initial and final spans of spin and rotate are GetStartFrames and
    // GetEndFrames (their flags say whether a span applies).
    virtual int GetAddFrames() const { return 0; }
    virtual int GetZoomPercent() const { return 300; }
    virtual int GetDirection() const { return 0; }
    virtual int GetDegrees() const { return 90; }
    virtual int GetInitialFramesFlag() const { return 0; }
    virtual int GetFinalFramesFlag() const { return 0; }
    virtual int GetAllFramesFlag() const { return 0; }
    virtual BOOL RotatesInitialFrames() const { return 0; }
    virtual BOOL RotatesFinalFrames() const { return 0; }
    virtual void SetFrameCount(int n) { (void)n; }
    // The score's setter of a transition's length (the same setting).
    virtual void SetTransitionFrames(int n) { SetFrameCount(n); }
    virtual void SetAddFrames(int flag) { (void)flag; }
    virtual void SetZoomPercent(int percent) { (void)percent; }
    virtual void SetDirection(int direction) { (void)direction; }
    virtual void SetDegrees(int degrees) { (void)degrees; }
    virtual void SetInitialFramesFlag(int flag) { (void)flag; }
    virtual void SetFinalFramesFlag(int flag) { (void)flag; }
    virtual void SetAllFramesFlag(int flag) { (void)flag; }
    virtual void SetInitialFrameCount(int n) { (void)n; }
    virtual void SetFinalFrameCount(int n) { (void)n; }

    // The same queries under the names the effect dialogs and the score use.
    BOOL IsSimpleTransition() const { return IsTransition(); }
    BOOL IsInitialEffect() const { return RunsAtStart(); }
    BOOL IsFinalEffect() const { return RunsAtEnd(); }
    int GetFrameCount() const { return GetTransitionFrames(); }
    int GetInitialFrameCount() const { return GetStartFrames(); }
    int GetFinalFrameCount() const { return GetEndFrames(); }
    int GetRotationSkew0(int frame, int step, int count, int steps, float* value)
    { return AdjustSkew0(frame, step, count, steps, value); }
    int GetRotationSkew1(int frame, int step, int count, int steps, float* value)
    { return AdjustSkew1(frame, step, count, steps, value); }

    // Filter gradient bands handed over by the project reader: the band
    // list of the version-8 filters and the shapes text effect, and the
    // second and third lists of a preloader style. Each answers whether
    // the effect took the band (and owns it); a band not taken stays the
    // caller's.
    virtual int GetGradientBandCount() const { return 0; }
    virtual BOOL AddGradientBand(CGradientBand* pBand) { (void)pBand; return 0; }
    virtual BOOL AddGradientBand2(CGradientBand* pBand) { (void)pBand; return 0; }
    virtual BOOL AddGradientBand3(CGradientBand* pBand) { (void)pBand; return 0; }
    // Copies the settings into another effect of the same class.
    virtual void CopyTo(CEffect* pOther) const { (void)pOther; }
    // A long description and a short lower-case name; unchanged here.
    virtual void GetDescription(CString& text) const { (void)text; }
    virtual void GetShortName(CString& text) const { (void)text; }
    // The effect dialog shows parameter rows only for effects that have them.
    virtual BOOL HasParameters() const { return 0; }
    // Preloaders: the kind, one query per style, and the script class name.
    virtual BOOL IsPreloader() const { return 0; }
    virtual BOOL IsTextPreloader() const { return 0; }
    virtual BOOL IsGlowBarPreloader() const { return 0; }
    virtual BOOL IsMovingLinesPreloader() const { return 0; }
    virtual BOOL IsZivFilePreloader() const { return 0; }
    virtual BOOL IsCorvelPreloader() const { return 0; }
    virtual BOOL IsUserDefinedPreloader() const { return 0; }
    virtual void GetClassName(CString& name) const { (void)name; }

    // The preloaders of old project files, whose header held the settings:
    // the text message style takes, in this order, the load percentage, the
    // message, the font size, the message colour, the face, the weight,
    // italic, the character set, the progress bar switch and the bar's width,
    // height, colour, transparency and offsets; the project-file style the
    // percentage, the file and the bar's settings. Colours come as Windows
    // colour values (0x00BBGGRR). Nothing in other effects.
    virtual void SetTextPreloaderValues(int percent, LPCTSTR message, int fontSize, COLORREF textColor,
                                        LPCTSTR fontFace, int weight, int italic, BYTE charSet,
                                        int hasProgressBar, int barWidth, int barHeight, COLORREF barColor,
                                        int barTransparency, int offsetX, int offsetY)
    {
        (void)percent; (void)message; (void)fontSize; (void)textColor; (void)fontFace; (void)weight;
        (void)italic; (void)charSet; (void)hasProgressBar; (void)barWidth; (void)barHeight;
        (void)barColor; (void)barTransparency; (void)offsetX; (void)offsetY;
    }
    virtual void SetZivFilePreloaderValues(int percent, LPCTSTR file, int hasProgressBar, int barWidth,
                                           int barHeight, COLORREF barColor, int barTransparency,
                                           int offsetX, int offsetY)
    {
        (void)percent; (void)file; (void)hasProgressBar; (void)barWidth; (void)barHeight;
        (void)barColor; (void)barTransparency; (void)offsetX; (void)offsetY;
    }
    // The project file whose movie a project-file preloader shows; empty in
    // other effects.
    virtual CString GetFileName() const { return CString(); }
    virtual void SetFileName(LPCTSTR file) { (void)file; }
    // Whether the project-file preloader's file exists, taken relative to the
    // document's folder; true in other effects.
    virtual BOOL CheckPreloaderFile(LPCTSTR file, CZivProjectFile* pDoc) { (void)file; (void)pDoc; return 1; }

    // Scripted effects in the SWF export: the temporary clip (its timeline
    // and holder; the caller deletes it) that plays the effect for the
    // object, given the movie, the object, the object's body colour and
    // transparency and its per-frame shape; *pX and *pY take where the
    // clip goes. None when the effect's script engine is missing, and in
    // every kind that builds no clip.
    virtual class CShapeParent* BuildTextEffectClip(class CZivMovie* pMovie, class CShapeParent* pObject, float* pX,
                                                    float* pY, COLORREF body, int transparency,
                                                    class ShapeByFrame* pShape)
    {
        (void)pMovie; (void)pObject; (void)pX; (void)pY; (void)body; (void)transparency; (void)pShape;
        return nullptr;
    }
    // The same clip written straight into the SWF writer, where the kind
    // and the object allow: the bytes and the character ids from the
    // counter that exporting the built clip gives, the clip's own id last
    // (into *pClipId). NotWritten leaves the building and exporting to the
    // caller; NoClip is BuildTextEffectClip's none; Failed, the writer
    // failed and the export has been abandoned (said, the file closed).
    enum class ClipWrite { Written, NoClip, Failed, NotWritten };
    virtual ClipWrite WriteEffectClipSwf(class CZivMovie* pMovie, class CShapeParent* pObject, float* pX, float* pY,
                                         COLORREF body, int transparency, class CExportSwf0& writer, int* pCounter,
                                         int* pClipId)
    {
        (void)pMovie; (void)pObject; (void)pX; (void)pY; (void)body; (void)transparency; (void)writer;
        (void)pCounter; (void)pClipId;
        return ClipWrite::NotWritten;
    }
    // The typed parameters through which the effect dialogs show and edit a
    // scripted effect's settings (none in the other kinds). AddParameter
    // takes ownership: the base, which keeps none, deletes the parameter.
    virtual int GetParameterCount() const { return 0; }
    virtual CParameter* GetParameter(int index) const { (void)index; return nullptr; }
    virtual void AddParameter(CParameter* pParameter);
    virtual void DeleteParameters() {}
    virtual BOOL RemoveParameter(CParameter* pParameter) { (void)pParameter; return 1; }
    virtual BOOL RemoveParameterAt(int index) { (void)index; return 1; }
    // Makes the parameters from the effect's settings, in row order.
    virtual void BuildParameters() {}
    // Takes the edited rows of the list back into the effect's settings.
    virtual void FillPropertyList(CMotionScriptParmList* pList) { (void)pList; }

    // The linkage name of the library clip that a scripted effect uses (a
    // particle effect's particle); FALSE, name untouched, in other kinds.
    virtual BOOL GetLibraryClipName(CString& name) const { (void)name; return 0; }
};
