// The Qt side of the window layer, for platform code only: text and
// rectangle conversions, and the properties the layer keeps on its widgets
// (control id, creation style) with the per-kind text and check-state access
// that CWnd and the control classes share.
#pragma once

#include "platform/Geometry.h"
#include "platform/String.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <vector>

class QWidget;

// Set on a dialog while it runs modally (DoModal): the keys typed into it
// are its own, never its owner's key table's.
inline constexpr const char* kQxModalProperty = "qx_modal";

inline QString QxToQString(const char* text)
{
    return QString::fromUtf8(text ? text : "");
}

inline QString QxToQString(const CString& text)
{
    return QString::fromUtf8(text.GetString(), text.GetLength());
}

inline CString QxFromQString(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    return CString(bytes.constData(), static_cast<int>(bytes.size()));
}

inline QRect QxToQRect(const RECT& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

inline CRect QxFromQRect(const QRect& rect)
{
    return CRect(rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height());
}

// Set on a widget while the program (not the user) sets its text.
constexpr const char* kQxProgramTextProperty = "qxProgramText";
// A push button showing a picture keeps its text here (its window text,
// read and set as any button's) and shows none: the picture is its face.
constexpr const char* kQxPictureTextProperty = "qxPictureText";

// Multi-line texts: the program's line end is CR LF, Qt's is LF.
QString QxFromCrLf(const QString& text);
QString QxToCrLf(const QString& text);

// The control id and the creation style kept on a widget.
UINT QxWidgetId(const QWidget* pWidget);
void QxSetWidgetId(QWidget* pWidget, UINT nID);
DWORD QxWidgetStyle(const QWidget* pWidget);
void QxSetWidgetStyle(QWidget* pWidget, DWORD dwStyle);

// The window text of any widget: an edit's text, a button's or label's
// caption, a combo box's edit or selected text, a window's title.
CString QxWidgetText(const QWidget* pWidget);
void QxSetWidgetText(QWidget* pWidget, const CString& text);

// Check state (BST_) of a check box or radio button; 0 for other widgets.
UINT QxButtonCheck(const QWidget* pWidget);
void QxSetButtonCheck(QWidget* pWidget, UINT nCheck);

// Sends WM_COMMAND with the control's id and the notification code to the
// window of the control's parent.
void QxNotifyParent(QWidget* pControl, int nCode);

// The group of controls pControl belongs to: its siblings from the nearest
// one at or before it with WS_GROUP up to the next one with WS_GROUP.
std::vector<QWidget*> QxControlGroup(QWidget* pControl);

// A whole decimal number with optional blanks around it; a sign only when
// bSigned. False when the text is not such a number or does not fit an int
// (signed) or a UINT (unsigned).
bool QxParseInteger(const CString& text, bool bSigned, long long& value);
