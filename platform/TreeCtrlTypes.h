// The handle of a node of a tree control. The tree control hands these out
// when it inserts a node; to everyone else a handle is an opaque value that
// is either null or names one node.
#pragma once

struct QxTreeNode;
typedef QxTreeNode* HTREEITEM;
