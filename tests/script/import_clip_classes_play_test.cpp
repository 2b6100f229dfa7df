// The classes that the scripts of imported GIF and 3D model clips use,
// compiled by the program's compiler with a frame script and played in the
// SWF player: the GIF player decodes a GIF of three frames (codes of every
// size, a transparent colour drawn over the frame before, the loop count
// and the delays) to the colours an independent decoder reads; the model
// reader takes an OBJ, ASE, 3DS and MD2 file to their triangles and the
// viewer paints them flat or with their texture.
#include "support/As3TestRun.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace import_clip_classes_play_test {

namespace {

const std::string kClasses = std::string(QX_SOURCE_DIR) + "/resources/program/Bin/AS3/Classes/";

// A 40 x 30 GIF: three frames of four colours, 20, 30 and 40 hundredths of
// a second, played three times; the third frame's yellow is transparent.
const unsigned char kGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x28, 0x00, 0x1e, 0x00, 0x81, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00,
    0xff, 0x00, 0xa0, 0x00, 0xff, 0xff, 0x00, 0x21, 0xff, 0x0b, 0x4e, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45,
    0x32, 0x2e, 0x30, 0x03, 0x01, 0x03, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x04, 0x14, 0x00, 0x00, 0x00, 0x2c, 0x00,
    0x00, 0x00, 0x00, 0x28, 0x00, 0x1e, 0x00, 0x00, 0x02, 0xe0, 0x84, 0x83, 0xa2, 0xc3, 0x06, 0x18, 0x94, 0x60,
    0xc3, 0x41, 0x49, 0xed, 0x13, 0xbb, 0x47, 0xcf, 0x7d, 0x62, 0x48, 0x82, 0x06, 0x37, 0x04, 0x03, 0x27, 0xa8,
    0x01, 0x80, 0xaa, 0xac, 0x0b, 0x03, 0xe9, 0x0a, 0xd3, 0xa8, 0xad, 0xbc, 0x7c, 0x6b, 0x58, 0x01, 0x7f, 0x3e,
    0x61, 0xb1, 0x17, 0x54, 0x58, 0x12, 0x8b, 0xc6, 0x81, 0x39, 0x71, 0x3e, 0xa0, 0x99, 0x83, 0x69, 0x74, 0x2d,
    0x61, 0xb7, 0x9c, 0xda, 0x6d, 0x96, 0xf2, 0xca, 0x72, 0xe1, 0x18, 0xae, 0x55, 0xb6, 0x11, 0x93, 0x43, 0x23,
    0xfb, 0xd8, 0x46, 0xfe, 0x96, 0x91, 0x66, 0xe5, 0x59, 0x8f, 0xde, 0xa7, 0xf9, 0xea, 0x23, 0x0b, 0xc8, 0x15,
    0xd8, 0x65, 0x06, 0xf6, 0x52, 0x48, 0x76, 0x68, 0x33, 0x86, 0xa6, 0x58, 0xe1, 0xb6, 0x16, 0x09, 0x39, 0x29,
    0x27, 0x44, 0x87, 0x21, 0x75, 0x61, 0x77, 0xb9, 0x69, 0x25, 0xf8, 0xa9, 0x15, 0x6a, 0x22, 0x76, 0xa6, 0xb3,
    0x58, 0x9a, 0xf6, 0x95, 0xe8, 0x25, 0x59, 0xe9, 0x1a, 0x07, 0x0b, 0xc7, 0xa9, 0x37, 0xeb, 0xa7, 0x49, 0xeb,
    0x29, 0x0a, 0x3a, 0x38, 0x8a, 0xd8, 0x48, 0x6a, 0x08, 0xbc, 0xba, 0x43, 0x19, 0xfb, 0x76, 0xdc, 0xda, 0xc5,
    0x87, 0xb9, 0x77, 0x6b, 0x4b, 0x95, 0xc9, 0xbb, 0x3b, 0x4d, 0x78, 0x1a, 0xec, 0x6b, 0xaa, 0xfa, 0x4b, 0xfc,
    0x0a, 0xe7, 0x8d, 0x5c, 0x5c, 0x9b, 0x09, 0xdd, 0x4c, 0xae, 0x41, 0x2d, 0xad, 0x5b, 0xad, 0x9d, 0xcd, 0xd8,
    0x8e, 0xea, 0x98, 0xfc, 0x2d, 0x0f, 0xae, 0x84, 0xc7, 0x2c, 0x5e, 0xde, 0x17, 0x8d, 0xde, 0x2f, 0x5a, 0x00,
    0x00, 0x21, 0xf9, 0x04, 0x04, 0x1e, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x1e, 0x00,
    0x00, 0x02, 0x92, 0x84, 0x1d, 0x99, 0xc2, 0x7c, 0xa8, 0x42, 0x73, 0x2f, 0x86, 0x07, 0xec, 0x14, 0x58, 0xcf,
    0x1e, 0x81, 0xca, 0x26, 0x2e, 0x5f, 0x15, 0xa2, 0xe3, 0x79, 0x78, 0x4d, 0x69, 0x49, 0x2c, 0xb4, 0xbe, 0xaa,
    0xd9, 0xb8, 0x54, 0x1b, 0x91, 0xb7, 0x9c, 0xeb, 0xcd, 0x32, 0x42, 0x1b, 0xaf, 0xc6, 0xd0, 0x71, 0x7e, 0xbe,
    0x23, 0x6e, 0xb3, 0xa3, 0x3d, 0x97, 0x4e, 0x60, 0x14, 0xd0, 0x94, 0x5a, 0xa9, 0xda, 0x2c, 0x76, 0xa8, 0x84,
    0x79, 0xbd, 0x61, 0xe6, 0x50, 0x0c, 0x2e, 0x5e, 0x2d, 0x68, 0x63, 0x37, 0xad, 0x68, 0xaf, 0xd5, 0x5c, 0x62,
    0xdc, 0xec, 0xb6, 0x4f, 0x61, 0xe5, 0x2a, 0x99, 0xde, 0xf7, 0x96, 0xa7, 0x14, 0xa8, 0xb7, 0x25, 0x27, 0x50,
    0xa8, 0x48, 0xf7, 0x87, 0x54, 0x57, 0xd8, 0xb8, 0x87, 0x77, 0x15, 0x79, 0x38, 0x59, 0x57, 0x99, 0x79, 0x76,
    0x89, 0x08, 0xd3, 0xc9, 0xf9, 0xf3, 0xe9, 0x07, 0x97, 0x20, 0x2a, 0x38, 0x17, 0x23, 0x39, 0x3a, 0x08, 0x48,
    0x67, 0x6a, 0xb8, 0x51, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x05, 0x28, 0x00, 0x03, 0x00, 0x2c, 0x00, 0x00, 0x00,
    0x00, 0x28, 0x00, 0x1e, 0x00, 0x00, 0x02, 0x41, 0x5c, 0x8c, 0xa7, 0xc9, 0xeb, 0x9d, 0x9e, 0x84, 0xb3, 0x22,
    0x8a, 0xad, 0x36, 0xbb, 0x67, 0xf6, 0x79, 0xa2, 0x18, 0x96, 0x25, 0xa9, 0xa1, 0x27, 0xb6, 0xaa, 0x92, 0xdb,
    0x82, 0xb0, 0x3b, 0xc7, 0x87, 0x8d, 0x2b, 0xb5, 0x9a, 0xe7, 0x7b, 0xdc, 0xa3, 0x05, 0x81, 0xbf, 0xd1, 0x90,
    0x74, 0x6c, 0x15, 0x57, 0x49, 0xe3, 0x72, 0xd3, 0x3c, 0x3d, 0x4d, 0xd3, 0x54, 0x14, 0x5a, 0xcd, 0x64, 0x2d,
    0x05, 0x00, 0x3b};

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

