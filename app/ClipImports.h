// Animated GIFs and 3D models placed as clips of an ActionScript 3 movie.
// Each becomes a clip object with one key frame of its own, placed at
// (319, 203) of the current key frame and selected alone; what it shows is
// made when the movie is published, by a script written from a template
// for the GIF or the model (app/ImportClipScripts.cpp).
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CZivDoc;

// Makes the movie an ActionScript 3 movie of version 9 when it is not one
// yet: asks first, keeps a copy of the project and reports the object code
// that has no place in it. FALSE when the author declines.
BOOL QxSwitchToAS3ForImport(CZivDoc& doc);

// Inserts the GIF file into the document's current movie. Nothing changes
// when the file is not an image that can be read. The object keeps the
// path relative to the project folder when it lies below it.
BOOL QxInsertAnimatedGif(CZivDoc& doc, const CString& path);

// Inserts a 3D model of about width x height pixels. A texture (optional)
// becomes a bitmap of the symbol library with a class of its own ("__" and
// the file's title, "1" appended while another bitmap has the name); when
// it cannot be read nothing is inserted.
BOOL QxInsert3dModel(CZivDoc& doc, const CString& modelPath, int width, int height, const CString& texturePath);

// The class a texture file takes: "__" and the file's title (what a class
// name cannot hold made "_"), with "1" appended while `taken` answers yes
// (at most 90 times).
template <class Taken>
CString QxTextureClassName(const CString& texturePath, Taken taken)
{
    int slash = texturePath.ReverseFind('/');
    if (texturePath.ReverseFind('\\') > slash)
        slash = texturePath.ReverseFind('\\');
    CString title = texturePath.Mid(slash + 1);
    const int dot = title.ReverseFind('.');
    if (dot > 0)
        title = title.Left(dot);
    // Characters a class name cannot hold become "_".
    for (int i = 0; i < title.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(title[i]);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
              || c >= 0x80))
            title.SetAt(i, '_');
    }
    CString name = "__" + title;
    for (int i = 0; i < 90 && taken(name); ++i)
        name += "1";
    return name;
}
