/*
 * Passes an entry to the outer report unless the gate or the repeat check answers it first.
 */
#include "file/ZivReadReport.h"

#include "platform/MessageBox.h"
#include "platform/ModalGate.h"

// Member order matters: m_outer is bound before m_scope exists.
CZivReadReport::CZivReadReport(bool bCountsRepeats)
    : m_outer(QxRunReport()), m_report(this, false), m_scope(m_report), m_bCountsRepeats(bCountsRepeats)
{
}

int CZivReadReport::Answer(const ReportEntry& entry)
{
    if (!QxModalGatePass())
        return EscapeMessageBoxAnswer(entry.type);
    // Text held back above never enters m_told, so it can still be told later.
    if (m_bCountsRepeats && (entry.type & MB_TYPEMASK) == MB_OK
        && !m_told.insert(std::string(entry.text.GetString())).second) {
        ++m_nRepeats;
        return IDOK;
    }
    return m_outer.Tell(entry);
}
