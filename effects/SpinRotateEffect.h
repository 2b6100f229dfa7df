// The spin and rotate effects. A spin turns a flat object about its
// vertical axis (direction 0, scaling x) or its horizontal axis (direction
// 1, scaling y) by the cosine of a growing angle; a rotate turns it in the
// plane over its initial key frames, its final key frames or all of them
// (direction 0 to the right, any other to the left). Both advance by a
// fixed number of degrees per key frame.
//
// The angle at key-frame index a, step b of d steps is (e * degrees) /
// (d + 1) in whole degrees, e being the steps counted from the start of
// the turn.
//
// Records: "$se$", "$di$" direction, "$de$" degrees; "$re$" adds "$af$",
// "$bif$", "$bff$", "$baf$" (flags, 0 or 1), "$if$" and "$ff$" (the initial
// and final frame counts).
#pragma once

#include "effects/Effect.h"

class CSpinRotateEffect : public CEffect
{
    DECLARE_DYNAMIC(CSpinRotateEffect)
public:
    CSpinRotateEffect() = default;
    ~CSpinRotateEffect() override = default;

    BOOL IsSpinRotate() const override { return 1; }
    BOOL IsStandardEffect() const override { return 1; }
    // A span applies at the start (end) when its flag is set.
    BOOL RunsAtStart() const override { return m_bInitialFrames; }
    BOOL RunsAtEnd() const override { return m_bFinalFrames; }

    int GetDirection() const override { return m_nDirection; }
    int GetDegrees() const override { return m_nDegrees; }
    int GetAddFrames() const override { return m_bAddFrames; }
    int GetInitialFramesFlag() const override { return m_bInitialFrames; }
    int GetFinalFramesFlag() const override { return m_bFinalFrames; }
    int GetAllFramesFlag() const override { return m_bAllFrames; }
    int GetStartFrames() const override { return m_nInitialFrames; }
    int GetEndFrames() const override { return m_nFinalFrames; }
    void SetDirection(int direction) override { m_nDirection = direction; }
    void SetDegrees(int degrees) override { m_nDegrees = degrees; }
    void SetAddFrames(int flag) override { m_bAddFrames = flag; }
    void SetInitialFramesFlag(int flag) override { m_bInitialFrames = flag; }
    void SetFinalFramesFlag(int flag) override { m_bFinalFrames = flag; }
    void SetAllFramesFlag(int flag) override { m_bAllFrames = flag; }
    void SetInitialFrameCount(int n) override { m_nInitialFrames = n; }
    void SetFinalFrameCount(int n) override { m_nFinalFrames = n; }

    // "$di$" and "$de$"; what a spin record holds.
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    void CopyTo(CEffect* pOther) const override;

protected:
    // The angle in radians after e steps from the start of the turn.
    double Angle(long long e, int steps) const;
    // Its cosine and sine. Painting and export ask several times a frame
    // for the same angle: the last one asked for is kept with them.
    double Cos(long long e, int steps) const { return Turned(e, steps).cosine; }
    double Sin(long long e, int steps) const { return Turned(e, steps).sine; }

    int m_nDirection = 0;
    int m_nDegrees = 90;        // per key frame
    int m_bAddFrames = 1;
    int m_bInitialFrames = 0;
    int m_bFinalFrames = 0;
    int m_bAllFrames = 1;
    int m_nInitialFrames = 4;
    int m_nFinalFrames = 4;

private:
    struct Turn
    {
        long long e = 0;
        int steps = 0;
        int degrees = 0;
        double cosine = 1.0;
        double sine = 0.0;
    };
    const Turn& Turned(long long e, int steps) const;
    mutable Turn m_Last;
};

class CSpinEffect : public CSpinRotateEffect
{
    DECLARE_DYNCREATE(CSpinEffect)
public:
    CSpinEffect() = default;

    BOOL IsSpin() const override { return 1; }
    // A spin scales one axis and never rotates; its span flags stay clear.
    int AdjustScaleX(int frame, int step, int count, int steps, float* value) override;
    int AdjustScaleY(int frame, int step, int count, int steps, float* value) override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    CEffect* Clone() const override;
    // The spin editor (direction and degrees); 1 after OK when one changed
    // or the effect is being added, 0 after Cancel.
    int Edit(BOOL bAdding) override;

private:
    int Scale(int axis, int frame, int step, int steps, float* value) const;
};

class CRotateEffect : public CSpinRotateEffect
{
    DECLARE_DYNCREATE(CRotateEffect)
public:
    CRotateEffect() = default;

    BOOL IsRotate() const override { return 1; }
    BOOL RotatesInitialFrames() const override { return m_bInitialFrames; }
    BOOL RotatesFinalFrames() const override { return m_bFinalFrames; }
    // Both scales by the cosine of the angle; the skews are the sine terms
    // (the first negated for direction 0). Every one answers 1, also at a
    // frame without a turn, where the scales and the first skew are left
    // alone and the second skew is negated.
    int AdjustScaleX(int frame, int step, int count, int steps, float* value) override;
    int AdjustScaleY(int frame, int step, int count, int steps, float* value) override;
    int AdjustSkew0(int frame, int step, int count, int steps, float* value) override;
    int AdjustSkew1(int frame, int step, int count, int steps, float* value) override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CEffect* Clone() const override;
    // The rotation editor with all eight settings.
    int Edit(BOOL bAdding) override;

private:
    // The steps from the start of the turn at the frame; false when the
    // object does not turn there.
    bool TurnSteps(int frame, int step, int count, int steps, long long& e) const;
};
