// Model3D: the triangles of a 3D model read from a 3DS, ASE, OBJ or MD2
// file. Points are kept as x, y, z triples, texture coordinates as u, v
// pairs (v from the bottom, as the files give it), triangles as three point
// indexes with three texture-coordinate indexes (-1: none). An MD2 model
// also keeps its animation frames: the points of each frame and its name.
package qx.model3d
{
    import flash.utils.ByteArray;

    public class Model3D
    {
        public var points:Array;      // x, y, z, x, y, z, ...
        public var uvs:Array;         // u, v, u, v, ...
        public var triangles:Array;   // a, b, c, ta, tb, tc for each triangle
        public var frames:Array;      // MD2: the points of each frame
        public var frameNames:Array;  // MD2: each frame's name
        public var error:String;

        public function Model3D()
        {
            points = [];
            uvs = [];
            triangles = [];
            frames = [];
            frameNames = [];
            error = "";
        }

        public function get triangleCount():int
        {
            return int(triangles.length / 6);
        }

        // Reads the file's bytes as the kind ("3ds", "ase", "obj", "md2");
        // false, with the reason in error, when nothing could be read.
        public function parse(kind:String, bytes:ByteArray):Boolean
        {
            bytes.position = 0;
            try {
                if (kind == "3ds")
                    parse3ds(bytes);
                else if (kind == "md2")
                    parseMd2(bytes);
                else if (kind == "ase")
                    parseAse(bytes.readUTFBytes(bytes.length));
                else if (kind == "obj")
                    parseObj(bytes.readUTFBytes(bytes.length));
                else
                    error = "Unknown model kind " + kind + ".";
            } catch (e:Error) {
                error = "The model file is damaged: " + e.message;
            }
            if (error == "" && triangles.length == 0)
                error = "The model file holds no triangles.";
            return error == "";
        }

        private function addTriangle(a:int, b:int, c:int, ta:int, tb:int, tc:int):void
        {
            var count:int = int(points.length / 3);
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
                return;
            triangles.push(a, b, c, ta, tb, tc);
        }

        // The words of a line, blanks and tabs between them.
        private static function words(line:String):Array
        {
            var parts:Array = line.split("\t").join(" ").split(" ");
            var result:Array = [];
            for (var i:int = 0; i < parts.length; i++)
                if (String(parts[i]) != "")
                    result.push(String(parts[i]));
            return result;
        }

        private static function lines(text:String):Array
        {
            return text.split("\r\n").join("\n").split("\r").join("\n").split("\n");
        }

        private function parseObj(text:String):void
        {
            var all:Array = lines(text);
            for (var i:int = 0; i < all.length; i++) {
                var w:Array = words(String(all[i]));
                if (w.length == 0)
                    continue;
                var key:String = String(w[0]);
                if (key == "v" && w.length >= 4) {
                    points.push(parseFloat(w[1]), parseFloat(w[2]), parseFloat(w[3]));
                } else if (key == "vt" && w.length >= 3) {
                    uvs.push(parseFloat(w[1]), parseFloat(w[2]));
                } else if (key == "f" && w.length >= 4) {
                    // A polygon becomes a fan of triangles; indexes count
                    // from 1, negative ones back from the last.
                    var p:Array = [];
                    var t:Array = [];
                    for (var k:int = 1; k < w.length; k++) {
                        var refs:Array = String(w[k]).split("/");
                        p.push(objIndex(String(refs[0]), int(points.length / 3)));
                        t.push(refs.length > 1 && String(refs[1]) != "" ? objIndex(String(refs[1]), int(uvs.length / 2)) : -1);
                    }
                    for (k = 1; k + 1 < p.length; k++)
                        addTriangle(int(p[0]), int(p[k]), int(p[k + 1]), int(t[0]), int(t[k]), int(t[k + 1]));
                }
            }
        }

        private static function objIndex(text:String, count:int):int
        {
            var n:int = parseInt(text);
            return n < 0 ? count + n : n - 1;
        }

        private function parseAse(text:String):void
        {
            var all:Array = lines(text);
            var base:int = 0;
            var uvBase:int = 0;
            var faces:Array = [];
            var tfaces:Array = [];
            for (var i:int = 0; i < all.length; i++) {
                var w:Array = words(String(all[i]));
                if (w.length == 0)
                    continue;
                var key:String = String(w[0]);
                if (key == "*GEOMOBJECT") {
                    flushAse(faces, tfaces, base, uvBase);
                    faces = [];
                    tfaces = [];
                    base = int(points.length / 3);
                    uvBase = int(uvs.length / 2);
                } else if (key == "*MESH_VERTEX" && w.length >= 5) {
                    points.push(parseFloat(w[2]), parseFloat(w[3]), parseFloat(w[4]));
                } else if (key == "*MESH_FACE" && w.length >= 8) {
                    // *MESH_FACE 0: A: 1 B: 2 C: 3 ...
                    faces.push(parseInt(w[3]), parseInt(w[5]), parseInt(w[7]));
                } else if (key == "*MESH_TVERT" && w.length >= 4) {
                    uvs.push(parseFloat(w[2]), parseFloat(w[3]));
                } else if (key == "*MESH_TFACE" && w.length >= 5) {
                    tfaces.push(parseInt(w[2]), parseInt(w[3]), parseInt(w[4]));
                }
            }
            flushAse(faces, tfaces, base, uvBase);
        }

        private function flushAse(faces:Array, tfaces:Array, base:int, uvBase:int):void
        {
            for (var i:int = 0; i + 2 < faces.length; i += 3) {
                var textured:Boolean = i + 2 < tfaces.length;
                addTriangle(base + int(faces[i]), base + int(faces[i + 1]), base + int(faces[i + 2]),
                            textured ? uvBase + int(tfaces[i]) : -1, textured ? uvBase + int(tfaces[i + 1]) : -1,
                            textured ? uvBase + int(tfaces[i + 2]) : -1);
            }
        }

        // The chunks of a 3DS file: the objects' point lists (4110), their
        // faces (4120) and texture coordinates (4140); other chunks are
        // passed over, the containers entered.
        private function parse3ds(bytes:ByteArray):void
        {
            bytes.endian = "littleEndian";
            if (bytes.length < 6 || bytes.readUnsignedShort() != 0x4D4D)
                throw new Error("not a 3DS file");
            bytes.position = 0;
            var base:int = 0;
            var uvBase:int = 0;
            while (bytes.bytesAvailable >= 6) {
                var start:int = bytes.position;
                var id:int = bytes.readUnsignedShort();
                var length:int = bytes.readUnsignedInt();
                if (length < 6 || start + length > bytes.length)
                    break;
                var i:int;
                var count:int;
                if (id == 0x4D4D || id == 0x3D3D || id == 0x4100) {
                    continue;
                } else if (id == 0x4000) {
                    while (bytes.readUnsignedByte() != 0) {
                    }
                    base = int(points.length / 3);
                    uvBase = int(uvs.length / 2);
                    continue;
                } else if (id == 0x4110) {
                    count = bytes.readUnsignedShort();
                    for (i = 0; i < count * 3; i++)
                        points.push(bytes.readFloat());
                } else if (id == 0x4120) {
                    count = bytes.readUnsignedShort();
                    for (i = 0; i < count; i++) {
                        var a:int = bytes.readUnsignedShort();
                        var b:int = bytes.readUnsignedShort();
                        var c:int = bytes.readUnsignedShort();
                        bytes.readUnsignedShort();
                        var hasUv:Boolean = uvs.length > uvBase * 2;
                        addTriangle(base + a, base + b, base + c, hasUv ? uvBase + a : -1, hasUv ? uvBase + b : -1,
                                    hasUv ? uvBase + c : -1);
                    }
                } else if (id == 0x4140) {
                    count = bytes.readUnsignedShort();
                    for (i = 0; i < count * 2; i++)
                        uvs.push(bytes.readFloat());
                }
                bytes.position = start + length;
            }
        }

        // An MD2 file: its texture coordinates (in pixels of the skin), its
        // triangles and its frames of packed points.
        private function parseMd2(bytes:ByteArray):void
        {
            bytes.endian = "littleEndian";
            if (bytes.length < 68 || bytes.readUTFBytes(4) != "IDP2")
                throw new Error("not an MD2 file");
            var header:Array = [];
            for (var h:int = 0; h < 16; h++)
                header.push(bytes.readInt());
            var skinWidth:int = Math.max(1, int(header[1]));
            var skinHeight:int = Math.max(1, int(header[2]));
            var frameSize:int = int(header[3]);
            var pointCount:int = int(header[5]);
            var uvCount:int = int(header[6]);
            var triangleCount:int = int(header[7]);
            var frameCount:int = int(header[9]);
            var i:int;
            bytes.position = int(header[11]);
            for (i = 0; i < uvCount; i++) {
                var s:int = bytes.readShort();
                var t:int = bytes.readShort();
                uvs.push(s / skinWidth, 1 - t / skinHeight);
            }
            var faces:Array = [];
            bytes.position = int(header[12]);
            for (i = 0; i < triangleCount * 6; i++)
                faces.push(bytes.readUnsignedShort());
            for (var f:int = 0; f < frameCount; f++) {
                bytes.position = int(header[13]) + f * frameSize;
                var sx:Number = bytes.readFloat(), sy:Number = bytes.readFloat(), sz:Number = bytes.readFloat();
                var tx:Number = bytes.readFloat(), ty:Number = bytes.readFloat(), tz:Number = bytes.readFloat();
                var name:String = bytes.readUTFBytes(16);
                var zero:int = name.indexOf(String.fromCharCode(0));
                if (zero >= 0)
                    name = name.substr(0, zero);
                var framePoints:Array = [];
                for (i = 0; i < pointCount; i++) {
                    var x:int = bytes.readUnsignedByte();
                    var y:int = bytes.readUnsignedByte();
                    var z:int = bytes.readUnsignedByte();
                    bytes.readUnsignedByte();
                    framePoints.push(x * sx + tx, y * sy + ty, z * sz + tz);
                }
                frames.push(framePoints);
                frameNames.push(name);
            }
            if (frames.length > 0)
                points = (frames[0] as Array).concat();
            for (i = 0; i + 5 < faces.length; i += 6)
                addTriangle(int(faces[i]), int(faces[i + 1]), int(faces[i + 2]), int(faces[i + 3]), int(faces[i + 4]),
                            int(faces[i + 5]));
        }

        // The frames of an MD2 sequence: those whose name is the sequence's
        // name followed by digits only; every frame when none is.
        public function sequenceFrames(sequence:String):Array
        {
            var chosen:Array = [];
            for (var i:int = 0; i < frameNames.length; i++) {
                var name:String = String(frameNames[i]);
                var end:int = name.length;
                while (end > 0 && name.charCodeAt(end - 1) >= 48 && name.charCodeAt(end - 1) <= 57)
                    end--;
                if (sequence == "" || name.substr(0, end) == sequence)
                    chosen.push(i);
            }
            if (chosen.length == 0)
                for (i = 0; i < frames.length; i++)
                    chosen.push(i);
            return chosen;
        }
    }
}
