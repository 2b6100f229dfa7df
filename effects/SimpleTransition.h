// The simple transitions: an object fades in from full transparency or out
// to it (CFadeIn, CFadeOut), grows from a tiny size or shrinks to it
// (CExpand, CShrink), or zooms in from or out to a large scale (CZoomIn,
// CZoomOut), over its first or last key frames.
//
// Each acts on the values that painting passes in: the body and border
// transparencies (fades) or a scale factor (the others). The progress t at
// a frame is the frame's position from the object's first key frame (or,
// for the final kinds, from its last) divided by the frame count; at t = 0
// the value is the transition's end value, from t = 1 on the object's own.
//
// Record: the kind's tag, "$nk$" frame count, "$af$" add-frames flag (0 or
// 1); the zoom kinds add "$zf$" zoom percentage.
#pragma once

#include "effects/Effect.h"

class CSimpleTransition : public CEffect
{
    DECLARE_DYNAMIC(CSimpleTransition)
public:
    CSimpleTransition() = default;
    ~CSimpleTransition() override = default;

    BOOL IsTransition() const override { return 1; }
    BOOL IsStandardEffect() const override { return 1; }

    int GetTransitionFrames() const override { return m_nFrameCount; }
    void SetFrameCount(int n) override { m_nFrameCount = n; }
    int GetAddFrames() const override { return m_bAddFrames; }
    void SetAddFrames(int flag) override { m_bAddFrames = flag; }

    // The description start (a string id) followed by the frame count and
    // " key frames".
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    void CopyTo(CEffect* pOther) const override;
    // The key-frame editor titled by the name; 1 after OK when a setting
    // changed or the effect is being added, 0 after Cancel.
    int Edit(BOOL bAdding) override;

protected:
    // Progress at a frame (key-frame index, step, occurrence count, steps);
    // false when the transition has run its course there (t of 1 or more,
    // or no frame count), else t clamped to 0 at least.
    bool ProgressFromStart(int frame, int step, int steps, float& t) const;
    bool ProgressFromEnd(int frame, int step, int count, int steps, float& t) const;
    // The transparencies blended toward 255, the scale toward s0.
    static void BlendTransparency(float t, int* pValue);
    static void BlendScale(float t, float s0, float* pValue);
    // The kind's record tag and string ids.
    virtual LPCTSTR RecordTag() const = 0;
    virtual UINT DescriptionId() const = 0;
    virtual UINT ShortNameId() const = 0;
    // Loads the display name (string id) into m_name.
    void SetDisplayName(UINT nId);

    int m_bAddFrames = 1;   // "Add frames if needed"
    int m_nFrameCount = 2;  // key frames the transition runs over
};

class CFadeIn : public CSimpleTransition
{
    DECLARE_DYNCREATE(CFadeIn)
public:
    CFadeIn();
    BOOL IsFadeIn() const override { return 1; }
    BOOL RunsAtStart() const override { return 1; }
    int AdjustColors(int frame, int step, int count, int steps, int* pBody, int* pBorder) override;
    CEffect* Clone() const override;

protected:
    LPCTSTR RecordTag() const override { return "$fai$"; }
    UINT DescriptionId() const override { return 2342; }
    UINT ShortNameId() const override { return 2343; }
};

class CFadeOut : public CSimpleTransition
{
    DECLARE_DYNCREATE(CFadeOut)
public:
    CFadeOut();
    BOOL IsFadeOut() const override { return 1; }
    BOOL RunsAtEnd() const override { return 1; }
    int AdjustColors(int frame, int step, int count, int steps, int* pBody, int* pBorder) override;
    CEffect* Clone() const override;

protected:
    LPCTSTR RecordTag() const override { return "$fao$"; }
    UINT DescriptionId() const override { return 2344; }
    UINT ShortNameId() const override { return 2345; }
};

class CExpand : public CSimpleTransition
{
    DECLARE_DYNCREATE(CExpand)
public:
    CExpand();
    BOOL IsExpand() const override { return 1; }
    BOOL RunsAtStart() const override { return 1; }
    int AdjustScale(int frame, int step, int count, int steps, float* value) override;
    CEffect* Clone() const override;

protected:
    LPCTSTR RecordTag() const override { return "$exp$"; }
    UINT DescriptionId() const override { return 2346; }
    UINT ShortNameId() const override { return 2347; }
};

class CShrink : public CSimpleTransition
{
    DECLARE_DYNCREATE(CShrink)
public:
    CShrink();
    BOOL IsShrink() const override { return 1; }
    BOOL RunsAtEnd() const override { return 1; }
    int AdjustScale(int frame, int step, int count, int steps, float* value) override;
    CEffect* Clone() const override;

protected:
    LPCTSTR RecordTag() const override { return "$shr$"; }
    UINT DescriptionId() const override { return 2348; }
    UINT ShortNameId() const override { return 2349; }
};

// The zoom transitions: the scale runs from (or to) the zoom percentage.
class CZoom : public CSimpleTransition
{
    DECLARE_DYNAMIC(CZoom)
public:
    CZoom() = default;

    int GetZoomPercent() const override { return m_nZoomPercent; }
    void SetZoomPercent(int percent) override { m_nZoomPercent = percent; }
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    void CopyTo(CEffect* pOther) const override;
    // The zoom editor: key frames and the zoom percentage.
    int Edit(BOOL bAdding) override;

protected:
    float ZoomScale() const { return static_cast<float>(m_nZoomPercent * 0.01); }

    int m_nZoomPercent = 500;
};

class CZoomIn : public CZoom
{
    DECLARE_DYNCREATE(CZoomIn)
public:
    CZoomIn();
    BOOL IsZoomIn() const override { return 1; }
    BOOL RunsAtStart() const override { return 1; }
    int AdjustScale(int frame, int step, int count, int steps, float* value) override;
    CEffect* Clone() const override;

protected:
    LPCTSTR RecordTag() const override { return "$zi$"; }
    UINT DescriptionId() const override { return 2519; }
    UINT ShortNameId() const override { return 2520; }
};

class CZoomOut : public CZoom
{
    DECLARE_DYNCREATE(CZoomOut)
public:
    CZoomOut();
    BOOL IsZoomOut() const override { return 1; }
    BOOL RunsAtEnd() const override { return 1; }
    int AdjustScale(int frame, int step, int count, int steps, float* value) override;
    CEffect* Clone() const override;

protected:
    LPCTSTR RecordTag() const override { return "$zo$"; }
    UINT DescriptionId() const override { return 2522; }
    UINT ShortNameId() const override { return 2523; }
};
