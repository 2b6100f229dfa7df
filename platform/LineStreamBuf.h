// The base of the stream buffers a project or a file is written through: a
// put that fits the buffer is copied there at once, as a project is written
// in many short lines; a longer one goes the general way (overflow). A
// writer that knows it writes through such a buffer may put its short
// pieces there itself (Room, Advance).
#pragma once

#include <cstddef>
#include <cstring>
#include <streambuf>

class CLineStreamBuf : public std::streambuf
{
public:
    // Where count bytes may be put at once, or null when the buffer has not
    // that much room left.
    char* Room(std::ptrdiff_t count) { return epptr() - pptr() >= count ? pptr() : nullptr; }
    // Takes the bytes put from Room's answer up to end.
    void Advance(char* end) { pbump(static_cast<int>(end - pptr())); }
    // The buffer's room as it stands: from the next byte to be put up to
    // its end, for a writer that puts many pieces before it takes them.
    char* Next() const { return pptr(); }
    char* End() const { return epptr(); }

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
