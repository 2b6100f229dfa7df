// CSvgGradient: a gradient as an SVG file states it (a linear or radial
// gradient element and its stops), kept until the SVG reader turns it into
// the gradient of each shape that refers to it. Lengths given in percent
// are held as fractions.
#pragma once

#include "model/Gradient.h"
#include "model/Matrix.h"
#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

class CSvgGradient : public CObject
{
    DECLARE_DYNAMIC(CSvgGradient)
public:
    CSvgGradient() = default;
    // Deletes the stops.
    ~CSvgGradient() override;
    CSvgGradient(const CSvgGradient&) = delete;
    CSvgGradient& operator=(const CSvgGradient&) = delete;

    // Appends a stop; the gradient owns it from then on.
    void AddStop(CGradientBand* pBand) { m_Stops.Add(pBand); }
    int GetStopCount() const { return m_Stops.GetSize(); }
    CGradientBand* GetStop(int index) const;

    CTypedPtrArray<CObArray, CGradientBand*> m_Stops;
    int m_nValid = 1;
    int m_bLinear = 1;          // 1 linear, 0 radial
    int m_bHasTransform = 0;    // a gradient transform was given or inherited
    int m_nUnits = 1;           // 1 object bounding box, 0 user space
    float m_fX1 = 0.0f, m_fY1 = 0.0f, m_fX2 = 1.0f, m_fY2 = 0.0f;   // the linear gradient's vector
    float m_fCx = 0.5f, m_fCy = 0.5f, m_fR = 0.5f;                  // the radial gradient's centre and radius
    float m_fFx = 0.5f, m_fFy = 0.5f;                                // its focus
    CString m_strId;            // the id other gradients refer to it by
    CMatrix m_Transform;        // the gradient transform
};
