// Two views of a syntax tree for people and tests:
//
// QxPrintTree prints a tree as script source. Parsing that source again
// gives the same tree: every operand that is itself an operation is put in
// parentheses, so precedence and associativity never have to be guessed
// back; statements come one a line, indented by four blanks a level.
//
// QxDumpTree writes the structure: one parenthesised group per node with
// its class name, the data that tells nodes of a class apart (operator,
// name, text, flags) and its children in order; "-" stands for an absent
// child. Two trees are the same tree when their dumps are equal (the
// source lines are left out).
//
// Both take a statement, an expression or a statement list; the program
// forms take a compiler's lists (functions, statements, the #initclip
// block with its functions).
#pragma once

#include "platform/String.h"

class CJSCompiler;
class Cjs_element;

CString QxPrintTree(const Cjs_element* pNode);
CString QxPrintProgram(const CJSCompiler& compiler);

CString QxDumpTree(const Cjs_element* pNode);
CString QxDumpProgram(const CJSCompiler& compiler);
