// The records the classes of an ActionScript 3 movie's class files add to
// its ABC block.
#pragma once

#include <set>
#include <vector>

class CAbcConstantPools;
class CAbcDocument;
class CClassHierarchy;
class CSymbolHolder;
class CZivProject;

// How deep the scope chain is where a class of a class file is created:
// the script's scope, Object, the ancestors of its base (the registered
// classes, or the fixed chain of a player class) and the base. An
// interface is created in the script's scope alone.
int QxClassScopeDepth(const CAbcDocument& abc, const CClassHierarchy& record);

// Orders the project's class records (base classes first) and adds the
// methods, instances, classes and scripts of each class's table not yet in
// `gathered` to the pools, each method inside the scope chain its class is
// created in; the tables added are appended to `tables` and `gathered`.
void QxAddClassFileRecords(CZivProject& project, CAbcConstantPools& pools, std::set<CSymbolHolder*>& gathered,
                           std::vector<CSymbolHolder*>& tables);
