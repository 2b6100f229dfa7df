// The markup that puts a SWF movie on a web page, written from the project's
// HTML settings: the embedding block (swfobject.js or AC_RunActiveContent.js),
// the page that the export with a web page writes around it, and the iframe
// code of a movie already on a server. The writers build text only; the
// callers write files.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CZivProject;

// The facts of a SWF on disk that its page needs, as the SWF details reader
// gives them (the reader's own messages when the file cannot be read; the
// values it holds then).
struct SwfMovieFacts
{
    int width = 0, height = 0;
    COLORREF background = 0;
    int version = 0;
};
// The movie's own facts, for the page of a SWF it is exporting.
SwfMovieFacts ProjectMovieFacts(CZivProject& project);

// The values a block is written from, worked out from the SWF's path and the
// movie's facts: SwfEmbedValuesFor gives them for a movie at swfPath.
struct SwfEmbedValues
{
    CString colour;        // six lower-case hexadecimal digits, red first
    CString movieUrl;      // the SWF's address from the page
    CString movieId;       // the file name less its extension, without blanks
    CString width, height; // decimal pixels
    CString base;          // the subfolder with a closing "/", or empty
    int version = 0;       // the SWF version
};

// A path separates its folders with "/" only: a backslash or a colon is
// part of a name.
SwfEmbedValues SwfEmbedValuesFor(const CZivProject& project, const CString& swfPath, const SwfMovieFacts& facts);

// The embedding block of the project's embedding method. Its lines end in a
// lone carriage return.
CString WriteSwfEmbedBlock(const CZivProject& project, const SwfEmbedValues& values);

// The swfobject.js page's element that the movie replaces, holding the
// text shown while it does not (one line, no line end).
CString SwfAlternativeContentDiv(const SwfEmbedValues& values);

// The whole page that the export with a web page writes around the block.
// bMarkOfWeb adds the comment that lets a local page run its script.
CString WriteSwfExportPage(CZivProject& project, const CString& swfPath, BOOL bMarkOfWeb);

// The name of the script that the project's embedding method loads.
const char* SwfEmbedScriptName(const CZivProject& project);

// The iframe code of a movie published at swfUrl.
enum class IframeCodeKind
{
    TagOnly,
    FullPage,
};
CString WriteIframeCode(const CZivProject& project, const CString& swfUrl, int width, int height,
                        IframeCodeKind kind);

// The responsive template's placeholders filled in: "#flashswf" (the URL),
// "#width", "#height", "#switchwidth" (the width less 250, at least 350) and
// "#paddingbottom" (the height as a whole percentage of the width).
CString FillIframeTemplate(const CString& templateText, const CString& swfUrl, int width, int height);

SwfMovieFacts ReadSwfMovieFacts(const CString& swfPath);

struct SwfPageOptions
{
    BOOL bMarkOfWeb = TRUE;      // the saved-from-url comment of full pages
    CString responsiveHead;      // the responsive head template's text
};

// The code that puts the SWF at swfPath on a page: a whole page (CR LF line
// ends, the last line without one), or the pieces to paste into a page of
// one's own with the notes saying where (bWithHead), or only the body part;
// bResponsive (with a whole page) the example that adapts to the window. A
// subfolder that is not the SWF's folder is reported and the code is still
// written; an empty path gives no code.
CString WriteSwfPageCode(const CZivProject& project, const CString& swfPath, const SwfMovieFacts& facts,
                         BOOL bFullPage, BOOL bWithHead, BOOL bResponsive, const SwfPageOptions& options);
