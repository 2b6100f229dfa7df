// Image files read ahead on worker threads come back in the list's order,
// each with its own pixels; a file that cannot be read is told at its turn
// without holding up the others; a queue let go before its end stops.
#include "platform/ImageFileQueue.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ImageFileQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("qx_image_queue_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    // A picture n + 1 pixels wide whose first pixel's red is n.
    CString Picture(int n)
    {
        QImage image(n + 1, 3, QImage::Format_RGB32);
        image.fill(QColor(n, 10, 20));
        const fs::path path = m_folder / ("p" + std::to_string(n) + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
        return path.string().c_str();
    }
    fs::path m_folder;
};

TEST_F(ImageFileQueueTest, FilesComeBackInOrderAndAFailureAtItsTurn)
{
    std::vector<CString> paths;
    const int kFiles = 40, kBroken = 17, kMissing = 30;
    for (int n = 0; n < kFiles; ++n)
        paths.push_back(Picture(n));
    std::ofstream(paths[kBroken].GetString(), std::ios::binary | std::ios::trunc) << "not a picture";
    fs::remove(paths[kMissing].GetString());
    CImageFileQueue queue(paths);
    ImageFilePixels image;
    for (int n = 0; n < kFiles; ++n) {
        SCOPED_TRACE(n);
        const bool bBad = n == kBroken || n == kMissing;
        ASSERT_EQ(!bBad, queue.Next(image) != FALSE);
        if (bBad)
            continue;
        EXPECT_EQ(n + 1, image.width);
        EXPECT_EQ(3, image.height);
        ASSERT_FALSE(image.colors.empty());
        EXPECT_EQ(static_cast<DWORD>(n) | 10u << 8 | 20u << 16, image.colors.front());
    }
    EXPECT_FALSE(queue.Next(image));
    EXPECT_EQ(0, image.width);
}

TEST_F(ImageFileQueueTest, AQueueLetGoEarlyStopsAndAnEmptyOneHasNothing)
{
    std::vector<CString> paths;
    for (int n = 0; n < 30; ++n)
        paths.push_back(Picture(n));
    {
        CImageFileQueue queue(paths);
        ImageFilePixels image;
        ASSERT_TRUE(queue.Next(image));
    }
    CImageFileQueue none({});
    ImageFilePixels image;
    EXPECT_FALSE(none.Next(image));
}

} // namespace
