// Fuzz target of the small XML document and its menus: every input is read
// as a menu file's text, written back and read again, and each element's
// label attribute is looked up as the menus do.
#include "common/XmlDocument.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void VisitLabels(CXmlDocument& doc, CXmlElement* pElement)
{
    for (CXmlElement* p = doc.FindFirstChild(pElement); p; p = doc.FindNextChild(pElement)) {
        doc.GetAttributeValue(p, "name");
        doc.GetAttributeValue(p, "file");
        VisitLabels(doc, p);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    SetMessageBoxResponder([](const CString&, const CString&, UINT type) { return DefaultMessageBoxAnswer(type); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXmlDocument doc;
    if (!doc.Parse(text.c_str()))
        return 0;
    VisitLabels(doc, doc.GetRoot());
    CXmlDocument again;
    again.Parse(doc.GetXmlText());
    return 0;
}
