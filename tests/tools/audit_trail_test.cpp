// The audit trail keeps the last actions, oldest first, and reports them
// newest first.
#include "tools/AuditTrail.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CString Action(int n)
{
    return CString(("action " + std::to_string(n)).c_str());
}

} // namespace

// After any number of actions, the trail holds the last ones up to its size,
// oldest first, and its report lists them newest first; emptied, it fills
// again from its start.
TEST(AuditTrailTest, KeepsTheLastActionsInOrder)
{
    for (const int added : {0, 1, 2, 59, 60, 61, 119, 120, 121, 250}) {
        CAuditTrail trail;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < added; ++i)
                trail.AddUserAction(Action(i));
            const int kept = added < CAuditTrail::MaxEntries ? added : CAuditTrail::MaxEntries;
            ASSERT_EQ(trail.GetCount(), kept) << added << " added";
            std::string expected = "\n#User actions (last is on top):\n#";
            for (int i = 0; i < kept; ++i) {
                EXPECT_EQ(trail.GetEntry(i), Action(added - kept + i)) << "entry " << i << " of " << added;
                expected += std::string(Action(added - 1 - i).GetString()) + "\n#";
            }
            EXPECT_EQ(std::string(trail.Print("\n#").GetString()), expected) << added << " added";
            trail.RemoveAll();
            EXPECT_EQ(trail.GetCount(), 0);
        }
    }
}

// An entry of the trail given back to it is kept as it was, wherever the
// trail stands.
TEST(AuditTrailTest, AnEntryOfTheTrailCanBeAddedAgain)
{
    for (const int added : {1, 30, 60, 75}) {
        CAuditTrail trail;
        for (int i = 0; i < added; ++i)
            trail.AddUserAction(Action(i));
        trail.AddUserAction(trail.GetEntry(0));
        const int oldest = added + 1 > CAuditTrail::MaxEntries ? added + 1 - CAuditTrail::MaxEntries : 0;
        EXPECT_EQ(trail.GetEntry(trail.GetCount() - 1), Action(added < CAuditTrail::MaxEntries ? 0 : added - CAuditTrail::MaxEntries))
            << added << " added";
        if (oldest > 0)
            EXPECT_EQ(trail.GetEntry(0), Action(oldest)) << added << " added";
    }
}
