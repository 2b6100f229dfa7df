// Draws a small picture with Calligra's WMF writer (Libwmf::WmfWriter in
// libkovectorimage, what Karbon's WMF export writes through):
// calligra-drawing.wmf, and calligra-plain.wmf beside it for the reference
// picture (below). Calligra ships no header for it, so the class is
// declared here as the library exports it.
// Build: g++ -O2 -fPIC -o calligra-wmf calligra-wmf.cpp $(pkg-config --cflags --libs Qt5Gui) \
//          /usr/lib/x86_64-linux-gnu/libkovectorimage.so.17
// Run:   ./calligra-wmf (in the folder the file should go to)
#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QList>
#include <QPen>
#include <QPolygon>
#include <QRegion>
#include <QString>

namespace Libwmf {
class WmfWriter
{
public:
    explicit WmfWriter(const QString& fileName);
    ~WmfWriter();
    bool begin();
    bool end();
    void save();
    void restore();
    void setDefaultDpi(int dpi);
    void setWindow(int left, int top, int width, int height);
    void setPen(const QPen& pen);
    void setBrush(const QBrush& brush);
    void setBackgroundMode(Qt::BGMode mode);
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void drawRect(int x, int y, int w, int h);
    void drawRoundRect(int x, int y, int w, int h, int roundW, int roundH);
    void drawEllipse(int x, int y, int w, int h);
    void drawArc(int x, int y, int w, int h, int a, int alen);
    void drawPie(int x, int y, int w, int h, int a, int alen);
    void drawChord(int x, int y, int w, int h, int a, int alen);
    void drawPolyline(const QPolygon& pa);
    void drawPolygon(const QPolygon& pa, bool winding);
    void drawPolyPolygon(QList<QPolygon>& listPa, bool winding);

private:
    // Room for the library's own members (a pointer to its private part).
    void* m_room[32];
};
}

int main()
{
    Libwmf::WmfWriter w("calligra-drawing.wmf");
    w.setDefaultDpi(1000);
    if (!w.begin())
        return 1;
    // A drawing of 4,000 x 3,000 units, a thousand to the inch.
    w.setWindow(0, 0, 4000, 3000);
    w.setBackgroundMode(Qt::TransparentMode);

    // A frame: a thin black pen, no fill.
    w.setPen(QPen(QColor(0, 0, 0), 10));
    w.setBrush(Qt::NoBrush);
    w.drawRect(50, 50, 3900, 2900);

    // A red rounded rectangle with a thick dark red outline.
    w.setPen(QPen(QColor(120, 0, 0), 60));
    w.setBrush(QBrush(QColor(230, 40, 40)));
    w.drawRoundRect(200, 200, 1400, 900, 30, 40);

    // A blue square with two holes, filled by the alternate rule, no outline.
    w.setPen(Qt::NoPen);
    w.setBrush(QBrush(QColor(40, 80, 210)));
    QList<QPolygon> holes;
    holes << QPolygon(QVector<QPoint>{{2000, 200}, {3700, 200}, {3700, 1300}, {2000, 1300}})
          << QPolygon(QVector<QPoint>{{2200, 400}, {2800, 400}, {2800, 1100}, {2200, 1100}})
          << QPolygon(QVector<QPoint>{{3000, 1150}, {3300, 450}, {3550, 1150}});
    w.drawPolyPolygon(holes, false);

    // A pie and a chord, filled yellow and green with outlines, an arc.
    w.setPen(QPen(QColor(90, 60, 0), 30));
    w.setBrush(QBrush(QColor(250, 210, 50)));
    w.drawPie(200, 1400, 1000, 1000, 30 * 16, 270 * 16);
    w.setBrush(QBrush(QColor(40, 170, 80)));
    w.drawChord(1400, 1400, 1000, 1000, 0, 200 * 16);
    w.setPen(QPen(QColor(150, 0, 150), 80));
    w.drawArc(2600, 1500, 1200, 800, 0, 180 * 16);

    // A saved state: an orange ellipse drawn with the window's origin
    // moved, then the state given back (the window as before) and a grey
    // rectangle with a pen of its own.
    w.save();
    w.setWindow(-200, -100, 4000, 3000);
    w.setPen(QPen(QColor(240, 140, 0), 40));
    w.setBrush(QBrush(QColor(255, 200, 120)));
    w.drawEllipse(2500, 2250, 600, 400);
    w.restore();
    w.setPen(QPen(QColor(60, 60, 60), 20));
    w.setBrush(QBrush(QColor(150, 150, 150)));
    w.drawRect(3400, 2400, 400, 400);

    // A polyline and two lines of a cosmetic pen.
    w.setPen(QPen(QColor(0, 110, 0), 40));
    w.drawPolyline(QPolygon(QVector<QPoint>{{300, 2800}, {700, 2500}, {1100, 2800}, {1500, 2500}}));
    w.setPen(QPen(QColor(0, 0, 160), 0));
    w.moveTo(1700, 2600);
    w.lineTo(2500, 2600);
    w.moveTo(1700, 2750);
    w.lineTo(2500, 2850);
    // The writer takes the last window set for the file's bounds: the
    // drawing's own window again, after all that is drawn.
    w.setWindow(0, 0, 4000, 3000);
    if (!w.end())
        return 2;

    // The same file restoring the saved state by a count back (-1) rather
    // than by its number (1), which neither LibreOffice nor Inkscape
    // follows: calligra-plain.wmf, the reference pictures' source.
    QFile file("calligra-drawing.wmf");
    if (!file.open(QIODevice::ReadOnly))
        return 3;
    QByteArray bytes = file.readAll();
    const QByteArray restoreByNumber("\x04\x00\x00\x00\x27\x01\x01\x00", 8);
    const int at = bytes.indexOf(restoreByNumber);
    if (at < 0 || bytes.indexOf(restoreByNumber, at + 1) >= 0)
        return 4;
    bytes[at + 6] = '\xff';
    bytes[at + 7] = '\xff';
    QFile plain("calligra-plain.wmf");
    if (!plain.open(QIODevice::WriteOnly) || plain.write(bytes) != bytes.size())
        return 5;
    return 0;
}
