/*
 * Checks the class records that stand behind CObject's run-time type checks, on four small classes
 * and one exception class. The classes are declared with the DECLARE_ macros and given their
 * records by the IMPLEMENT_ lines. The tests then read a record's fields, follow its base links,
 * create objects from it and cast by it. The last test turns to the rule by which an exception
 * deletes itself.
 */
#include "platform/Object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A small class tree: CAnimal (dynamic) > CBird (dyncreate) > CParrot (serial),
// and CStone (dynamic) beside it.
class CAnimal : public CObject
{
    DECLARE_DYNAMIC(CAnimal)
public:
    int m_legs = 4;
};

class CBird : public CAnimal
{
    DECLARE_DYNCREATE(CBird)
public:
    // Replaces the 4 that CAnimal's initializer set, so a created bird with 2 legs proves that its
    // constructor ran.
    CBird() { m_legs = 2; }
};

class CParrot : public CBird
{
    DECLARE_SERIAL(CParrot)
public:
    int m_words = 7;
};

class CStone : public CObject
{
    DECLARE_DYNAMIC(CStone)
};

// Counts its destructions through the caller's pointer, so the counter must outlive the exception.
class CCountedException : public CException
{
public:
    explicit CCountedException(int* deleted, BOOL autoDelete) : CException(autoDelete), m_deleted(deleted) {}
    ~CCountedException() override { ++*m_deleted; }
    int* m_deleted;
};

} // namespace

// Each IMPLEMENT_ must match its class's DECLARE_ kind. The second argument becomes the base link
// that IsKindOf follows, and the 3 is CParrot's schema.
IMPLEMENT_DYNAMIC(CAnimal, CObject)
IMPLEMENT_DYNCREATE(CBird, CAnimal)
IMPLEMENT_SERIAL(CParrot, CBird, 3)
IMPLEMENT_DYNAMIC(CStone, CObject)

TEST(RuntimeClass, DescribesTheClass)
{
    const CRuntimeClass* pClass = RUNTIME_CLASS(CParrot);
    EXPECT_STREQ(pClass->m_lpszClassName, "CParrot");
    EXPECT_EQ(pClass->m_nObjectSize, static_cast<int>(sizeof(CParrot)));
    EXPECT_EQ(pClass->m_wSchema, 3u);
    EXPECT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CBird));
    // CObject has no base, which is what ends a walk up the chain.
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);

    CParrot parrot;
    // Asked through a base reference, the answer is still the class of the object itself.
    const CObject& asObject = parrot;
    EXPECT_EQ(asObject.GetRuntimeClass(), RUNTIME_CLASS(CParrot));
    EXPECT_TRUE(parrot.IsSerializable());
    CStone stone;
    EXPECT_FALSE(stone.IsSerializable());
}

TEST(RuntimeClass, IsKindOfFollowsTheWholeChain)
{
    CParrot parrot;
    CBird bird;
    CStone stone;
    struct Case { const CObject* object; const CRuntimeClass* cls; BOOL expected; };
    // A parrot is a CAnimal two links up: CParrot, CBird, CAnimal. The chain is followed upwards
    // only, so a bird is no CParrot, and a null class matches nothing.
    const Case cases[] = {
        {&parrot, RUNTIME_CLASS(CParrot), TRUE},  {&parrot, RUNTIME_CLASS(CBird), TRUE},
        {&parrot, RUNTIME_CLASS(CAnimal), TRUE},  {&parrot, RUNTIME_CLASS(CObject), TRUE},
        {&parrot, RUNTIME_CLASS(CStone), FALSE},  {&bird, RUNTIME_CLASS(CParrot), FALSE},
        {&bird, RUNTIME_CLASS(CAnimal), TRUE},    {&stone, RUNTIME_CLASS(CAnimal), FALSE},
        {&stone, RUNTIME_CLASS(CObject), TRUE},   {&parrot, nullptr, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.object->IsKindOf(c.cls), c.expected)
            << c.object->GetRuntimeClass()->m_lpszClassName << " of "
            << (c.cls ? c.cls->m_lpszClassName : "null");
}

TEST(RuntimeClass, CreatesOnlyDynCreateClasses)
{
    // The created object belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CObject> bird(RUNTIME_CLASS(CBird)->CreateObject());
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->GetRuntimeClass(), RUNTIME_CLASS(CBird));
    EXPECT_EQ(static_cast<CBird*>(bird.get())->m_legs, 2); // the constructor ran

    std::unique_ptr<CObject> parrot(CRuntimeClass::CreateObject("CParrot"));
    ASSERT_NE(parrot, nullptr);
    EXPECT_EQ(STATIC_DOWNCAST(CParrot, parrot.get())->m_words, 7);

    // CAnimal could be constructed by default, but a class that is only DYNAMIC answers null when
    // asked to create.
    EXPECT_EQ(RUNTIME_CLASS(CAnimal)->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CStone"), nullptr);
}

TEST(RuntimeClass, FromNameFindsRegisteredClassesExactly)
{
    EXPECT_EQ(CRuntimeClass::FromName("CBird"), RUNTIME_CLASS(CBird));
    EXPECT_EQ(CRuntimeClass::FromName("CStone"), RUNTIME_CLASS(CStone));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    EXPECT_EQ(CRuntimeClass::FromName("CException"), RUNTIME_CLASS(CException));
    // Names are matched by case, and an unknown or null name gives null.
    EXPECT_EQ(CRuntimeClass::FromName("cbird"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CNothing"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

TEST(RuntimeClass, DynamicDowncastChecksTheClass)
{
    CParrot parrot;
    CStone stone;
    CObject* pParrot = &parrot;
    CObject* pStone = &stone;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CBird, pParrot), &parrot);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CBird, pStone), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CBird, static_cast<CObject*>(nullptr)), nullptr);
}

TEST(Exception, DeleteHonoursAutoDelete)
{
    int deleted = 0;
    // With autoDelete TRUE, Delete destroys the object, so heap must not be used after it.
    CException* heap = new CCountedException(&deleted, TRUE);
    EXPECT_TRUE(heap->IsKindOf(RUNTIME_CLASS(CException)));
    heap->Delete();
    EXPECT_EQ(deleted, 1);

    {
        CCountedException onStack(&deleted, FALSE);
        onStack.Delete(); // must not delete an object it does not own
        EXPECT_EQ(deleted, 1);
    }
    // The end of the block destroyed it once, from 1 to 2.
    EXPECT_EQ(deleted, 2);

    // Both start with other values, to show that the base class empties the text and zeroes the
    // help id although it answers FALSE.
    char text[8] = "x";
    UINT help = 99;
    CException plain(FALSE);
    EXPECT_FALSE(plain.GetErrorMessage(text, sizeof text, &help));
    EXPECT_STREQ(text, "");
    EXPECT_EQ(help, 0u);
}
