// Small helpers of the component tests: a program string as a standard one
// (for readable failures), a saved file's bytes, a text parameter as the item editor makes the
// items of a list, a definition's record written and read back, and the
// records of a movie's definitions.
#pragma once

#include "app/ZivDoc.h"
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/String.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace qxtest {

inline std::string S(const CString& text)
{
    return std::string(static_cast<LPCTSTR>(text));
}

// A file's bytes, as saved.
inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline CParameter* Item(const char* label, const char* value)
{
    auto* p = new CTextParm;
    p->SetName(label);
    p->SetText(value);
    return p;
}

// The record of one definition as the writer writes it now.
inline std::string DefinitionRecord(CZivDoc& doc, CShapeParent& c)
{
    std::ostringstream text;
    ZivOutStream out(text, doc);
    EXPECT_EQ(c.SaveParent(out, &doc, TRUE), 1);
    return text.str();
}

// The records of every definition of the document's main movie.
inline std::string MovieDefinitionRecords(CZivDoc& doc)
{
    std::string text;
    CZivMovie* pMovie = doc.GetMainMovie();
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
        if (CShapeParent* p = pMovie->GetShapeParent(i))
            text += DefinitionRecord(doc, *p);
    return text;
}

// Reads a definition's record (its tag line first) as a file of the
// version holds it; 1 on success.
inline int ReadDefinitionRecord(CZivDoc& doc, CShapeParent& c, const std::string& record, int version)
{
    std::istringstream text(record);
    ZivInStream in(text, doc);
    const int kept = doc.m_FileVersion;
    doc.m_FileVersion = version;
    char line[kZivLineLimit];
    in.ReadLine(line, kZivLineLimit);
    const int ok = c.LoadParent(in, &doc, line);
    doc.m_FileVersion = kept;
    return ok;
}

} // namespace qxtest
