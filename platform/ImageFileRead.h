// Inside the platform layer: the one place an image file is decoded, for
// the display copy (CDibSection) and for the pixels the exporters write
// (ReadImageFilePixels).
#pragma once

#include "platform/ImagePixels.h"

#include <QImage>

// Decodes a regular file. The size in the file's header is checked before
// any pixel memory is taken; FALSE when the file cannot be read or the image
// is empty or larger than the reader takes.
// A file whose name ends in ".pcx" (any case) that Qt's reader does not
// take goes to QxDecodePcxFile.
BOOL QxDecodeImageFile(const char* path, QImage& out);
BOOL QxDecodePcxFile(const char* path, QImage& out);
// The colours, alpha values and (for a colour-mapped image) the colour table
// and index rows of a decoded image.
void QxImagePixelsOf(const QImage& source, ImageFilePixels& image);
