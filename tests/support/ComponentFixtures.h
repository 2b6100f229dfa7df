// Components in tests: the ready-made clip of the components project that
// version-8 kinds attach to, made in the test's document; the program's own
// ActionScript 1 library that exports of movies with components copy.
#pragma once

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/ComponentLibraryFile.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qxtest {

// A one-frame library clip marked as a component clip, under the linkage
// name ("ZC8_Button", "ZC8_Slider", "ZC8_ComboBox"...). The library owns it.
inline CZivMovie* AddReadyMadeComponentClip(CZivDoc& doc, const char* name)
{
    auto* pClip = new CZivMovie;
    pClip->SetDocument(&doc);
    pClip->m_bMainMovie = 0;
    pClip->m_bComponentMovie = 1;
    pClip->m_LinkageName = name;
    pClip->AppendNewKeyFrame();
    doc.AddLibMovieClip(pClip);
    return pClip;
}

// A component of the kind under the name, attached to its ready-made clip
// where the document has one, placed in the first key frame in the box
// (x, y, w, h).
template <class Kind, class ByFrame>
Kind* PlaceComponent(CZivDoc& doc, const char* name, float x, float y, float w, float h)
{
    auto* pComponent = new Kind;
    pComponent->SetName(name);
    doc.AddShapeParent(pComponent);
    pComponent->AttachComponentClip(&doc, FALSE);
    auto* pShape = new ByFrame(pComponent);
    pShape->SetXTranslate(x);
    pShape->SetYTranslate(y);
    pShape->SetWidth(w);
    pShape->SetHeight(h);
    EXPECT_TRUE(doc.GetKeyFrame(0)->AddShape(pShape)) << name;
    return pComponent;
}

// A picture file of one colour (its type by the name's extension), as a
// slide or a page shows it; the path.
inline std::string SolidPicture(const std::string& path, int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
    return path;
}

// The source of the components' ActionScript 1 library.
inline CString ComponentLibrarySource()
{
    std::ifstream in(QX_SOURCE_DIR "/resources/components/zcomponents.as", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return CString(text.str().c_str());
}

// While it lives, the program folder is the given one, whose "Bin" holds
// the library files as the build writes them.
class ComponentLibraryFolder
{
public:
    explicit ComponentLibraryFolder(const std::string& folder)
    {
        pApp = QxGetZivApp();
        if (!pApp) {
            ADD_FAILURE() << "no application";
            return;
        }
        saved = pApp->m_strProgramFolder;
        const std::filesystem::path bin = std::filesystem::path(folder) / "Bin";
        std::filesystem::create_directories(bin);
        for (int version : {6, 7}) {
            CString error;
            const std::vector<BYTE> file = QxMakeComponentLibraryFile(ComponentLibrarySource(), version, error);
            EXPECT_FALSE(file.empty()) << error.GetString();
            std::ofstream((bin / ("zcomponents" + std::to_string(version) + ".swf")).string(), std::ios::binary)
                .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        }
        // The masks the slide shows' transitions wipe through, as installed.
        std::filesystem::copy_file(QX_SOURCE_DIR "/resources/program/Bin/transitions.gif", bin / "transitions.gif",
                                   std::filesystem::copy_options::overwrite_existing);
        pApp->m_strProgramFolder = CString(folder.c_str());
    }
    ~ComponentLibraryFolder()
    {
        if (pApp)
            pApp->m_strProgramFolder = saved;
    }
    ComponentLibraryFolder(const ComponentLibraryFolder&) = delete;
    ComponentLibraryFolder& operator=(const ComponentLibraryFolder&) = delete;

private:
    CZivApp* pApp = nullptr;
    CString saved;
};

} // namespace qxtest
