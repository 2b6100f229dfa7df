// CSolidSample: a colour swatch of the project, kept by the project and
// offered in the fill editor: a colour and its transparency.
#pragma once

#include "platform/Object.h"
#include "platform/WinTypes.h"

class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

class CSolidSample : public CObject
{
    DECLARE_DYNCREATE(CSolidSample)
public:
    CSolidSample() = default;
    CSolidSample(COLORREF color, int transparency) : m_nTransparency(transparency), m_crColor(color) {}

    // "$ssam$", "$c$" and the colour, "$t$" and the transparency.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) const;
    // Reads the fields after the "$ssam$" tag.
    BOOL Load(ZivInStream& in, CZivProjectFile* pDoc, char* line);

    int m_nTransparency = 0;   // 0 opaque .. 255
    COLORREF m_crColor = 0;
};
