// Before a movie is written as HTML5: the effects that have no HTML5 form,
// or whose HTML5 script cannot be found, come off with a line each in a
// report; and the list of the images a CreateJS-based page preloads.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CZivMovie;
class CZivProject;

// Every motion script of every definition of the movie, the last first:
// an HTML5 motion script whose script is found stays; one whose script is
// missing, and any other, is deleted with a line in the report. Removing
// one whose script is missing marks the project changed. The label, when
// not empty, names the movie in the report's lines.
void QxRemoveNonHtml5MotionScripts(CZivMovie& movie, const CString& label, CStringArray& report);
// The same for the slides' transitions of every slide show of the movie,
// the last slide first.
void QxRemoveNonHtml5Transitions(CZivMovie& movie, const CString& label, CStringArray& report);
// Appends the page addresses of the movie's images, each between
// apostrophes, separated by ","; the background image first for a
// timeline root. Sets bSlideShow when the movie holds a slide show.
void QxCollectHtml5PreloadList(CZivProject& project, CZivMovie& movie, CString& list, BOOL& bSlideShow);
