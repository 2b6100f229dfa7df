// The SWF file of one frame and one DoAction, encoded from its plain values
// (the form of the component libraries): one table of {name, input, bytes}.
#include "swf/SwfActionFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ActionFileCase
{
    const char* name;
    SwfActionFile input;
    std::vector<BYTE> bytes;
};

TEST(SwfActionFile, TheFileIsWrittenFromItsValues)
{
    const ActionFileCase cases[] = {
        {"a library's frame with one action", {6, {0, 0, 11000, 8000}, 12.0, RGB(255, 255, 255), {0x07}},
         {'F', 'W', 'S', 6,                             // signature, version
          0x26, 0x00, 0x00, 0x00,                       // file length 38
          0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00,   // RECT: 15 bits a field, 0 11000 0 8000
          0x00, 0x0C,                                   // 12 frames a second (8.8)
          0x01, 0x00,                                   // one frame
          0x43, 0x02, 0xFF, 0xFF, 0xFF,                 // SetBackgroundColor (9), 3 bytes: white
          0x3F, 0x03, 0x02, 0x00, 0x00, 0x00,           // DoAction (12), long length 2
          0x07, 0x00,                                   // the records, ActionEnd
          0x40, 0x00,                                   // ShowFrame
          0x00, 0x00}},                                 // End
        {"a small frame without actions", {7, {0, 0, 200, 100}, 29.97, RGB(0x11, 0x22, 0x33), {}},
         {'F', 'W', 'S', 7,
          0x22, 0x00, 0x00, 0x00,                       // 34
          0x48, 0x01, 0x90, 0x00, 0x32, 0x00,           // RECT: 9 bits a field, 0 200 0 100
          0xF8, 0x1D,                                   // 29.97 x 256 = 7672.32, truncated
          0x01, 0x00,
          0x43, 0x02, 0x11, 0x22, 0x33,
          0x3F, 0x03, 0x01, 0x00, 0x00, 0x00,           // the long length even for ActionEnd alone
          0x00,
          0x40, 0x00,
          0x00, 0x00}},
    };
    for (const ActionFileCase& c : cases)
        EXPECT_EQ(QxEncodeActionFile(c.input), c.bytes) << c.name;
}

} // namespace
