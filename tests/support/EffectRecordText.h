// Effect records as text in the effects' tests: an effect's saved record, an
// effect read from a record, and lines joined with the file's line ends.
#pragma once

#include "effects/Effect.h"
#include "file/ZivTagStream.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

namespace qxtest {

inline std::string Record(CEffect& effect)
{
    ZivRecordContext context;
    std::ostringstream text;
    ZivOutStream out(text, context);
    EXPECT_EQ(effect.Save(out, nullptr), 1);
    return text.str();
}

// Reads a record (its tag line included) into the effect; the message shown
// on failure is left in the log.
inline int Read(CEffect& effect, const std::string& record)
{
    ZivRecordContext context;
    std::istringstream text(record);
    ZivInStream in(text, context);
    char line[kZivLineLimit];
    in.ReadLine(line);   // the reader consumes the tag line
    return effect.Load(in, nullptr, line);
}

inline std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

} // namespace qxtest
