// Before a movie is written as HTML5: the effects that have no HTML5 form,
// or whose HTML5 script cannot be found, come off with a line each in a
// report; and the list of the images a CreateJS-based page preloads.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

class CEffect;
class CShapeParent;
class CSlidePage;
class CTransitionHtml5Parameters;
class CZivMovie;
class CZivProject;

// The motion scripts and slide transitions a page cannot play, taken off
// their objects and slides while the page is written: each goes back to
// its place when this ends (or Restore is called), so the project keeps
// them.
class CHtml5UnfitScripts
{
public:
    CHtml5UnfitScripts() = default;
    CHtml5UnfitScripts(const CHtml5UnfitScripts&) = delete;
    CHtml5UnfitScripts& operator=(const CHtml5UnfitScripts&) = delete;
    ~CHtml5UnfitScripts() { Restore(); }

    // Takes the definition's motion script at index off, to come back there.
    void SetAside(CShapeParent& def, int index);
    // Takes the slide's transition off, to come back to it.
    void SetAside(CSlidePage& slide);
    // Puts every script back, the last taken first.
    void Restore();
    int GetCount() const { return static_cast<int>(m_aside.size() + m_transitions.size()); }

private:
    struct Entry
    {
        CShapeParent* pDef;
        int index;
        CEffect* pEffect;
    };
    struct TransitionEntry
    {
        CSlidePage* pSlide;
        CTransitionHtml5Parameters* pTransition;
    };
    std::vector<Entry> m_aside;
    std::vector<TransitionEntry> m_transitions;
};

// Every motion script of every definition of the movie, the last first:
// an HTML5 motion script whose script is found stays; one whose script is
// missing, and any other, is set aside and gets a line in the report. The
// label, when not empty, names the movie in the report's lines.
void QxRemoveNonHtml5MotionScripts(CZivMovie& movie, const CString& label, CStringArray& report,
                                   CHtml5UnfitScripts& aside);
// The same for the slides' transitions of every slide show of the movie,
// the last slide first.
void QxRemoveNonHtml5Transitions(CZivMovie& movie, const CString& label, CStringArray& report,
                                 CHtml5UnfitScripts& aside);
// Appends the page addresses of the movie's images, each between
// apostrophes, separated by ","; the background image first for a
// timeline root. Sets bSlideShow when the movie holds a slide show.
void QxCollectHtml5PreloadList(CZivProject& project, CZivMovie& movie, CString& list, BOOL& bSlideShow);
