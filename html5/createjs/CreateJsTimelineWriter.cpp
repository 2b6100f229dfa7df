#include "html5/createjs/CreateJsTimelineWriter.h"

BOOL CCreateJsTimelineWriter::ExportHtml5ComponentSkins(CCreateJsCounters&, const CString&, int, int, CScene*)
{
    return TRUE;
}
