#include "html5/quillaxon/QuillaxonTimelineWriter.h"

// The timeline's statements are not written yet: the page around them is
// complete and runs with an empty timeline.
void CQuillaxonTimelineWriter::WriteHtml5Timeline() {}
