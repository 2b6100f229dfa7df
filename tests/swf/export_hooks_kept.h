// The export's hooks are process-wide: a test that replaces or empties one
// keeps this, which puts back every hook as the test found it, so the tests
// run after it in the same process export with the installed hooks.
#pragma once

#include "swf/ExportDriver.h"

namespace swftest {

class KeptExportHooks
{
public:
    KeptExportHooks() : m_saved(QxExport()) {}
    ~KeptExportHooks() { QxExport() = m_saved; }
    KeptExportHooks(const KeptExportHooks&) = delete;
    KeptExportHooks& operator=(const KeptExportHooks&) = delete;

private:
    QxExportHooks m_saved;
};

} // namespace swftest