as3test::ClassFile Shipped(const std::string& relative)
{
    return {relative, ReadText(kClasses + relative)};
}

// The bytes as an ActionScript array literal.
std::string ArrayLiteral(const std::vector<unsigned char>& bytes)
{
    std::string text = "[";
    for (size_t i = 0; i < bytes.size(); ++i)
        text += (i ? "," : "") + std::to_string(bytes[i]);
    return text + "]";
}

// A frame script line that fills a ByteArray named `name` with the bytes.
std::string BytesOf(const std::string& name, const std::vector<unsigned char>& bytes)
{
    return "var " + name + ":ByteArray = new ByteArray();\n"
           "for each (var " + name + "Byte:int in " + ArrayLiteral(bytes) + ") " + name + ".writeByte(" + name +
           "Byte);\n";
}

std::string Hex(unsigned int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::vector<as3test::Played> CompileAndPlay(const std::vector<as3test::ClassFile>& files, const std::string& script,
                                            const std::string& label)
{
    swftest::ScratchFolder scratch;
    const std::string movie = scratch.File(label + ".swf");
    const as3test::Compiled compiled = as3test::CompileProgram(files, script, movie);
    if (!compiled.ok) {
        ADD_FAILURE() << compiled.error;
        return {};
    }
    EXPECT_EQ("", as3test::VerifyAbc(movie));
    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty()) {
        ADD_FAILURE() << "the SWF player is not installed (missing:" << missing << ")";
        return {};
    }
    std::string failure;
    std::vector<as3test::Played> played = as3test::PlayMovies({movie}, scratch.File("played"), failure);
    EXPECT_EQ(1u, played.size()) << failure;
    return played;
}

