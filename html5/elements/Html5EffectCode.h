// The effect code of an HTML5 page: the numbers of the animated objects,
// the CSS3 animation rules and the style sheets they need, the Textillate
// calls, the HTML5 action functions and the slide transition classes.
#pragma once

#include "html5/export/Html5MovieWriter.h"
#include "platform/Collections.h"

#include <functional>
#include <vector>

class CAction;
class CScene;
class CShapeParent;
class CSlidePage;

class CHtml5EffectCode : public CHtml5MovieWriter
{
public:
    using CHtml5MovieWriter::CHtml5MovieWriter;

    // Gives the movie's used objects with a CSS3 or Textillate effect their
    // numbers, counting on from counter; every other object gets -1.
    void NumberHtml5Animations(int& counter);
    // Whether a used object of the movie has a CSS3 (Textillate) effect.
    BOOL HasHtml5Css3Effect();
    BOOL HasHtml5TextillateEffect();
    // The CSS3 rules of the movie into the style file's stream; each
    // effect's style sheet is added to cssList (each name once).
    void WriteHtml5CssRules(CStringArray& cssList);
    // The style sheets of the Textillate effects, and of all effects.
    void CollectTextillateCssFiles(CStringArray& cssList);
    void CollectHtml5CssFiles(CStringArray& cssList);
    // The Textillate calls of the single-stage script and of one page.
    void WriteHtml5TextillateCalls();
    void WriteHtml5TextillatePageCalls(CScene* pScene);
    // The action functions ("myFunc" and the number, which the action keeps
    // for the code that runs it) and the transition classes, numbered on
    // from counter.
    void WriteHtml5ActionFunctions(int& counter);
    void WriteHtml5ActionFunction(int& counter, CAction& action);
    // The classes of the slides' transitions: a slide whose transition has
    // the kind, name and settings of one in written takes that slide's
    // class; the others get a class of their own and join written.
    void WriteHtml5TransitionClasses(int& counter, std::vector<CSlidePage*>& written);

private:
    // Each used definition of the movie in list order that passes the test
    // (every one without a test).
    void ForEachUsed(const std::function<void(CShapeParent&)>& visit,
                     const std::function<bool(const CShapeParent&)>& wanted = {});
    // Whether a used definition of the movie passes the test.
    BOOL AnyUsed(BOOL (CShapeParent::*test)() const);
};

// The style sheets of the definition's Textillate effects, in and out part.
void QxCollectTextillateCssFiles(const CShapeParent& def, CStringArray& cssList);
