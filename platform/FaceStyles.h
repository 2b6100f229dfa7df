// The styles of one installed face, as the font choice of the text dialogs
// lists them: the styles the system reports for the face (weight on the
// 100 to 900 scale, italic, style name), a probe that makes a font of the
// face in a weight and slant and answers what the system really gives, and
// the installed face the system uses for a face name.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

struct QxFaceStyle
{
    LONG nWeight = 400;
    BOOL bItalic = FALSE;
    CString strStyleName;
};

// The styles the system reports for the face, in its order; none for a
// face that is not installed.
void QxEnumFaceStyles(const CString& face, std::vector<QxFaceStyle>& styles);

// Makes a font of the face with the weight and slant asked for and reads
// back the weight and slant of the font the system made (synthesised bold
// and oblique included). FALSE when no font can be made.
BOOL QxProbeFaceStyle(const CString& face, LONG nWeight, BOOL bItalic, LONG& nGotWeight, BOOL& bGotItalic);

// The family the system's font matching gives for a face name: the face
// itself when it is installed, else its substitute (a metric-compatible
// face for the common proprietary ones). Empty when nothing matches.
CString QxMatchFaceName(const CString& face);