TEST(ImportClipClasses, GifPlayerDecodesWhatAnIndependentDecoderReads)
{
    const std::vector<unsigned char> gif(std::begin(kGif), std::end(kGif));
    struct Point
    {
        int x, y;
    };
    const Point points[] = {{0, 0}, {7, 3}, {39, 29}, {13, 17}, {1, 0}, {20, 11}};

    // What the image reader of the program's toolkit decodes, frame by frame.
    QByteArray data(reinterpret_cast<const char*>(kGif), static_cast<int>(sizeof kGif));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "gif");
    std::string expected = "true 3 40x30 200,300,400 3\n";
    for (int frame = 0; frame < 3; ++frame) {
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << frame;
        for (const Point& p : points)
            expected += std::to_string(frame) + " " + Hex(image.pixel(p.x, p.y)) + "\n";
    }
    expected += "false Not a GIF file.\nfalse The GIF file holds no image.\n";

    std::string script = "import org.bytearray.gif.player.GIFPlayer;\nimport flash.utils.ByteArray;\nimport flash.display.BitmapData;\n";
    script += BytesOf("gifBytes", gif);
    script += "var player:GIFPlayer = new GIFPlayer(false);\n"
              "var ok:Boolean = player.loadBytes(gifBytes);\n"
              "trace(ok + \" \" + player.frameCount + \" \" + player.screenWidth + \"x\" + player.screenHeight + \" \" "
              "+ player.delays.join(\",\") + \" \" + player.loopCount);\n"
              "function hex(v:uint):String { var s:String = v.toString(16); while (s.length < 8) s = \"0\" + s; "
              "return s; }\n"
              "for (var f:int = 0; f < player.frameCount; f++) {\n"
              "    var frame:BitmapData = BitmapData(player.frames[f]);\n";
    for (const Point& p : points)
        script += "    trace(f + \" \" + hex(frame.getPixel32(" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                  ")));\n";
    script += "}\n";
    script += BytesOf("notGif", {'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    script += "var second:GIFPlayer = new GIFPlayer(false);\n"
              "trace(second.loadBytes(notGif) + \" \" + second.error);\n";
    // The header alone, with no image.
    script += BytesOf("headerOnly", std::vector<unsigned char>(gif.begin(), gif.begin() + 25));
    script += "trace(second.loadBytes(headerOnly) + \" \" + second.error);\n";

    const std::vector<as3test::Played> played = CompileAndPlay({Shipped("org/bytearray/gif/player/GIFPlayer.as")}, script, "gifplayer");
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ(expected, as3test::Joined(played[0].trace));
}

// Little-endian writers for the binary model files.
struct Bytes
{
    std::vector<unsigned char> data;
    void U8(int v) { data.push_back(static_cast<unsigned char>(v)); }
    void U16(int v)
    {
        U8(v & 255);
        U8((v >> 8) & 255);
    }
    void U32(uint32_t v)
    {
        U16(static_cast<int>(v & 0xFFFF));
        U16(static_cast<int>(v >> 16));
    }
    void F32(float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Text(const std::string& s, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            U8(i < s.size() ? s[i] : 0);
    }
    // A chunk: id, length (with the six bytes of its head), body.
    void Chunk(int id, const std::vector<unsigned char>& body)
    {
        U16(id);
        U32(static_cast<uint32_t>(body.size() + 6));
        data.insert(data.end(), body.begin(), body.end());
    }
};

// A 3DS file of one object: a square of two triangles with texture
// coordinates, inside the main, editor, object and mesh chunks, with a
// chunk the reader passes over.
std::vector<unsigned char> Square3ds()
{
    Bytes points;
    points.U16(4);
    for (float xyz : {-1.f, -1.f, 0.f, 1.f, -1.f, 0.f, 1.f, 1.f, 0.f, -1.f, 1.f, 0.f})
        points.F32(xyz);
    Bytes faces;
    faces.U16(2);
    for (int v : {0, 1, 2, 0, 0, 2, 3, 0})
        faces.U16(v);
    Bytes uv;
    uv.U16(4);
    for (float t : {0.f, 0.f, 1.f, 0.f, 1.f, 1.f, 0.f, 1.f})
        uv.F32(t);
    Bytes mesh;
    mesh.Chunk(0x4110, points.data);
    mesh.Chunk(0x4140, uv.data);
    mesh.Chunk(0x4120, faces.data);
    Bytes object;
    object.Text("square", 7);
    object.Chunk(0x4100, mesh.data);
    Bytes editor;
    editor.Chunk(0x3D3E, {3, 0, 0, 0});
    editor.Chunk(0x4000, object.data);
    Bytes file;
    Bytes main;
    main.Chunk(0x3D3D, editor.data);
    file.Chunk(0x4D4D, main.data);
    return file.data;
}

// An MD2 file: one triangle, frames "stand01", "stand02", "run01" to "run03".
std::vector<unsigned char> TriangleMd2()
{
    const char* names[] = {"stand01", "stand02", "run01", "run02", "run03"};
    const int frames = 5, points = 3, uvs = 3, triangles = 1;
    const int frameSize = 40 + points * 4;
    const int ofsSt = 68, ofsTris = ofsSt + uvs * 4, ofsFrames = ofsTris + triangles * 12;
    const int ofsEnd = ofsFrames + frames * frameSize;
    Bytes b;
    b.Text("IDP2", 4);
    for (int v : {8, 64, 64, frameSize, 0, points, uvs, triangles, 0, frames, 68, ofsSt, ofsTris, ofsFrames, ofsEnd,
                  ofsEnd})
        b.U32(static_cast<uint32_t>(v));
    for (int v : {0, 64, 64, 64, 32, 0})
        b.U16(v);
    for (int v : {0, 1, 2, 0, 1, 2})
        b.U16(v);
    for (int f = 0; f < frames; ++f) {
        for (float v : {1.f, 1.f, 1.f, -100.f, -100.f, 0.f})
            b.F32(v);
        b.Text(names[f], 16);
        for (int v : {0, 0, 0, 0, 200, 0, 0, 0, 100, 200, 0, 0})
            b.U8(v);
    }
    return b.data;
}

TEST(ImportClipClasses, ModelViewerReadsEachKindAndPaintsItFlatOrTextured)
{
    const std::string obj = "# a square\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                            "f 1/1 2/2 3/3 4/4\n";
    const std::string ase = "*GEOMOBJECT {\n *MESH {\n  *MESH_VERTEX_LIST {\n"
                            "   *MESH_VERTEX 0\t-1.0\t-1.0\t0.0\n   *MESH_VERTEX 1\t1.0\t-1.0\t0.0\n"
                            "   *MESH_VERTEX 2\t1.0\t1.0\t0.0\n   *MESH_VERTEX 3\t-1.0\t1.0\t0.0\n  }\n"
                            "  *MESH_FACE_LIST {\n   *MESH_FACE 0:  A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0\n"
                            "   *MESH_FACE 1:  A: 0 B: 2 C: 3 AB: 1 BC: 1 CA: 0\n  }\n }\n}\n";
    std::string script = "import qx.model3d.Model3D;\nimport qx.model3d.ModelViewer;\nimport flash.utils.ByteArray;\n"
                         "import flash.display.BitmapData;\nimport flash.geom.Matrix;\n";
    script += BytesOf("objBytes", std::vector<unsigned char>(obj.begin(), obj.end()));
    script += BytesOf("aseBytes", std::vector<unsigned char>(ase.begin(), ase.end()));
    script += BytesOf("tdsBytes", Square3ds());
    script += BytesOf("mdBytes", TriangleMd2());
    script += BytesOf("junk", {1, 2, 3, 4, 5, 6, 7, 8});
    script += R"(
var kinds:Array = ["obj", "ase", "3ds", "md2", "3ds", "md2", "obj"];
var files:Array = [objBytes, aseBytes, tdsBytes, mdBytes, junk, junk, junk];
for (var k:int = 0; k < kinds.length; k++) {
    var m:Model3D = new Model3D();
    var ok:Boolean = m.parse(String(kinds[k]), ByteArray(files[k]));
    trace(kinds[k] + " " + ok + " " + m.triangleCount + " " + (m.uvs.length / 2) + " " + m.frames.length);
}
var md:Model3D = new Model3D();
md.parse("md2", mdBytes);
trace(md.sequenceFrames("run").join(",") + " " + md.sequenceFrames("stand").join(",") + " "
      + md.sequenceFrames("walk").join(","));
function centre(v:ModelViewer):String {
    var shot:BitmapData = new BitmapData(100, 100, false, 0xFFFFFF);
    var place:Matrix = new Matrix();
    place.translate(50, 50);
    shot.draw(v, place);
    return shot.getPixel(50, 50).toString(16);
}
var flat:ModelViewer = new ModelViewer("obj", null, 40, 40);
flat.setRotation(0, 0);
flat.setCamera(0, 0, 350);
flat.loadBytes(objBytes);
trace("flat " + centre(flat));
var red:BitmapData = new BitmapData(8, 8, false, 0xFF0000);
var textured:ModelViewer = new ModelViewer("3ds", red, 40, 40);
textured.setRotation(0, 0);
textured.setCamera(0, 0, 350);
textured.loadBytes(tdsBytes);
trace("textured " + centre(textured));
var away:ModelViewer = new ModelViewer("obj", null, 40, 40);
away.setRotation(0, 0);
away.setCamera(0, 0, 350);
away.loadBytes(objBytes);
away.setRotation(0, 90);
away.render();
trace("edge on " + centre(away));
var broken:ModelViewer = new ModelViewer("ase");
trace(broken.loadBytes(junk));
)";
    const std::vector<as3test::Played> played = CompileAndPlay(
        {Shipped("qx/model3d/Model3D.as"), Shipped("qx/model3d/ModelViewer.as")}, script, "modelviewer");
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ("", played[0].errors);
    // A square faces the camera: the flat colour at full light; the red
    // texture laid on it; turned edge on it leaves the background.
    EXPECT_EQ("obj true 2 4 0\n"
              "ase true 2 0 0\n"
              "3ds true 2 4 0\n"
              "md2 true 1 3 5\n"
              "3ds false 0 0 0\n"
              "md2 false 0 0 0\n"
              "obj false 0 0 0\n"
              "2,3,4 0,1 0,1,2,3,4\n"
              "flat b4b4c8\n"
              "textured ff0000\n"
              "edge on ffffff\n"
              "false\n",
              as3test::Joined(played[0].trace));
}

} // namespace

}  // namespace import_clip_classes_play_test
