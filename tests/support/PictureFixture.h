// Pictures for export tests: a PNG file of one colour written where the
// test wants it, and a definition of a movie that shows it.
#pragma once

#include "import/ShapeBitmap.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>

namespace qxtest {

// Writes a w by h picture of the colour (with its alpha) as the PNG file, and gives the
// movie a definition of the name showing it (the movie keeps the bitmap).
inline NSidedShape* AddPictureDefinition(CZivMovie* pMovie, const char* name, const std::filesystem::path& file,
                                         QRgb colour, int w, int h)
{
    // A colour with alpha below 255 gives a see-through picture.
    QImage image(w, h, qAlpha(colour) < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(colour);
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
    auto* pDef = new NSidedShape(name, TRUE);
    pDef->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pDef);
    auto* pBitmap = new CShapeBitmap(file.string().c_str());
    pMovie->AddShapeBitmap(pBitmap);
    pDef->SetShapeBitmap(pBitmap);
    return pDef;
}

} // namespace qxtest
