#include "panels/FillDlg.h"

IMPLEMENT_DYNAMIC(CFillDlg, CDialog)
IMPLEMENT_DYNAMIC(CBasicColorNoTransDlg, CFillDlg)
