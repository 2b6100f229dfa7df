// CEasingEqn: an easing equation of the document's easing list, found by its
// id (0 to 30, the id a per-frame shape stores). It bends the linear
// fraction of a tween frame into the eased fraction; this base is linear.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

#include <memory>
#include <vector>

class CPreviewMovieBtn;

class CEasingEqn : public CObject
{
    DECLARE_DYNAMIC(CEasingEqn)
public:
    explicit CEasingEqn(int id = 0) : m_nId(id) {}
    ~CEasingEqn() override = default;

    // Whether every value of the curve lies within 0 to 1 (the elastic and
    // overshooting curves leave it).
    virtual BOOL StaysInRange() const { return TRUE; }
    // The eased fraction for the linear fraction t (begin 0, change 1,
    // duration 1); t is not clamped.
    virtual double Evaluate(float t) const { return t; }
    // The same, for the tween computation.
    float Ease(float t) const { return static_cast<float>(Evaluate(t)); }
    // Draws the curve with its grid and labels into the button's surface.
    void DrawPreview(CPreviewMovieBtn* pButton) const;
    // The display name from the string table ("Bounce ease in*"), and the
    // same in lower case for the properties panel.
    CString GetName() const;
    void GetDisplayName(CString& name) const;
    int GetId() const { return m_nId; }

    int m_nId;
    int m_nNameId = 0;        // string-table id of the display name
    int m_nSampleCount = 20;  // points of the preview curve
};

// What an easing list holds: an equation added to the list is the list's own
// and goes with it; the standard equations (AddStandardEasingEquations) are
// made once in the run and shared by every list, which never deletes them.
struct CEasingEqnRelease
{
    void operator()(CEasingEqn* pEquation) const;
};
using CEasingEqnPtr = std::unique_ptr<CEasingEqn, CEasingEqnRelease>;
using CEasingEqnList = std::vector<CEasingEqnPtr>;
