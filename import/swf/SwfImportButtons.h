// The buttons of an imported SWF: DefineButton and DefineButton2 keep the
// character ids of their states and their actions as script text; placed,
// the up-state character is converted like any placed shape and its symbol
// becomes a button holding the script.
#pragma once

#include "import/swf/TagObjects.h"

class CButtonTagObject : public CTagObject
{
public:
    explicit CButtonTagObject(int id) : CTagObject(id) {}

    // The up state's instance made a button, or none (the up state is
    // missing, already used, or converts to nothing).
    ShapeByFrame* Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args) override;

    int m_nUpId = 0;     // character ids of the states (0: none)
    int m_nOverId = 0;
    int m_nDownId = 0;
    SwfMatrix m_UpMatrix;   // the up state's record's: where the state lies in the button
    CString m_strScript;   // the handlers, "on (...) {" blocks for DefineButton2

private:
    BOOL m_bPlacing = FALSE;   // its up state is being placed: a state that leads back here is missing
};
