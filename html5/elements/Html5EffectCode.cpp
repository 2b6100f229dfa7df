#include "html5/elements/Html5EffectCode.h"

// CSS3 and Textillate effects, action functions and transition classes are
// not written into pages yet: no movie has them as far as a page knows.
void CHtml5EffectCode::NumberHtml5Animations(int&) {}
BOOL CHtml5EffectCode::HasHtml5Css3Effect() { return 0; }
BOOL CHtml5EffectCode::HasHtml5TextillateEffect() { return 0; }
void CHtml5EffectCode::WriteHtml5CssRules(CStringArray&) {}
void CHtml5EffectCode::CollectTextillateCssFiles(CStringArray&) {}
void CHtml5EffectCode::CollectHtml5CssFiles(CStringArray&) {}
void CHtml5EffectCode::WriteHtml5TextillateCalls() {}
void CHtml5EffectCode::WriteHtml5TextillatePageCalls(CScene*) {}
void CHtml5EffectCode::WriteHtml5ActionFunctions(int&) {}
void CHtml5EffectCode::WriteHtml5TransitionClasses(int&) {}
