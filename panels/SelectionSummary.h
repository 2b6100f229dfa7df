// The selection summary: what the properties panel knows of the selection
// of the current key frame. Every selected object merges its values into a
// ShapePropertyValues record (model/ShapePropertyValues.h); the final pass
// here turns that record into the summary, whose kind flags choose the
// panel's dialog and whose row values and texts fill its rows. The dialogs
// receive the reduced CPropertyValues record (no kind flags).
//
// Fields are named by number, as the rows that show them name them:
//   integers 0-5      general (1 multi-line text, 2 not a mask nor a
//                     character, 3 may become a button)
//   integers 6-44     every object is of the kind (with nothing selected all 1)
//   integers 45-85    the dialog kind flags; at most one is set, beside 73
//   integers 86-125   row values: yes/no -1 (none), 0, 1, 2 (mixed or not
//                     applicable); a choice of N entries N when mixed
//   texts 0-62        the rows' display texts: "-1" none, "" not applicable,
//                     "mixed", "multiple", "none", "mixed colors"
#pragma once

#include "platform/String.h"

struct ShapePropertyValues;

class CSelectionSummary
{
public:
    static constexpr int kIntCount = 126, kTextCount = 63;
    int m_nInt[kIntCount] = {};
    CString m_strText[kTextCount];

    // The start values: general 0, 4, 5 are 1 and 1 is 0, the all-kind
    // flags 1, the dialog kind flags 0, the row values -1 and the texts "-1".
    void SetStartValues();
    // Whether any dialog kind flag (45 to 85) is set.
    BOOL HasDialogKind() const;
};

// What the final pass reads beside the merged values.
struct QxSummaryContext
{
    int nSkillLevel = 0;        // the command id of the skill level
    BOOL bAS3 = FALSE;          // the movie is an ActionScript 3 movie
    BOOL bButtonStateMovie = FALSE; // the movie being edited is a button's state movie
};

// Copies the merged values into the summary and runs the final pass; with
// no contributing object (nShapes 0, an empty key frame) the start values
// stand and no final pass runs.
void QxFinishSelectionSummary(const ShapePropertyValues& merged, BOOL bFrameHasShapes,
                              const QxSummaryContext& context, CSelectionSummary& summary);

// The record a dialog's LoadValues receives: the summary's integers 0 to 5
// and 86 to 125, and its 63 texts. Int and Text take the summary's numbers.
class CPropertyValues
{
public:
    CPropertyValues() = default;
    explicit CPropertyValues(const CSelectionSummary& summary);

    static constexpr int kIntCount = 46;
    int m_nInt[kIntCount] = {};
    CString m_strText[CSelectionSummary::kTextCount];

    // The integer of summary number n (0 to 5 or 86 to 125); -1 for others.
    int Int(int n) const;
    void SetInt(int n, int nValue);
    const CString& Text(int n) const;
};

// The summary numbers of the dialog kind flags the panel knows.
namespace QxSummaryKind {
constexpr int kNonText = 45, kNonTextBones = 46, kText = 47, kButton = 48, kSprite = 49, kSwf = 50, kFlv = 51,
              kGif = 52, k3D = 53, kHtmlDiv = 72, kJQueryFamily = 73, kTextField = 83, kGroup = 84, kGroupBones = 85;
}
