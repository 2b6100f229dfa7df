// Fuzz target of the project reader: every input is opened as a project
// file into a document that holds a project already. Message boxes are
// answered without a window (an unknown tag is read past).
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/UserFolders.h"
#include "file/ZivFile.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>

namespace {

struct Fixture
{
    std::unique_ptr<CZivDoc> doc;
    CString path;

    Fixture()
    {
        SetMessageBoxResponder([](const CString&, const CString&, UINT type) { return DefaultMessageBoxAnswer(type); });
        // Compressed inputs expand to at most this much.
        CZivFile::s_nMaxExpandedSize = 16 << 20;
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        doc->OnNewDocument();
        path = UserFolders::TempFolder() + "/fuzz.ziv";
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    {
        std::ofstream out;
        if (!SafeFile::OpenOutput(fixture.path, out))
            return 0;
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    fixture.doc->OpenProject(fixture.path);
    return 0;
}
