// Test helpers: write a drawing surface to a PNG file, and compare a surface
// with a reference PNG under tests/data/view/.
#pragma once

#include "platform/Dib.h"
#include "view/DibSurface.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace qxtest {

inline bool WriteSurfacePng(const CDibSurface& surface, const std::string& path)
{
    return SavePixelsAsPng(surface.GetBits(), surface.GetWidth(), surface.GetHeight(), path.c_str()) != 0;
}

inline std::string ReferenceImagePath(const std::string& name)
{
    return std::string(QX_TEST_DATA_DIR) + "/view/" + name;
}

struct ImageDifference
{
    bool bLoaded = false;
    bool bSameSize = false;
    int nPixelsOver = 0; // pixels with a channel further off than the tolerance
    int nWorst = 0;      // the largest channel difference
    int xFirst = -1;
    int yFirst = -1;
};

// Compares every pixel channel by channel. With QX_UPDATE_REFERENCE_IMAGES
// set in the environment the surface is written as the new reference first.
inline ImageDifference CompareWithReference(const CDibSurface& surface, const std::string& name, int nTolerance)
{
    const std::string path = ReferenceImagePath(name);
    if (std::getenv("QX_UPDATE_REFERENCE_IMAGES"))
        WriteSurfacePng(surface, path);
    ImageDifference diff;
    CDibSection reference;
    if (!reference.LoadImageFile(path.c_str()))
        return diff;
    diff.bLoaded = true;
    diff.bSameSize = reference.GetWidth() == surface.GetWidth() && reference.GetHeight() == surface.GetHeight();
    if (!diff.bSameSize)
        return diff;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x) {
            const DWORD a = surface.GetBits()[y * surface.GetWidth() + x];
            const DWORD b = reference.GetBits()[y * reference.GetWidth() + x];
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            diff.nWorst = std::max(diff.nWorst, worst);
            if (worst > nTolerance) {
                if (diff.nPixelsOver++ == 0) {
                    diff.xFirst = x;
                    diff.yFirst = y;
                }
            }
        }
    }
    return diff;
}

} // namespace qxtest
