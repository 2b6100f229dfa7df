// Fuzz target of the SWF import's translator of action byte code into
// script text. The first byte of an input chooses the SWF version (its low
// nibble, 3 to 18), the indentation the list starts at (bits 4 and 5) and
// whether the rest is cut in two lists translated one after the other by
// the same translator (bit 6), as the lists of a timeline are; the rest is
// the action bytes, handed over in a block of their own size so that a read
// past them is caught.
#include "import/swf/ActionTranslator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int options = data[0];
    CSwfActionTranslator translator(3 + (options & 0x0F));
    size_t reports = 0;
    translator.SetReportSink([&](const CString& line) {
        if (line.IsEmpty())
            __builtin_trap();
        ++reports;
    });
    translator.ScriptIndent() = 3 * ((options >> 4) & 3);

    const std::vector<BYTE> bytes(data + 1, data + size);
    const size_t cut = (options & 0x40) ? bytes.size() / 2 : bytes.size();
    const std::vector<BYTE> first(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    const std::vector<BYTE> second(bytes.begin() + static_cast<std::ptrdiff_t>(cut), bytes.end());
    for (const std::vector<BYTE>* list : {&first, &second}) {
        const int indent = translator.ScriptIndent();
        if (translator.TranslateActions(list->data(), list->size()) > list->size())
            __builtin_trap();
        // Every block a list opens is closed by its end: the indentation is
        // back where the list started (the importer's clip events and
        // buttons rely on it).
        if (translator.ScriptIndent() != indent)
            __builtin_trap();
    }
    return 0;
}
