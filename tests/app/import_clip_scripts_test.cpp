// The scripts that imported GIF and 3D model clips run: the template of the
// object's kind with its placeholders replaced by the object's settings (a
// path and a sequence as quoted text, numbers as the object has them, the
// scaling with three decimals), the source path made absolute for a
// preview only, and the notice about a missing GIF player once a build.
#include "app/ImportClipScripts.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/ImportedClip.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The templates are read from the source tree, so the tests need no installed program.
const CString kProgram = CString(QX_SOURCE_DIR) + "/resources/program";

// Find gives the index of the match, so 0, a match at the very start, counts as found and only a
// negative result means absent.
bool Has(const CString& text, const char* part)
{
    return text.Find(part) >= 0;
}

// Fixture without a window: a bare document tied to the application object, whose program folder
// points at the source tree for the length of a test.
class ImportClipScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An application made elsewhere in the process is reused; app then stays empty and nothing
        // is destroyed with the fixture.
        if (!AfxGetApp())
            app = std::make_unique<CZivApp>();
        pApp = QxGetZivApp();
        ASSERT_NE(nullptr, pApp);
        // The application may outlive this test, so its own folder is kept for TearDown to put
        // back.
        savedProgram = pApp->m_strProgramFolder;
        pApp->m_strProgramFolder = kProgram;
        doc.m_pApp = pApp;
        // The base for previews: ./models/ship.obj becomes /home/author/films/models/ship.obj,
        // with the ./ dropped.
        doc.m_strProjectFolder = "/home/author/films/";
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        pApp->m_strProgramFolder = savedProgram;
    }
    // Declared before doc, which holds a pointer to the application: members are destroyed in
    // reverse order, so the document goes first.
    std::unique_ptr<CZivApp> app;
    CZivApp* pApp = nullptr;
    CString savedProgram;
    CZivDoc doc;
};

