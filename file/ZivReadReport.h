// What a project read tells reaches the report of its run as its message
// boxes would have shown it. While one of these is alive on the thread,
// every entry told first asks the thread's modal gates (nothing of a
// compressed project's read is told before its expansion has ended well,
// and an entry a gate holds back is not told at all, but answered as a box
// closed without a choice); where the read asks for it, an entry with an OK
// button alone whose text was told already is counted instead of told again
// (a thousand faulty records tell each fault once).
#pragma once

#include "common/RunReport.h"

#include <set>
#include <string>

class CZivReadReport final : public IRunAsker
{
public:
    explicit CZivReadReport(bool bCountsRepeats = false);
    CZivReadReport(const CZivReadReport&) = delete;
    CZivReadReport& operator=(const CZivReadReport&) = delete;

    int Answer(const ReportEntry& entry) override;
    // The entries counted and not told.
    int GetRepeatCount() const { return m_nRepeats; }

private:
    CRunReport& m_outer;   // the run's report, which keeps what is told
    CRunReport m_report;
    CRunScope m_scope;
    bool m_bCountsRepeats;
    std::set<std::string> m_told;
    int m_nRepeats = 0;
};
