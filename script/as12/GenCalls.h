// What the call, construction and built-in generators of ActionScript 1/2
// share: emitting one call argument as a value, and an argument list in the
// order the player's call actions read it.
#pragma once

#include "platform/WinTypes.h"

class CSwfActionBuffer;
class Cexpr;
class Citems;

// One argument value: its value actions in keep-value mode (an assignment
// among the arguments keeps its result in the next register), then the read
// that completes them (ActionGetVariable after a plain name). With
// bGenerateActions the node's GenerateActions runs instead of
// GenerateValueActions (the two differ only for function literals).
void QxGenerateArgument(CSwfActionBuffer* pWriter, Cexpr* pArgument, BOOL bGenerateActions = FALSE);

// An argument list as ActionCallFunction, ActionCallMethod and
// ActionNewObject read it: every argument from the last to the first, then
// the count as an integer; without a list the count 0 as the double 0.0.
// With bLowerFirst the first argument (pushed last) is emitted with the
// writer's m_LowerCaseStrings set, so that a string literal there is a
// member name (lowered for players below 7).
void QxGenerateArgumentList(CSwfActionBuffer* pWriter, Citems* pArguments, BOOL bLowerFirst = FALSE);
