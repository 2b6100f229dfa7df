/*
 * Writes dxflib-drawing.dxf, a small drawing of lines, a circle, an arc, a closed polyline and a
 * row of stars made from a block. One writer goes through the file in order: header, tables,
 * blocks, entities, objects. The order of calls is the order in the file, so a section or table
 * has to be ended before the next begins.
 */
#include <cmath>
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_attributes.h>
int main() {
    DL_Dxf dxf;
    DL_WriterA* dw = dxf.out("dxflib-drawing.dxf", DL_Codes::AC1015);
    dxf.writeHeader(*dw);
    dw->sectionEnd();
    dw->sectionTables();
    dxf.writeVPort(*dw);
    dw->tableLinetypes(1);
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw->tableEnd();
    dw->tableLayers(1);
    dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 1, -1, 100, "CONTINUOUS"));
    dw->tableEnd();
    dxf.writeStyle(*dw, DL_StyleData("standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
    dxf.writeView(*dw); dxf.writeUcs(*dw);
    dw->tableAppid(1); dxf.writeAppid(*dw, "ACAD"); dw->tableEnd();
    dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(*dw);
    dxf.writeBlockRecord(*dw, "STAR");
    dw->tableEnd();
    dw->sectionEnd();
    dw->sectionBlocks();
    dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0)); dxf.writeEndBlock(*dw, "*Model_Space");
    dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0)); dxf.writeEndBlock(*dw, "*Paper_Space");
    dxf.writeBlock(*dw, DL_BlockData("STAR", 0, 0.0, 0.0, 0.0));
    // Colour 0 means by block: the star's lines take the red of the insert that places them.
    DL_Attributes byBlock("0", 0, -1, -1, "BYBLOCK");
    for (int i = 0; i < 5; ++i) {
        // Each step turns 144 degrees from the top point (0, 10), so five lines make two full
        // turns and close the star.
        double a = i * 4 * 3.14159265358979 / 5, b = (i + 1) * 4 * 3.14159265358979 / 5;
        dxf.writeLine(*dw, DL_LineData(10 * sin(a), 10 * cos(a), 0, 10 * sin(b), 10 * cos(b), 0), byBlock);
    }
    dxf.writeEndBlock(*dw, "STAR");
    dw->sectionEnd();
    dw->sectionEntities();
    DL_Attributes red("0", 1, -1, -1, "CONTINUOUS"), blue("0", 5, -1, -1, "CONTINUOUS"), black("0", 7, -1, -1, "CONTINUOUS");
    dxf.writeLine(*dw, DL_LineData(0, 0, 0, 240, 0, 0), black);
    dxf.writeLine(*dw, DL_LineData(0, 0, 0, 0, 120, 0), black);
    dxf.writeCircle(*dw, DL_CircleData(60, 60, 0, 30), red);
    dxf.writeArc(*dw, DL_ArcData(150, 60, 0, 30, 30, 300), blue);
    dxf.writePolyline(*dw, DL_PolylineData(4, 0, 0, 1), black);
    // The bulge of 0.4 bends the side from (230, 20) to (230, 100) outwards by 0.4 * 40 = 16
    // units. Four vertices must follow, as announced above.
    dxf.writeVertex(*dw, DL_VertexData(190, 20, 0, 0)); dxf.writeVertex(*dw, DL_VertexData(230, 20, 0, 0.4));
    dxf.writeVertex(*dw, DL_VertexData(230, 100, 0, 0)); dxf.writeVertex(*dw, DL_VertexData(190, 100, 0, 0));
    dxf.writePolylineEnd(*dw);
    // Three columns 40 apart put the stars at x = 40, 80 and 120.
    dxf.writeInsert(*dw, DL_InsertData("STAR", 40, 140, 0, 1, 1, 1, 0, 3, 1, 40, 0), red);
    dw->sectionEnd();
    dxf.writeObjects(*dw); dxf.writeObjectsEnd(*dw);
    // The end mark must be written before the file is closed; the writer made by out is the
    // caller's to delete.
    dw->dxfEOF(); dw->close(); delete dw;
}
