// CSwfBinary: a file of binary data that the symbol library holds, so that
// scripts can reach its bytes by a linkage identifier (ActionScript 1/2) or a
// class (ActionScript 3). It exists only through the library: the library's
// entry is one user, counted like the users of the other assets.
//
// Its project record is "$bflb$" followed by "$n$", "$fi$", "$lk$", "$cl$",
// "$bc$" and "$ex$", each with its value line. The reader names the record's
// class "CSwfBinary" in its messages.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

class CSwfBinary : public CObject
{
    DECLARE_DYNAMIC(CSwfBinary)
public:
    CSwfBinary() = default;
    explicit CSwfBinary(const CString& fileName) : m_strFileName(fileName) {}

    const CString& GetFileName() const { return m_strFileName; }
    const CString& GetName() const { return m_strName; }
    const CString& GetClassName() const { return m_ClassName; }
    // Whether scripts reach the bytes: in an ActionScript 3 movie by a class
    // whose export switch is on, otherwise by a linkage identifier.
    BOOL HasLinkage(BOOL bAS3) const { return bAS3 ? !m_ClassName.IsEmpty() && m_bExport : !m_LinkageName.IsEmpty(); }

    void AddRef() { ++m_nUseCount; }
    void Release() { --m_nUseCount; }
    int GetUseCount() const { return m_nUseCount; }

    // Writes the library record; a damaged asset writes nothing, goes to the
    // trace file and fails the save.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc);
    // Reads the fields after the "$bflb$" tag; a missing or misplaced tag or
    // an export flag other than 0 or 1 is told and fails the read (fields
    // read before keep their values).
    BOOL Load(ZivInStream& in, CZivProjectFile* pDoc, char* line);

    BOOL m_bExport = 1;        // "Include in export"
    int m_nExportOrder = 0;    // carried for the class details, never stored
    int m_nUseCount = 0;
    CString m_strFileName;
    CString m_ClassName;
    CString m_BaseClass;
    int m_nCheck = 1;          // 1 while the asset is sound
    int m_nExportId = -1;      // character id of the running export; -1 none
    CString m_strName;
    CString m_LinkageName;
};

// The document's binary-data list is a list of objects holding CSwfBinary
// assets; these serve it as the document's own operations serve the other
// lists.

// Gives up the library's use of a listed binary, deleting it when nothing
// else uses it.
void QxReleaseLibBinary(CObject* pEntry);
