// CImageFileQueue: a list of image files read in their order, each read
// ahead of its turn on worker threads (several files at once), so that the
// reader's caller does not wait for the decoding of one file after another.
// At most a bounded number of read files wait to be taken.
#pragma once

#include "platform/ImagePixels.h"
#include "platform/String.h"

#include <memory>
#include <vector>

class CImageFileQueue
{
public:
    explicit CImageFileQueue(std::vector<CString> paths);
    // Stops the reading; waits for the files being read to finish.
    ~CImageFileQueue();
    CImageFileQueue(const CImageFileQueue&) = delete;
    CImageFileQueue& operator=(const CImageFileQueue&) = delete;

    // The next file's pixels, as ReadImageFilePixels gives them; FALSE when
    // that file could not be read, or when every file was taken.
    BOOL Next(ImageFilePixels& image);

private:
    struct State;
    std::unique_ptr<State> m_p;
};
