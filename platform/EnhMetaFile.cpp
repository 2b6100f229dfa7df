/*
 * Steps through the length-prefixed records of a metafile in memory, and appends finished records
 * to such a buffer.
 */
#include "platform/EnhMetaFile.h"

#include <uemf_safe.h>

#include <cstdlib>
#include <cstring>

BOOL QxWalkEnhMetaFile(const unsigned char* data, size_t size,
                       const std::function<void(const char* record, size_t nSize, BOOL bSafe)>& fn)
{
    const char* p = reinterpret_cast<const char*>(data);
    for (size_t offset = 0; offset + sizeof(U_EMR) <= size;) {
        U_EMR emr;
        std::memcpy(&emr, p + offset, sizeof emr);
        // A size below the header's, such as 0, would never advance the walk; comparing with what
        // is left avoids an overflowing sum.
        if (emr.nSize < sizeof(U_EMR) || emr.nSize % 4 != 0 || emr.nSize > size - offset)
            return FALSE;
        if (emr.iType == U_EMR_EOF)
            break;
        fn(p + offset, emr.nSize, U_emf_record_safe(p + offset) ? TRUE : FALSE);
        offset += emr.nSize;
    }
    return TRUE;
}

void QxAppendEmfRecord(std::vector<unsigned char>& emf, char* record)
{
    // A null record adds nothing.
    if (!record)
        return;
    uint32_t size = 0;
    std::memcpy(&size, record + 4, 4);
    emf.insert(emf.end(), record, record + size);
    std::free(record);
}
