// The order in which an ActionScript 3 export defines its classes: a
// class's base must be defined before the class, since the class's init
// code looks the base up when it runs.
//
// The class registry starts with the records of the player's classes that
// the compiler needs base chains of (the display and event classes, the
// filters ...); the movie's own classes follow. QxOrderAS3Classes puts the
// movie's classes in order:
//   1. classes without a base whose symbol table carries order mark B, then
//      those with mark A (secondary classes not among them);
//   2. the classes derived from those, sweep by sweep;
//   3. every other class without a base;
//   4. classes derived from top-level classes (Object, Error ..., Vector
//      only where version 10 allows it);
//   5. classes derived from the player's classes, a fixed list of bases in
//      turn, then any other base of a flash.* package;
//   6. the classes derived from all those, sweep by sweep.
// Placing a class places the secondary classes declared in its file right
// behind it, except one whose base is a class of the movie still to come:
// that one is placed with the classes derived from its base. A class that
// none of this reaches is left out of the order.
// Last, a class that would come before an interface it implements (or an
// interface before one it extends) is moved behind it; classes nothing
// constrains keep their places.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

class CClassHierarchy;

// The player's classes at the head of the class registry, with their bases.
constexpr int kQxBuiltinAS3ClassCount = 58;

struct QxBuiltinAS3Class
{
    const char* pszName;
    const char* pszPackage;
    const char* pszBaseName;      // "" for none
    const char* pszBasePackage;
};
// The record of the player's class at that position (0 to 57).
const QxBuiltinAS3Class& QxBuiltinAS3ClassAt(int i);
// A new record of that class, marked built-in, without a symbol table; the
// caller owns it.
CClassHierarchy* QxMakeBuiltinAS3Class(int i);

// Fills `ordered` (emptied first) from the movie's class records in their
// registry order; the records' placed marks are set for what it places and
// cleared for the rest. bVersion10: Vector counts among the top-level
// bases. Sweeps of derived classes stop after 100.
void QxOrderAS3Classes(const std::vector<CClassHierarchy*>& userClasses, BOOL bVersion10,
                       std::vector<CClassHierarchy*>& ordered);
