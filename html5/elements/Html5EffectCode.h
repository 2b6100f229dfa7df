// The effect code of an HTML5 page: the numbers of the animated objects,
// the CSS3 animation rules and the style sheets they need, the Textillate
// calls, the HTML5 action functions and the slide transition classes.
#pragma once

#include "html5/export/Html5MovieWriter.h"
#include "platform/Collections.h"

class CScene;

class CHtml5EffectCode : public CHtml5MovieWriter
{
public:
    using CHtml5MovieWriter::CHtml5MovieWriter;

    // Gives the movie's animated objects their numbers, counting on from
    // counter.
    void NumberHtml5Animations(int& counter);
    // Whether an object of the movie has a CSS3 (Textillate) effect.
    BOOL HasHtml5Css3Effect();
    BOOL HasHtml5TextillateEffect();
    // The CSS3 rules of the movie into the style file's stream; each
    // effect's style sheet is added to cssList.
    void WriteHtml5CssRules(CStringArray& cssList);
    // The style sheets of the Textillate effects, and of all effects.
    void CollectTextillateCssFiles(CStringArray& cssList);
    void CollectHtml5CssFiles(CStringArray& cssList);
    // The Textillate calls of the single-stage script and of one page.
    void WriteHtml5TextillateCalls();
    void WriteHtml5TextillatePageCalls(CScene* pScene);
    // The action functions and the transition classes, numbered on from
    // counter.
    void WriteHtml5ActionFunctions(int& counter);
    void WriteHtml5TransitionClasses(int& counter);
};
