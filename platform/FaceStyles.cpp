/*
 * Asks Qt's font database which styles a family has, and Qt's font matching which font a request
 * really yields.
 */
#include "platform/FaceStyles.h"

#include "platform/WndQt.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>

void QxEnumFaceStyles(const CString& face, std::vector<QxFaceStyle>& styles)
{
    styles.clear();
    const QString family = QxToQString(face);
    if (family.isEmpty() || !QFontDatabase::hasFamily(family))
        return;
    for (const QString& style : QFontDatabase::styles(family)) {
        QxFaceStyle s;
        s.nWeight = QFontDatabase::weight(family, style);
        s.bItalic = QFontDatabase::italic(family, style) ? TRUE : FALSE;
        s.strStyleName = QxFromQString(style);
        // Qt answers a negative weight for a style it can't find, so such entries are dropped.
        if (s.nWeight > 0)
            styles.push_back(s);
    }
}

BOOL QxProbeFaceStyle(const CString& face, LONG nWeight, BOOL bItalic, LONG& nGotWeight, BOOL& bGotItalic)
{
    QFont font(QxToQString(face));
    // QFont accepts weights from 1 to 1000 only: a request of 0 becomes 1.
    font.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(nWeight, 1, 1000)));
    font.setItalic(bItalic != 0);
    // QFontInfo describes the matched font, while QFont would merely repeat the request.
    const QFontInfo info(font);
    if (info.family().isEmpty())
        return FALSE;
    nGotWeight = info.weight();
    bGotItalic = info.italic() ? TRUE : FALSE;
    return TRUE;
}

CString QxMatchFaceName(const CString& face)
{
    if (face.IsEmpty())
        return CString();
    const QFontInfo info{QFont(QxToQString(face))};
    return QxFromQString(info.family());
}
