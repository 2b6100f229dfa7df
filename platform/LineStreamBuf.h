// The base of the stream buffers a project or a file is written through: a
// put that fits the buffer is copied there at once, as a project is written
// in many short lines; a longer one goes the general way (overflow).
#pragma once

#include <cstring>
#include <streambuf>

class CLineStreamBuf : public std::streambuf
{
protected:
    std::streamsize xsputn(const char* s, std::streamsize count) override
    {
        if (count > epptr() - pptr())
            return std::streambuf::xsputn(s, count);
        std::memcpy(pptr(), s, static_cast<size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
};
