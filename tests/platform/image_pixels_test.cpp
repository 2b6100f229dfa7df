// A GIF is drawn on its logical screen, which its reader allocates whole
// whatever its first frame measures: a file whose screen holds more pixels
// than an image may have is refused at once, as an image of that size is,
// and the same file with a small screen reads.
#include "platform/ImagePixels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ImagePixels, AGifWhoseScreenIsTooLargeIsRefusedAtOnce)
{
    std::ifstream in(QX_SOURCE_DIR "/fuzz/seeds/images/transparent_used.gif", std::ios::binary);
    const std::string gif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(gif.size(), 13u);
    const fs::path folder = fs::temp_directory_path() / ("qx_image_pixels_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    struct Case
    {
        int screenWidth, screenHeight;
        bool bRead;
    };
    // 65,284 x 33,028: two thousand million pixels; 8,193 x 8,192 just
    // more than the 8,192 x 8,192 an image may have.
    const Case cases[] = {{0, 0, true}, {4096, 4096, true}, {65284, 33028, false}, {8193, 8192, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight));
        std::string bytes = gif;
        if (c.screenWidth > 0) {
            bytes[6] = static_cast<char>(c.screenWidth & 0xFF), bytes[7] = static_cast<char>(c.screenWidth >> 8);
            bytes[8] = static_cast<char>(c.screenHeight & 0xFF), bytes[9] = static_cast<char>(c.screenHeight >> 8);
        }
        const std::string path = (folder / "screen.gif").string();
        std::ofstream(path, std::ios::binary) << bytes;
        ImageFilePixels image;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(c.bRead, static_cast<bool>(ReadImageFilePixels(path.c_str(), image)));
        if (!c.bRead)
            EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace
