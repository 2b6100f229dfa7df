// Putting a SWF movie into a web page the author already has: at the top
// of the page's body, or in place of one of the page's images. The page is
// read whole; the markup comes from the embedding block of the project's
// HTML settings.
#pragma once

#include "platform/String.h"
#include "publish/SwfEmbedCode.h"

#include <vector>

class CZivProject;

// One image reference of the page's body.
struct PageImage
{
    int tagStart = -1;   // the "<" of the tag that holds the reference
    int tagEnd = -1;     // the first ">" after the reference's extension; -1 when none
    CString name;        // the reference as written, in lower case (images/banner.gif)
};

// The author's page as read: its text as it is on disk, the end of its
// body start tag (the first "<body" in any case, or "< body") and the image
// references of its body in page order.
class CAuthorPage
{
public:
    // Takes the text of a page. FALSE when it has no body start tag:
    // bBodyFound then tells whether the tag was there without its ">".
    BOOL Load(const CString& text, BOOL* pbBodyFound = nullptr);
    // Reads the file whole. FALSE when it cannot be read (pbRead FALSE) or
    // has no body start tag.
    BOOL Read(const CString& path, BOOL* pbRead = nullptr, BOOL* pbBodyFound = nullptr);

    const CString& Text() const { return m_strText; }
    int BodyEnd() const { return m_nBodyEnd; }
    const std::vector<PageImage>& Images() const { return m_Images; }

private:
    CString m_strText;
    int m_nBodyEnd = -1;
    std::vector<PageImage> m_Images;
};

enum class MovieLayout
{
    AtTop,          // after the body start tag, centred
    ReplaceImage,   // in place of the tag of one image
};

// The page with the movie in it (the embedding block's lines ending in a
// lone CR, the lines this adds in a line feed); empty when there is nothing to write (no page
// loaded, or no such image). The embedding script's reference (and for
// swfobject.js the script that embeds the movie) goes into the head, before
// the first "</head>" in any case, unless the head already loads that
// script.
CString InsertMovieIntoPage(const CZivProject& project, const CAuthorPage& page, MovieLayout layout, int nImage,
                            const SwfEmbedValues& values);

// Writes the changed page to the target as text (every line feed not after
// a CR as CR LF, a line end after the last line) whole or
// not at all: beside the target, then renamed over it. When the target is
// the page that was read (bSamePage), that page is first copied to its path
// followed by ".bak"; when that copy fails nothing is written. FALSE on any
// failure, errno telling why.
BOOL WriteChangedPage(const CString& target, const CString& text, BOOL bSamePage);
