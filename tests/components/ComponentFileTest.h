// The fixture of the component tests that save projects and open them
// again: a document test with a temporary folder for the files, the message
// log emptied at the start, the save and open of a project's text, and the
// open of a damaged copy. The pictures and media files that the tests name
// do not exist: the "Cannot Find File" dialog that an open shows for each
// is cancelled (the object keeps its path, marked missing), and what it said
// is kept in missingFiles.
#pragma once

#include "app/ZivDoc.h"
#include "components/SlidePage.h"
#include "file/dialogs/MissingFileDlg.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qxtest {

// A text overlay of a slide or a playlist entry at (x, y), height high,
// placed from the top or from the bottom.
inline CTextOverlayItem* MakeOverlay(const char* text, int x, int y, int height, int bFromBottom,
                                     const char* link = "")
{
    auto* p = new CTextOverlayItem;
    p->m_strText = text;
    p->m_nX = x;
    p->m_nY = y;
    p->m_nHeight = height;
    p->m_bFromBottom = bFromBottom;
    p->m_strLink = link;
    return p;
}

class ComponentFileTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Messages().Clear();
        CDialog::SetModalDriver([this](CDialog& d) {
            auto* pMissing = dynamic_cast<CCantFindFile*>(&d);
            ASSERT_NE(pMissing, nullptr) << "dialog " << d.GetTemplateID();
            missingFiles.push_back(pMissing->m_strMessage.GetString());
            d.EndDialog(IDCANCEL);
        });
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        DocumentTest::TearDown();
    }
    // A file of that name in the folder.
    std::string Path(const char* name) const { return (dir.path() + "/" + name).toStdString(); }
    // Saves the project uncompressed under the name; the file's text.
    std::string Save(const char* name)
    {
        doc->m_bSaveCompressed = FALSE;
        EXPECT_EQ(doc->OnSave(Path(name).c_str(), 0), 1);
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Writes the text as the project of that name and opens it, the
    // message log emptied first; the open's answer.
    int Open(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
        Messages().Clear();
        missingFiles.clear();
        return doc->OpenProject(path.c_str());
    }
    // Whether the message was among those shown.
    static bool Told(const char* message)
    {
        for (const auto& m : Messages().Messages())
            if (std::strcmp(m.text.GetString(), message) == 0)
                return true;
        return false;
    }
    // The project's bytes (good) with the first find replaced, written to
    // path and opened: the open's answer. bShown tells whether message was
    // among the messages the open showed.
    int OpenDamaged(const std::string& path, const std::string& good, const char* find, const char* replace,
                    const char* message, bool& bShown)
    {
        std::string bytes = good;
        const size_t at = bytes.find(find);
        EXPECT_NE(at, std::string::npos) << find;
        if (at != std::string::npos)
            bytes.replace(at, std::strlen(find), replace);
        const int opened = Open(path, bytes);
        bShown = Told(message);
        return opened;
    }

    QTemporaryDir dir;
    std::vector<std::string> missingFiles;
};

} // namespace qxtest
