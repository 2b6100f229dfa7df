// The SVG file of File > Export/Publish Movie > As SVG: the shapes of the
// current key frame of the movie being edited (the command makes it the main
// movie) of the project as one SVG 1.1 document. Each shape writes its own element
// (ShapeByFrame::WriteSvg); this writer adds the document's head and end and
// moves every shape so that the stage's top-left corner is at 0, 0.
//
//     CExportSvg svg(path, pProject);
//     svg.Write(1);   // all shapes; 0 only the selected ones
#pragma once

#include "platform/String.h"

class CZivProject;

class CExportSvg
{
public:
    CExportSvg(const CString& path, CZivProject* pProject);

    // 1 when the file was written completely. A file that cannot be created
    // is reported; a shape that cannot write itself stops the export and
    // leaves any former file at the path as it was.
    int Write(int nScope);

    // The offsets that take model coordinates to the stage's top-left
    // corner for a stage of the given size.
    static int StageOffsetX(int nMovieWidth) { return -(304 - nMovieWidth / 2); }
    static int StageOffsetY(int nMovieHeight) { return -(203 - nMovieHeight / 2); }

private:
    CString m_strPath;
    CZivProject* m_pProject;
};
