// The program's own page runtime: the writer of the main timeline, written
// inside the page's "function fn_canvas(){" (frame actions, objects,
// multi-line text containers, buttons with their three states, visibility
// ranges, tweens, transitions and spins).
#pragma once

#include "html5/export/Html5MovieWriter.h"

class CQuillaxonTimelineWriter : public CHtml5MovieWriter
{
public:
    using CHtml5MovieWriter::CHtml5MovieWriter;

    // Writes the movie's timeline into the stream.
    void WriteHtml5Timeline();
};
