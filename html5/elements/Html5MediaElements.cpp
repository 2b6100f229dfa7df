#include "html5/elements/Html5MediaElements.h"

// Sounds and media players are not written into pages yet.
void CHtml5MediaElements::NumberHtml5Sounds(int&) {}
void CHtml5MediaElements::WriteHtml5AudioElements() {}
void CHtml5MediaElements::WriteHtml5VideoElements(CScene*, int) {}