// Each row builds one model object, asks for its script and looks for fragments that must or must
// not occur. Rotation and camera are the same in all rows; path, texture class, scale, sequence
// and preview flag vary.
TEST_F(ImportClipScripts, ModelTemplatesTakeTheObjectsSettings)
{
    struct Case
    {
        const char* name;
        const char* path;
        const char* textureClass;
        float scale;
        const char* sequence;
        BOOL bPreview;
        std::vector<const char*> present;   // in the script
        std::vector<const char*> absent;
    };
    // Absent "__replace" shows that no placeholder was left over. The extension is lowered for the
    // viewer's kind, while the URL keeps it: ship.3DS gives '3ds' but loads 'ship.3DS'. A class
    // name with a space is dropped, and the script passes null as it does without a texture.
    const Case cases[] = {
        {"MD2 with texture: every placeholder", "models/it's.md2", "__brick", 1.5f, "run", FALSE,
         {"new ModelViewer('md2', modelTexture, 60, 40)", "new __brick(0, 0)", "modelViewer.x = 60;",
          "modelViewer.y = 40;", "setRotation(90, 15)", "setCamera(350, -20, 400)", "scaling = 1.500;",
          "setSequence('run', 4)", "new URLRequest('models/it\\'s.md2')"},
         {"__replace", "__view"}},
        {"3DS has no scaling", "ship.3DS", "__brick", 1.5f, "", FALSE,
         {"new ModelViewer('3ds', modelTexture", "new URLRequest('ship.3DS')"},
         {"__replace", "scaling", "setSequence"}},
        {"OBJ without texture", "ship.obj", "", 12.25f, "", FALSE,
         {"new ModelViewer('obj', null, 60, 40)", "scaling = 12.250;"},
         {"__replace", "modelTexture"}},
        {"a texture class that is no name", "ship.ase", "__my brick", 1.0f, "", FALSE,
         {"new ModelViewer('ase', null", "scaling = 1.000;"},
         {"__my brick", "modelTexture"}},
        {"a sequence with a quote stays quoted", "m.md2", "", 1.0f, "it's'); doEvil('", FALSE,
         {"setSequence('it\\'s\\'); doEvil(\\'', 4)"}, {}},
        {"preview: the relative path made absolute", "./models/ship.obj", "", 1.0f, "", TRUE,
         {"new URLRequest('/home/author/films/models/ship.obj')"}, {}},
        {"publish keeps it relative", "./models/ship.obj", "", 1.0f, "", FALSE,
         {"new URLRequest('models/ship.obj')"}, {}},
        {"preview leaves an absolute path", "/data/ship.obj", "", 1.0f, "", TRUE,
         {"new URLRequest('/data/ship.obj')"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The odd size shows the rounding of the centre: half of 121 and 81 are expected as 60 and
        // 40, with the fraction dropped.
        CShapeImported3DSprite model("3Dimport1", c.path, CRect(0, 0, 121, 81));
        model.m_nRotX = 90;
        model.m_nRotY = 15;
        model.m_nCameraX = 350;
        model.m_nCameraY = -20;
        model.m_nCameraZ = 400;
        model.m_fScale = c.scale;
        model.m_strTextureClass = c.textureClass;
        model.m_strSequence = c.sequence;
        BOOL bShown = FALSE;
        const CString script = QxImportedClipScript(doc, model, c.bPreview, bShown);
        // An empty script would pass every check for absent parts, so the test stops here instead.
        ASSERT_FALSE(script.IsEmpty());
        for (const char* part : c.present)
            EXPECT_TRUE(Has(script, part)) << part << "\n" << script.GetString();
        for (const char* part : c.absent)
            EXPECT_FALSE(Has(script, part)) << part << "\n" << script.GetString();
    }
    // A kind the viewer does not read gets no script.
    CShapeImported3DSprite other("3Dimport2", "ship.dae", CRect(0, 0, 10, 10));
    BOOL bShown = FALSE;
    EXPECT_TRUE(QxImportedClipScript(doc, other, FALSE, bShown).IsEmpty());
}

// One bShown flag runs through all calls, as it would through one build: first with the GIF player
// in place, then with a program folder that lacks it.
TEST_F(ImportClipScripts, GifScriptNeedsThePlayerAndSaysSoOnceABuild)
{
    CShapeGifSprite first("animatedgif1", "images/anim.gif", CRect(0, 0, 8, 6));
    // The backslash must be escaped in the quoted text: images\old.gif has to appear in the script
    // with two backslashes.
    CShapeGifSprite second("animatedgif2", "images\\old.gif", CRect(0, 0, 8, 6));
    BOOL bShown = FALSE;
    EXPECT_TRUE(Has(QxImportedClipScript(doc, first, FALSE, bShown), "load(new URLRequest('images/anim.gif'))"));
    EXPECT_TRUE(Has(QxImportedClipScript(doc, second, FALSE, bShown), "new URLRequest('images\\\\old.gif')"));
    EXPECT_TRUE(Has(QxImportedClipScript(doc, first, TRUE, bShown),
                    "new URLRequest('/home/author/films/images/anim.gif')"));
    // With the player present, three scripts were made and none of them raised the notice.
    EXPECT_FALSE(bShown);

    // A program folder whose GIF player was taken away: the templates are
    // there, the class is not.
    const fs::path folder = fs::temp_directory_path() / ("qx_no_gif_player_" + std::to_string(::getpid()));
    // The process id in the name keeps parallel runs apart; a folder left by an earlier process
    // with the same id is removed, since copying onto existing files would throw.
    fs::remove_all(folder);
    fs::create_directories(folder / "Bin/AS3");
    // Without the recursive option only the files directly in the templates folder are copied. Its
    // parent must already exist, hence the line before.
    fs::copy(std::string(kProgram.GetString()) + "/Bin/AS3/Import scripts", folder / "Bin/AS3/Import scripts");
    pApp->m_strProgramFolder = CString(folder.string().c_str());
    int notices = 0;
    // Only the notice about the missing player is counted; another dialog would not change the
    // number.
    CDialog::SetModalDriver([&](CDialog& d) {
        if (d.GetTemplateID() == CInstallOrgGifDlg::IDD)
            ++notices;
    });
    // The first clip finds bShown FALSE, shows the notice and sets the flag; the second finds it
    // TRUE and stays silent. Both get an empty script, so two clips make one notice.
    for (const CShapeGifSprite* pGif : {&first, &second})
        EXPECT_TRUE(QxImportedClipScript(doc, *pGif, FALSE, bShown).IsEmpty());
    EXPECT_EQ(1, notices);
    EXPECT_TRUE(bShown);
    // The checks above do not end the test when they fail, so the folder is removed in that case
    // too.
    fs::remove_all(folder);
}

} // namespace
