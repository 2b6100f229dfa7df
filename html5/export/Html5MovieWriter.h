// What the JavaScript writers of both page runtimes share: the project and
// the movie whose timeline is written, the stream it goes to, and the small
// number and colour forms of generated code.
#pragma once

#include "html5/export/Html5Stream.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CZivMovie;
class CZivProject;

class CHtml5MovieWriter
{
public:
    CHtml5MovieWriter(CZivProject& project, CZivMovie& movie, CHtml5Stream& out)
        : m_project(project), m_movie(movie), m_out(out)
    {
    }

    // The short fixed form of scales, rotations and alpha: "%#7.2f", then
    // trailing "0"s, a trailing "." and leading blanks removed (2.50 gives
    // "2.5", 3.00 gives "3").
    static CString FormatFixed(float value);
    // "0x" and six lower-case hexadecimal digits red, green, blue.
    static CString ColorToHexLiteral(COLORREF color);

    CZivProject& GetProject() const { return m_project; }
    CZivMovie& GetMovie() const { return m_movie; }
    CHtml5Stream& GetStream() const { return m_out; }

protected:
    CZivProject& m_project;
    CZivMovie& m_movie;
    CHtml5Stream& m_out;
};
