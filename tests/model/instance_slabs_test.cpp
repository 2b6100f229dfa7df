// Symbol instances made while an instance-slab scope is open share slabs of
// memory; whatever order their owners delete them in, during the scope or
// after it, every instance still alive keeps its own values, and instances
// made outside any scope live on their own.
#include "model/InstanceSlabs.h"
#include "model/NonTextSymbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Alive
{
    CNonTextByFrame* instance;
    COLORREF color;
};

CNonTextByFrame* MakeInstance(COLORREF color)
{
    auto* p = new CNonTextByFrame(nullptr, color, 0, color ^ 0xffffff, 1);
    p->SetScaleX(static_cast<float>(color));
    return p;
}

bool Whole(const Alive& a)
{
    return a.instance->GetBodyColor() == a.color && a.instance->GetScaleX() == static_cast<float>(a.color);
}

TEST(InstanceSlabs, InstancesEndedInAnyOrderLeaveTheOthersWhole)
{
    enum class Order { FirstMadeFirst, LastMadeFirst, EveryThirdThenTheRest };
    struct Case
    {
        const char* name;
        int made;            // instances made inside the scope (a slab holds a few thousand)
        int deletedInside;   // of them, deleted before the scope ends
        Order order;
    };
    const Case cases[] = {
        {"all after the scope, first made first", 9000, 0, Order::FirstMadeFirst},
        {"all after the scope, last made first", 9000, 0, Order::LastMadeFirst},
        {"some inside the scope, every third first", 9000, 4000, Order::EveryThirdThenTheRest},
        {"all inside the scope", 5000, 5000, Order::LastMadeFirst},
        {"a few", 3, 1, Order::FirstMadeFirst},
        // Past the first slabs, the pages of each further one are made when
        // it is taken.
        {"many slabs, all after the scope", 40000, 0, Order::LastMadeFirst},
        {"many slabs, some inside the scope, every third first", 40000, 15000, Order::EveryThirdThenTheRest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Alive> alive;
        std::vector<size_t> order;
        const auto deleteSome = [&](size_t count) {
            for (size_t k = 0; k < count && !order.empty(); ++k) {
                const size_t i = order.front();
                order.erase(order.begin());
                delete alive[i].instance;
                alive[i].instance = nullptr;
            }
            // What is left reads back its own values, also after new
            // instances took whatever memory the deleted ones gave back.
            std::vector<std::unique_ptr<CNonTextByFrame>> fresh;
            for (int i = 0; i < 200; ++i)
                fresh.emplace_back(MakeInstance(0x800000 + i));
            for (const Alive& a : alive)
                if (a.instance)
                    ASSERT_TRUE(Whole(a)) << a.color;
        };
        {
            QxInstanceSlabs scope;
            for (int i = 0; i < c.made; ++i) {
                alive.push_back({MakeInstance(static_cast<COLORREF>(i + 1)), static_cast<COLORREF>(i + 1)});
                EXPECT_EQ(QxInstanceSlabs::Cuts(), QxInstanceSlabs::InSlab(alive.back().instance));
            }
            const size_t n = alive.size();
            if (c.order == Order::EveryThirdThenTheRest) {
                for (size_t i = 0; i < n; i += 3)
                    order.push_back(i);
                for (size_t i = 0; i < n; ++i)
                    if (i % 3 != 0)
                        order.push_back(i);
            } else {
                for (size_t i = 0; i < n; ++i)
                    order.push_back(c.order == Order::FirstMadeFirst ? i : n - 1 - i);
            }
            deleteSome(static_cast<size_t>(c.deletedInside));
        }
        // Outside any scope an instance lives on its own.
        std::unique_ptr<CNonTextByFrame> alone(MakeInstance(7));
        EXPECT_FALSE(QxInstanceSlabs::InSlab(alone.get()));
        while (!order.empty())
            deleteSome(order.size() > 1000 ? 1000 : order.size());
    }
}

} // namespace
