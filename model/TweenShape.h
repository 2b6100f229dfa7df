// CTweenShape: an object's in-between state over the tween frames that follow
// a key frame. Each object kind has its own subclass; a movie keeps the
// tween shapes built for an export or a preview and deletes them with its
// content.
#pragma once

#include "platform/Object.h"

class CShapeParent;

class CTweenShape : public CObject
{
    DECLARE_DYNAMIC(CTweenShape)
public:
    CTweenShape(CShapeParent* pParent, int nStartFrame, int nEndFrame)
        : m_pParent(pParent), m_nStartFrame(nStartFrame), m_nEndFrame(nEndFrame) {}
    ~CTweenShape() override = default;

    int GetStartFrame() const { return m_nStartFrame; }
    int GetEndFrame() const { return m_nEndFrame; }
    // The definition of the tween's start shape.
    CShapeParent* GetParent() const { return m_pParent; }

protected:
    CShapeParent* m_pParent;
    int m_nStartFrame;
    int m_nEndFrame;
};
