// The media elements of an HTML5 page: the numbered audio elements of the
// frame and button sounds, and the video elements of the media players,
// at their stage positions.
#pragma once

#include "html5/export/Html5MovieWriter.h"
#include "platform/String.h"

#include <functional>

class CScene;
class CSwfSound;

class CHtml5MediaElements : public CHtml5MovieWriter
{
public:
    using CHtml5MovieWriter::CHtml5MovieWriter;

    // Gives the movie's sounds their numbers, counting on from counter: a
    // sound used in several places keeps the number of its last place.
    void NumberHtml5Sounds(int& counter);
    // The audio elements of the movie's sounds, each sound once an export.
    void WriteHtml5AudioElements();
    void WriteHtml5AudioElement(CSwfSound& sound);
    // The video elements of the movie's media players; pScene limits them to
    // one jQuery Mobile page, offset moves them down by a header's height.
    void WriteHtml5VideoElements(CScene* pScene, int offset);
};

// The sounds of the movie in the order pages number them: the down and
// over sounds of each used button, then the sounds of each key frame.
void QxForEachHtml5Sound(CZivMovie& movie, const std::function<void(CSwfSound&)>& visit);
// The files beside a sound that its audio element offers too: the same
// name with the other two of mp3, wav and ogg, where they exist.
void QxForEachHtml5SoundFile(const CString& absolutePath, const std::function<void(const CString&)>& visit);
