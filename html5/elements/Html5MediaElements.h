// The media elements of an HTML5 page: the numbered audio elements of the
// frame and button sounds, and the video elements of the media players,
// at their stage positions.
#pragma once

#include "html5/export/Html5MovieWriter.h"

class CScene;

class CHtml5MediaElements : public CHtml5MovieWriter
{
public:
    using CHtml5MovieWriter::CHtml5MovieWriter;

    // Gives the movie's sounds their numbers, counting on from counter.
    void NumberHtml5Sounds(int& counter);
    // The audio elements of the movie's sounds.
    void WriteHtml5AudioElements();
    // The video elements of the movie's media players; pScene limits them to
    // one jQuery Mobile page, offset moves them down by a header's height.
    void WriteHtml5VideoElements(CScene* pScene, int offset);
};
