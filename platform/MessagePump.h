// Letting waiting window messages through during a long operation on the
// user-interface thread.
#pragma once

#include "platform/WinTypes.h"

// Handles the messages (events) that are waiting now, without waiting for
// more. FALSE when the application is quitting (nothing is handled then).
BOOL QxPumpWaitingMessages();
// Whether this thread is inside QxPumpWaitingMessages: what runs then runs
// for the toolkit's dispatch, which nothing of the operation that let the
// messages through can take back.
BOOL QxIsPumpingMessages();
