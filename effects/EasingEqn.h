// CEasingEqn: an easing equation of the document's easing list, found by its
// id. It bends the fraction of a tween frame; this base is the linear one.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CEasingEqn : public CObject
{
    DECLARE_DYNAMIC(CEasingEqn)
public:
    explicit CEasingEqn(int id = 0) : m_nId(id) {}
    ~CEasingEqn() override = default;

    // The eased fraction for t in 0..1 (begin 0, change 1, duration 1).
    virtual float Ease(float t) const { return t; }
    int GetId() const { return m_nId; }
    // The equation's name from the string table, in lower case.
    void GetDisplayName(CString& name) const;

    int m_nId;
    int m_nNameId = 0;       // string-table id of the display name
    int m_nSampleCount = 0;  // points of the preview curve
};
