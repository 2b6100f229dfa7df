// ModelViewer: shows a 3D model (Model3D) as a sprite centred on its own
// origin. The model is turned by its X and Y rotations, scaled, seen from
// the camera's position looking at the model's centre, and painted far
// triangles first: with the texture when one is given (each triangle maps
// its part of the bitmap), else flat, lit from the camera. An MD2 model
// plays the frames of its sequence ten a second, as many times as asked
// (0: for ever).
package qx.model3d
{
    import flash.display.BitmapData;
    import flash.display.Graphics;
    import flash.display.Sprite;
    import flash.events.Event;
    import flash.events.IOErrorEvent;
    import flash.geom.Matrix;
    import flash.net.URLLoader;
    import flash.net.URLRequest;
    import flash.utils.ByteArray;

    public class ModelViewer extends Sprite
    {
        public var model:Model3D;
        public var kind:String;
        public var texture:BitmapData;
        public var rotationXDegrees:Number = 0;
        public var rotationYDegrees:Number = 0;
        public var cameraX:Number = 350;
        public var cameraY:Number = 350;
        public var cameraZ:Number = 350;
        public var scaling:Number = 1;
        public var sequence:String = "";
        public var loops:int = 0;
        public var colour:uint = 0xB4B4C8;
        // Half the width and height the model is fitted into.
        public var halfWidth:Number;
        public var halfHeight:Number;
        public var error:String = "";

        private var loader:URLLoader;
        private var centre:Array;
        private var radius:Number = 1;
        private var sequenceFrames:Array;
        private var started:Number = 0;

        public function ModelViewer(modelKind:String, modelTexture:BitmapData = null, halfW:Number = 150,
                                    halfH:Number = 150)
        {
            super();
            kind = modelKind.toLowerCase();
            texture = modelTexture;
            halfWidth = halfW;
            halfHeight = halfH;
        }

        public function setRotation(xDegrees:Number, yDegrees:Number):void
        {
            rotationXDegrees = xDegrees;
            rotationYDegrees = yDegrees;
        }

        public function setCamera(x:Number, y:Number, z:Number):void
        {
            cameraX = x;
            cameraY = y;
            cameraZ = z;
        }

        public function setSequence(name:String, times:int):void
        {
            sequence = name;
            loops = times;
        }

        public function load(request:URLRequest):void
        {
            loader = new URLLoader();
            loader.dataFormat = "binary";
            loader.addEventListener(Event.COMPLETE, onLoaded);
            loader.addEventListener(IOErrorEvent.IO_ERROR, onLoadFailed);
            loader.load(request);
        }

        private function onLoaded(event:Event):void
        {
            loadBytes(ByteArray(loader.data));
        }

        private function onLoadFailed(event:IOErrorEvent):void
        {
            error = "The model file could not be loaded: " + event.text;
        }

        public function loadBytes(bytes:ByteArray):Boolean
        {
            model = new Model3D();
            if (!model.parse(kind, bytes)) {
                error = model.error;
                return false;
            }
            measure();
            sequenceFrames = model.frames.length > 1 ? model.sequenceFrames(sequence) : null;
            started = new Date().getTime();
            render();
            if (sequenceFrames != null && sequenceFrames.length > 1)
                this.addEventListener(Event.ENTER_FRAME, onEnterFrame);
            return true;
        }

        // The centre and radius of the model's points, so that every model
        // fits its box whatever the units of its file.
        private function measure():void
        {
            var p:Array = model.points;
            var low:Array = [Number.MAX_VALUE, Number.MAX_VALUE, Number.MAX_VALUE];
            var high:Array = [-Number.MAX_VALUE, -Number.MAX_VALUE, -Number.MAX_VALUE];
            for (var i:int = 0; i + 2 < p.length; i += 3)
                for (var k:int = 0; k < 3; k++) {
                    low[k] = Math.min(Number(low[k]), Number(p[i + k]));
                    high[k] = Math.max(Number(high[k]), Number(p[i + k]));
                }
            centre = [(Number(low[0]) + Number(high[0])) / 2, (Number(low[1]) + Number(high[1])) / 2,
                      (Number(low[2]) + Number(high[2])) / 2];
            radius = 0;
            for (i = 0; i + 2 < p.length; i += 3) {
                var dx:Number = Number(p[i]) - Number(centre[0]);
                var dy:Number = Number(p[i + 1]) - Number(centre[1]);
                var dz:Number = Number(p[i + 2]) - Number(centre[2]);
                radius = Math.max(radius, Math.sqrt(dx * dx + dy * dy + dz * dz));
            }
            if (radius <= 0)
                radius = 1;
        }

        private function onEnterFrame(event:Event):void
        {
            var step:int = int((new Date().getTime() - started) / 100);
            var count:int = sequenceFrames.length;
            if (loops > 0 && step >= count * loops) {
                step = count - 1;
                this.removeEventListener(Event.ENTER_FRAME, onEnterFrame);
            }
            model.points = model.frames[int(sequenceFrames[step % count])];
            render();
        }

        // Paints the model as the camera sees it.
        public function render():void
        {
            var g:Graphics = this.graphics;
            g.clear();
            if (model == null)
                return;
            var p:Array = model.points;
            var ax:Number = rotationXDegrees * Math.PI / 180;
            var ay:Number = rotationYDegrees * Math.PI / 180;
            var cx:Number = Math.cos(ax), sx:Number = Math.sin(ax);
            var cy:Number = Math.cos(ay), sy:Number = Math.sin(ay);
            var unit:Number = 100 * scaling / radius;

            // The camera looks from its position at the origin.
            var distance:Number = Math.sqrt(cameraX * cameraX + cameraY * cameraY + cameraZ * cameraZ);
            if (distance < 1)
                distance = 1;
            var fx:Number = -cameraX / distance, fy:Number = -cameraY / distance, fz:Number = -cameraZ / distance;
            var rx:Number = -fz, ry:Number = 0, rz:Number = fx;   // forward x up (0, 1, 0)
            var rl:Number = Math.sqrt(rx * rx + rz * rz);
            if (rl < 0.000001) {
                rx = 1;
                rz = 0;
                rl = 1;
            }
            rx /= rl;
            rz /= rl;
            var ux:Number = ry * fz - rz * fy, uy:Number = rz * fx - rx * fz, uz:Number = rx * fy - ry * fx;
            var focal:Number = Math.min(halfWidth, halfHeight) * 606 / 120;

            // Every point in the camera's space and on the screen.
            var sxs:Array = [], sys:Array = [], depth:Array = [], camX:Array = [], camY:Array = [];
            for (var i:int = 0; i + 2 < p.length; i += 3) {
                var x:Number = (Number(p[i]) - Number(centre[0])) * unit;
                var y:Number = (Number(p[i + 1]) - Number(centre[1])) * unit;
                var z:Number = (Number(p[i + 2]) - Number(centre[2])) * unit;
                // Turned about X, then about Y.
                var y1:Number = y * cx - z * sx;
                var z1:Number = y * sx + z * cx;
                var x2:Number = x * cy + z1 * sy;
                var z2:Number = -x * sy + z1 * cy;
                var dx:Number = x2 - cameraX, dy:Number = y1 - cameraY, dz:Number = z2 - cameraZ;
                var vx:Number = dx * rx + dy * ry + dz * rz;
                var vy:Number = dx * ux + dy * uy + dz * uz;
                var vz:Number = dx * fx + dy * fy + dz * fz;
                camX.push(vx);
                camY.push(vy);
                depth.push(vz);
                var d:Number = vz > 1 ? vz : 1;
                sxs.push(vx * focal / d);
                sys.push(-vy * focal / d);
            }

            // Far triangles first.
            var t:Array = model.triangles;
            var order:Array = [];
            for (i = 0; i + 5 < t.length; i += 6) {
                var a:int = int(t[i]), b:int = int(t[i + 1]), c:int = int(t[i + 2]);
                if (Number(depth[a]) <= 1 || Number(depth[b]) <= 1 || Number(depth[c]) <= 1)
                    continue;
                order.push({index: i, z: Number(depth[a]) + Number(depth[b]) + Number(depth[c])});
            }
            order.sortOn("z", Array.NUMERIC | Array.DESCENDING);
            for (var n:int = 0; n < order.length; n++) {
                i = int(order[n].index);
                a = int(t[i]);
                b = int(t[i + 1]);
                c = int(t[i + 2]);
                var x0:Number = Number(sxs[a]), y0:Number = Number(sys[a]);
                var xb:Number = Number(sxs[b]), yb:Number = Number(sys[b]);
                var xc:Number = Number(sxs[c]), yc:Number = Number(sys[c]);
                if (texture == null || !beginTexture(g, int(t[i + 3]), int(t[i + 4]), int(t[i + 5]), x0, y0, xb, yb, xc, yc))
                    g.beginFill(shade(a, b, c, camX, camY, depth));
                g.moveTo(x0, y0);
                g.lineTo(xb, yb);
                g.lineTo(xc, yc);
                g.lineTo(x0, y0);
                g.endFill();
            }
        }

        // The flat colour of a triangle: brighter the more it faces the camera.
        private function shade(a:int, b:int, c:int, camX:Array, camY:Array, depth:Array):uint
        {
            var ex:Number = Number(camX[b]) - Number(camX[a]), ey:Number = Number(camY[b]) - Number(camY[a]);
            var ez:Number = Number(depth[b]) - Number(depth[a]);
            var gx:Number = Number(camX[c]) - Number(camX[a]), gy:Number = Number(camY[c]) - Number(camY[a]);
            var gz:Number = Number(depth[c]) - Number(depth[a]);
            var nx:Number = ey * gz - ez * gy, ny:Number = ez * gx - ex * gz, nz:Number = ex * gy - ey * gx;
            var length:Number = Math.sqrt(nx * nx + ny * ny + nz * nz);
            var light:Number = length > 0 ? Math.abs(nz) / length : 1;
            var f:Number = 0.35 + 0.65 * light;
            var r:int = int(((colour >> 16) & 255) * f);
            var gr:int = int(((colour >> 8) & 255) * f);
            var bl:int = int((colour & 255) * f);
            return (r << 16) | (gr << 8) | bl;
        }

        // Starts a bitmap fill that lays the triangle's part of the texture
        // onto it; false when the triangle has no texture coordinates.
        private function beginTexture(g:Graphics, ta:int, tb:int, tc:int, x0:Number, y0:Number, x1:Number,
                                      y1:Number, x2:Number, y2:Number):Boolean
        {
            var uv:Array = model.uvs;
            var count:int = int(uv.length / 2);
            if (ta < 0 || tb < 0 || tc < 0 || ta >= count || tb >= count || tc >= count)
                return false;
            var w:Number = texture.width, h:Number = texture.height;
            var u0:Number = Number(uv[ta * 2]) * w, v0:Number = (1 - Number(uv[ta * 2 + 1])) * h;
            var u1:Number = Number(uv[tb * 2]) * w, v1:Number = (1 - Number(uv[tb * 2 + 1])) * h;
            var u2:Number = Number(uv[tc * 2]) * w, v2:Number = (1 - Number(uv[tc * 2 + 1])) * h;
            var det:Number = (u1 - u0) * (v2 - v0) - (u2 - u0) * (v1 - v0);
            if (Math.abs(det) < 0.000001)
                return false;
            var m:Matrix = new Matrix(u1 - u0, v1 - v0, u2 - u0, v2 - v0, u0, v0);
            m.invert();
            m.concat(new Matrix(x1 - x0, y1 - y0, x2 - x0, y2 - y0, x0, y0));
            g.beginBitmapFill(texture, m, true, true);
            return true;
        }
    }
}
