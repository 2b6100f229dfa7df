// CResBitmap: a bitmap asset whose image is one of the program's own
// resources rather than a file of the author's: there is no file to find
// again and none that an outside editor could change.
#pragma once

#include "import/DavBitmap.h"

class CResBitmap : public CDavBitmap
{
    DECLARE_DYNCREATE(CResBitmap)
public:
    CResBitmap() = default;
    explicit CResBitmap(const CString& resourceName) : CDavBitmap(resourceName) {}
    ~CResBitmap() override = default;

    BOOL IsFileNewer(const CZivProject* pProject) override { (void)pProject; return 0; }
    BOOL LocateFile(CZivProjectFile* pDoc) override { (void)pDoc; return 1; }
    // "$reb$" (file/ZivAssetRecords.cpp); in the library it is a "$dlb$".
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
};
