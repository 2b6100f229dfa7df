// The memory the allocator keeps for the process after it was freed.
#pragma once

// Gives the whole pages of the memory freed and kept by the allocator back
// to the system (they are taken again, and filled anew, when next used); a
// step that frees much at once (the project an open replaces) calls it when
// it ends, so that the pages it freed do not stay with the process.
void GiveFreedMemoryBack();
