// Reading an image file into a bitmap asset's opaque copy and the details
// the exporters need: the platform's image reader for BMP, GIF, JPEG, PNG
// and TIFF files, GraphicsMagick for PCX files (which the platform's reader
// does not know). Both refuse an image whose announced size is too large
// (QxImageSizeAllowed) before taking memory for it.
#pragma once

#include "platform/Dib.h"
#include "platform/ImagePixels.h"
#include "platform/String.h"

// FALSE when the file cannot be read; dib and image are then empty.
BOOL QxReadImageFile(const CString& path, CDibSection& dib, ImageFilePixels& image);
