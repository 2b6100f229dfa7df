#include "library/SymbolLibrary.h"

IMPLEMENT_DYNAMIC(CSymbolLibrary, CDialog)
