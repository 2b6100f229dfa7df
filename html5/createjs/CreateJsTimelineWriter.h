// The CreateJS-based runtime's writer of one timeline: the JavaScript body
// that builds the main movie (or one scene of it) and, by recursion, the
// movie of every plain clip placed in it.
#pragma once

#include "html5/export/Html5MovieWriter.h"

class CScene;

// The numbers of the generated variables, shared by the recursion; the page
// writer sets them to 0 before the first timeline.
struct CCreateJsCounters
{
    int objects = 0;        // "v"
    int inContainer = 0;    // "v_": objects inside a centre container
    int clips = 0;          // "mc"
    int slideShows = 0;     // "slides"
    int buttons = 0;        // "btn"
    int stateShapes = 0;    // the shapes of one button state
    int motionScripted = 0; // "e": objects driven by an HTML5 motion script
};

class CCreateJsTimelineWriter : public CHtml5MovieWriter
{
public:
    using CHtml5MovieWriter::CHtml5MovieWriter;

    // Writes the timeline into the stream under the variable name (every
    // tween and ".add(" call is written on it). The stage offset is half the
    // stage for the main timeline and 0 for a nested clip; pScene limits the
    // walk to one scene (a jQuery Mobile page). 0 when a slide show cannot be
    // given its HTML5 skin: what was written so far stays in the stream.
    BOOL ExportHtml5ComponentSkins(CCreateJsCounters& counters, const CString& timelineName, int stageX, int stageY,
                                   CScene* pScene = nullptr);
};
