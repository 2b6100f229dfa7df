// The node pool: each thread cuts its nodes from blocks of its own, while
// the blocks come from one maker for the whole process. Trees made on
// several threads at once, each long enough to fill several blocks, keep
// every node as it was made, and trees made again after them (from the
// blocks their predecessors emptied) too.
#include "script/tree/SyntaxTree.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Builds a list of nStatements statements, each numbered (its line, and its
// expression's) from nFirst on, checks them, deletes the list and builds the
// next numbers again from the blocks it emptied; the count of statements not
// as made. Numbers of other threads' trees or of the list before are wrong.
int BuildAndCheck(int nFirst, int nStatements)
{
    int nWrong = 0;
    for (int nRound = 0; nRound < 2; ++nRound) {
        const int nStart = nFirst + nRound * nStatements;
        auto* pList = new Cstmt_list(1);
        for (int i = 0; i < nStatements; ++i)
            pList->Add(new Cstmt_expr(nStart + i, new Cexpr_this(nStart + i)));
        for (int i = 0; i < nStatements; ++i) {
            const Cstmt* pStatement = pList->GetAt(i);
            const Cexpr* pExpression = pStatement->GetExpression();
            if (pStatement->GetLineNumber() != nStart + i || !pExpression || !pExpression->IsThis() ||
                pExpression->GetLineNumber() != nStart + i)
                ++nWrong;
        }
        delete pList;
    }
    return nWrong;
}

} // namespace

TEST(NodePool, TreesMadeOnSeveralThreadsAtOnceKeepTheirNodes)
{
    struct Case
    {
        int nThreads;
        int nStatements;   // 100,000 statements fill about three blocks
    };
    const Case cases[] = {{1, 200000}, {4, 100000}, {8, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nThreads << " threads of " << c.nStatements << " statements");
        std::vector<int> wrong(c.nThreads, 0);
        std::vector<std::thread> threads;
        for (int n = 0; n < c.nThreads; ++n)
            threads.emplace_back([&, n] { wrong[n] = BuildAndCheck(1 + n * 2 * c.nStatements, c.nStatements); });
        for (std::thread& thread : threads)
            thread.join();
        for (int n = 0; n < c.nThreads; ++n)
            EXPECT_EQ(wrong[n], 0) << "thread " << n;
    }
}
