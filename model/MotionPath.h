// CMotionPath: a user-defined path that connects the first and the last
// occurrence of an object on the timeline. It places the object in the key
// frames in between, in proportion to the frames elapsed, and maps the tween
// fraction of the frames between key frames. Only the straight line moves
// anything; the quadratic and cubic kinds behave as the base; the no-motion
// path stands for "no path" while the motion path dialog is open.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

// A point of the path: position and the fraction of the frames elapsed
// from the first point (0 to 1).
struct MotionPathPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float t = 0.0f;
};

class CMotionPath : public CObject
{
    DECLARE_DYNAMIC(CMotionPath)
public:
    CMotionPath();
    ~CMotionPath() override = default;

    // Every path makes the exporter write the frames between key frames one
    // by one.
    virtual int ForcesFrameByFrame() const { return 1; }
    virtual int Save(ZivOutStream& out, CZivProjectFile* pDoc);
    virtual int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line);
    virtual double MapFraction(float fraction) const;
    // The first and last points are given; sets the inner points from their
    // fractions.
    virtual void ApplyToPoints(MotionPathPoint* points, int count) const;
    // The kind's name (string m_NameId), and the same in lower case.
    virtual void GetName(CString& name) const;
    virtual CString& GetLowerName(CString& name) const;
    // A new path of the same kind; none for the base.
    virtual CMotionPath* CreateSame() const { return nullptr; }
    // The motion path dialog's preview draws the path between the marks of
    // the first and last key frames; only the straight line has one.
    virtual BOOL DrawsPreviewLine() const { return 0; }

    int GetNameId() const { return m_NameId; }

    // The same operations under the names the shape definitions use.
    CMotionPath* Clone() const { return CreateSame(); }
    void PlacePoints(MotionPathPoint* points, int count) const { ApplyToPoints(points, count); }
    void GetDisplayName(CString& name) const { GetLowerName(name); }

    int m_NameId;   // string-table id of the kind's name
    int m_Valid;    // 1 from the constructor
};

class CNoMotionPath : public CMotionPath
{
    DECLARE_DYNAMIC(CNoMotionPath)
public:
    CNoMotionPath() { m_NameId = 0; }
    CMotionPath* CreateSame() const override { return new CNoMotionPath; }
};

class CLinearMotionPath : public CMotionPath
{
    DECLARE_DYNAMIC(CLinearMotionPath)
public:
    CLinearMotionPath() { m_NameId = 6141; }
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    double MapFraction(float fraction) const override { return fraction; }
    void ApplyToPoints(MotionPathPoint* points, int count) const override;
    CMotionPath* CreateSame() const override { return new CLinearMotionPath; }
    BOOL DrawsPreviewLine() const override { return 1; }
};

class CQuadraticMotionPath : public CMotionPath
{
    DECLARE_DYNAMIC(CQuadraticMotionPath)
public:
    CQuadraticMotionPath() { m_NameId = 6142; }
    CMotionPath* CreateSame() const override { return new CQuadraticMotionPath; }
};

class CCubicMotionPath : public CMotionPath
{
    DECLARE_DYNAMIC(CCubicMotionPath)
public:
    CCubicMotionPath() { m_NameId = 6143; }
    CMotionPath* CreateSame() const override { return new CCubicMotionPath; }
};
