// The whole syntax tree: every node class and list container.
#pragma once

#include "script/tree/CallNodes.h"
#include "script/tree/Declarations.h"
#include "script/tree/Expressions.h"
#include "script/tree/FunctionGeneral.h"
#include "script/tree/Statements.h"
#include "script/tree/TreeLists.h"
