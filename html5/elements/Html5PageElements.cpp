#include "html5/elements/Html5PageElements.h"

// Text areas, divs, animated elements and widgets are not written into
// pages yet.
void CHtml5PageElements::WriteHtml5TextAreas(CScene*, int) {}
void CHtml5PageElements::WriteHtml5Divs(CScene*, int) {}
void CHtml5PageElements::WriteHtml5CssAnimatedElements(CScene*, int) {}
void CHtml5PageElements::WriteHtml5TextillateDivs(CScene*, int) {}
void CHtml5PageElements::WriteJQueryWidgetDivs(CScene*, int) {}
void CHtml5PageElements::WriteJQueryHeaderToolbars(CString&, int&, CScene*) {}
void CHtml5PageElements::WriteJQueryHeaderNavbars(CString&, int&, CScene*) {}
void CHtml5PageElements::WriteJQueryFooterToolbars(CScene*) {}
void CHtml5PageElements::WriteJQueryFooterNavbars(CScene*) {}
