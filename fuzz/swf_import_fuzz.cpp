// The SWF import's reader: the details reader and the import as an editable
// movie into a project of its own, on any bytes, plain or (with a first
// byte 'C') compressed as the header says.
#include "common/Globals.h"
#include "import/swf/ExtractSwf.h"
#include "import/swf/SwfImportReport.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

class QuietReport : public CSwfImportReport
{
public:
    void AddLine(const CString&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    CSwfFileDetails details;
    details.SetQuiet(TRUE);
    details.ImportBytes(bytes);

    CZivProject project;
    auto* pMovie = new CZivMovie;
    pMovie->SetDocument(&project);
    project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
    QxSetProject(&project);
    {
        QuietReport report;
        CExtractSwf run(project, 0, 0, TRUE);
        run.SetReport(&report);
        run.ImportBytes(bytes);
    }
    QxSetProject(nullptr);
    delete pMovie;
    return 0;
}
