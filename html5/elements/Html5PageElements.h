// The HTML elements that stand on a page over the canvas: text areas,
// divs, elements with CSS3 or Textillate animations, and the jQuery Mobile
// widgets with their header and footer bars.
#pragma once

#include "html5/export/Html5MovieWriter.h"

class CScene;

class CHtml5PageElements : public CHtml5MovieWriter
{
public:
    using CHtml5MovieWriter::CHtml5MovieWriter;

    // Each writes the movie's elements of its kind; pScene limits them to
    // one jQuery Mobile page, offset moves them down by a header's height.
    void WriteHtml5TextAreas(CScene* pScene, int offset);
    void WriteHtml5Divs(CScene* pScene, int offset);
    void WriteHtml5CssAnimatedElements(CScene* pScene, int offset);
    void WriteHtml5TextillateDivs(CScene* pScene, int offset);
    void WriteJQueryWidgetDivs(CScene* pScene, int offset);
    // The page's header bar: its element id and height once written.
    void WriteJQueryHeaderToolbars(CString& headerName, int& headerHeight, CScene* pScene);
    void WriteJQueryHeaderNavbars(CString& headerName, int& headerHeight, CScene* pScene);
    void WriteJQueryFooterToolbars(CScene* pScene);
    void WriteJQueryFooterNavbars(CScene* pScene);
    // Adds 1 to the counter for each text field of the movie that is used.
    void CountHtml5TextFields(int& counter);

private:
    // The toolbars or the navbars outside a toolbar whose role is header
    // (else footer), each bar's markup on a line; a header gives its id and
    // height.
    void WriteJQueryBars(CString* pHeaderName, int* pHeaderHeight, CScene* pScene, BOOL bNavbar, BOOL bHeader);
};
