// Pictures for export tests: a PNG file of one colour written where the
// test wants it, and a definition of a movie that shows it.
#pragma once

#include "import/ShapeBitmap.h"
#include "import/bitmaps/ImageImport.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>

namespace qxtest {

// Writes a w by h picture of the colour (with its alpha) as the PNG file, its folder made
// when missing; false when it cannot be written.
inline bool WritePicture(const std::filesystem::path& file, QRgb colour, int w, int h)
{
    // A colour with alpha below 255 gives a see-through picture.
    QImage image(w, h, qAlpha(colour) < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(colour);
    std::filesystem::create_directories(file.parent_path());
    return image.save(QString::fromStdString(file.string()));
}

// Writes the picture (WritePicture), and gives the movie a definition of the name showing
// it. The movie's bitmap is read from the file as File > Import reads one (its alpha kept
// for the canvas and the exports); null when the file cannot be read.
inline NSidedShape* AddPictureDefinition(CZivMovie* pMovie, const char* name, const std::filesystem::path& file,
                                         QRgb colour, int w, int h)
{
    EXPECT_TRUE(WritePicture(file, colour, w, h));
    CZivProject* pProject = QxGetProject();
    EXPECT_NE(nullptr, pProject) << "the program's project";
    CShapeBitmap* pBitmap = pProject ? QxGetBitmap(*pProject, *pMovie, file.string().c_str()) : nullptr;
    EXPECT_NE(nullptr, pBitmap) << "the picture file " << file;
    if (!pBitmap)
        return nullptr;
    auto* pDef = new NSidedShape(name, TRUE);
    pDef->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pDef);
    pDef->SetShapeBitmap(pBitmap);
    return pDef;
}

} // namespace qxtest
