// The node pool: each thread cuts its nodes from blocks of its own, while
// the blocks come from one maker for the whole process. Trees made on
// several threads at once, each long enough to fill several blocks, keep
// every node as it was made, and trees made again after them (from the
// blocks their predecessors emptied) too. Lists that outgrow their element
// arrays while their items are made give them up for the next lists, which
// keep their items as made as well.
#include "script/tree/SyntaxTree.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace node_pool_test {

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

// Builds nLists lists of one to five items, numbered from 1 on, three at a
// time growing in turns (so that an array one list gives up is taken by
// another while the first goes on growing), checks them, deletes them and
// builds them again; the count of items not as made.
int BuildListsAndCheck(int nLists)
{
    int nWrong = 0;
    for (int nRound = 0; nRound < 2; ++nRound) {
        std::vector<Citems*> lists;
        for (int nFirst = 0; nFirst < nLists; nFirst += 3) {
            for (int nItem = 0; nItem < 5; ++nItem)
                for (int i = nFirst; i < nFirst + 3 && i < nLists; ++i) {
                    if (nItem == 0)
                        lists.push_back(new Citems);
                    if (nItem <= i % 5)
                        lists[i]->Add(new Cexpr_this(1 + i * 5 + nItem));
                }
        }
        for (int i = 0; i < nLists; ++i) {
            if (lists[i]->GetCount() != 1 + i % 5)
                ++nWrong;
            for (int nItem = 0; nItem < lists[i]->GetCount(); ++nItem) {
                const Cexpr* pItem = lists[i]->GetAt(nItem);
                if (!pItem || !pItem->IsThis() || pItem->GetLineNumber() != 1 + i * 5 + nItem)
                    ++nWrong;
            }
        }
        for (Citems* pList : lists)
            delete pList;
    }
    return nWrong;
}

} // namespace

TEST(NodePool, ListsThatOutgrowTheirArraysKeepTheirItems)
{
    // 200,000 lists fill several blocks: arrays given up just before the
    // pool moves to another block go back to theirs.
    for (const int nLists : {10, 200000}) {
        SCOPED_TRACE(nLists);
        EXPECT_EQ(BuildListsAndCheck(nLists), 0);
    }
}

TEST(NodePool, AnArrayOutgrownInTheBlockBeingFilledIsTheNextListsArray)
{
    auto* pNode = new Cexpr_this(1);   // the block being filled is this thread's
    // The tests are compiled once for both libraries: the one built with the
    // address sanitizer takes every node from the general heap and leaves
    // the thread's cursor empty.
    if (!t_NodePoolCursor.pOwner) {
        delete pNode;
        GTEST_SKIP() << "the library takes every node from the general heap";
    }
    QxNodeVector<Cexpr*> grown(1, pNode);
    const void* pOutgrown = grown.data();
    grown.push_back(nullptr);
    QxNodeVector<Cexpr*> next(1, nullptr);
    EXPECT_EQ(static_cast<const void*>(next.data()), pOutgrown);
    delete pNode;
}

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

}  // namespace node_pool_test
