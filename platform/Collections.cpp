/*
 * Reports collection faults and stops the program for the header's templates, and defines the
 * run-time class data of the named collections.
 */
#include "platform/Collections.h"

#include <cstdio>
#include <cstdlib>

void QxIndexFault(const char* operation, long long index, long long count)
{
    std::fprintf(stderr, "%s: index %lld is outside the collection of %lld entries\n", operation, index, count);
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

// For faults with no index to show, such as a null position; callers rely on it not returning.
void QxCollectionFault(const char* operation, const char* problem)
{
    std::fprintf(stderr, "%s: %s\n", operation, problem);
    std::fflush(stderr);
    std::abort();
}

// The base named is CObject, since the CArray, CList and CMap templates between declare no
// run-time class.
IMPLEMENT_DYNAMIC(CObArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CStringArray, CObject)
IMPLEMENT_DYNAMIC(CDWordArray, CObject)
IMPLEMENT_DYNAMIC(CWordArray, CObject)
IMPLEMENT_DYNAMIC(CByteArray, CObject)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)

IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_DYNAMIC(CStringList, CObject)

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToOb, CObject)
IMPLEMENT_DYNAMIC(CMapStringToString, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToOb, CObject)
