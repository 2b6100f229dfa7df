// Where nothing is to be driven (a fuzz run that cancels every dialog), an
// unbuilt answer makes every CDialog::DoModal answer it at once: no window is
// built and OnInitDialog does not run. The tests' modal driver (see
// Dialog.h) builds and shows each dialog instead.
#pragma once

// Sets the answer (0: none; the driver or the modal loop runs) and answers
// the former one.
int QxSetUnbuiltModalAnswer(int nAnswer);
