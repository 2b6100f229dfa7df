// KernelFilter: the base of the program's pixel filters. A filter writes the
// bytecode of its own small pixel kernel once its values are known (they go
// in as constants, so the kernel needs no parameters) and hands the shader
// to the player's shader filter, which runs it over the filtered object.
//
// Registers of every kernel: f0.rg the centre of the pixel being made,
// f1 the object's pixel there, f2 the pixel written (a copy of f1 to start
// with), f3 to f14 the filter's own, f15 the scratch of luminance().
package qx.filters
{
    import flash.display.Shader;
    import flash.filters.ShaderFilter;
    import flash.utils.ByteArray;
    import flash.utils.Endian;

    public class KernelFilter extends ShaderFilter
    {
        // The instructions used: each is dst = dst (op) src, channel by channel.
        protected static const ADD:int = 0x01;
        protected static const SUB:int = 0x02;
        protected static const MUL:int = 0x03;
        protected static const DIV:int = 0x05;
        protected static const MIN:int = 0x09;
        protected static const MAX:int = 0x0A;
        protected static const SQRT:int = 0x16;
        protected static const ABS:int = 0x18;
        protected static const FLOOR:int = 0x1A;
        protected static const FRACT:int = 0x1C;
        protected static const MOV:int = 0x1D;

        protected static const COORD:int = 0;
        protected static const PIXEL:int = 1;
        protected static const RESULT:int = 2;
        private static const SCRATCH:int = 15;

        private var code:ByteArray;

        public function KernelFilter()
        {
            super(null);
        }

        // Starts the kernel: its header, the pixel's position, the object's
        // image, the result, and the object's pixel read into f1 and f2.
        protected function begin(name:String):void
        {
            code = new ByteArray();
            code.endian = Endian.LITTLE_ENDIAN;
            code.writeByte(0xA5);
            code.writeInt(1);
            code.writeByte(0xA4);
            code.writeShort(name.length);
            code.writeUTFBytes(name);
            textMeta("namespace", "qx.filters");
            textMeta("vendor", "Quillaxon");
            code.writeByte(0xA0);
            code.writeByte(0x08);
            zeroEnded("version");
            code.writeShort(1);
            // in float2 _OutCoord (f0.rg)
            code.writeByte(0xA1);
            code.writeByte(1);
            code.writeByte(2);
            code.writeShort(COORD);
            code.writeByte(0xC);
            zeroEnded("_OutCoord");
            // input image4 src (texture 0)
            code.writeByte(0xA3);
            code.writeByte(0);
            code.writeByte(4);
            zeroEnded("src");
            // output pixel4 dst (f2)
            code.writeByte(0xA1);
            code.writeByte(2);
            code.writeByte(4);
            code.writeShort(RESULT);
            code.writeByte(0xF);
            zeroEnded("dst");
            sample(PIXEL, COORD);
            op(MOV, RESULT, "rgba", PIXEL, "rgba");
        }

        // Ends the kernel and gives it to the filter. No colour channel is
        // left above the alpha, so that a transparent pixel stays clear.
        protected function end():void
        {
            op(MIN, RESULT, "rgb", RESULT, "aaa");
            shader = new Shader(code);
        }

        // dst.dstChannels = dst.dstChannels (kind) src.srcChannels; the two
        // name as many channels ("rgb", "rrr"), the destination's in order.
        protected function op(kind:int, dst:int, dstChannels:String, src:int, srcChannels:String):void
        {
            code.writeByte(kind);
            code.writeShort(dst);
            code.writeByte((channelMask(dstChannels) << 4) | (srcChannels.length - 1));
            code.writeShort(src);
            code.writeByte(swizzle(srcChannels));
            code.writeByte(0);
        }

        // dst.channel = value.
        protected function load(dst:int, channel:String, value:Number):void
        {
            code.writeByte(0x32);
            code.writeShort(dst);
            code.writeByte(channelMask(channel) << 4);
            code.endian = Endian.BIG_ENDIAN;
            code.writeFloat(value);
            code.endian = Endian.LITTLE_ENDIAN;
        }

        // dst.rgb = the colour 0xRRGGBB, each channel 0 to 1.
        protected function loadColor(dst:int, rgb:int):void
        {
            load(dst, "r", ((rgb >> 16) & 0xFF) / 255);
            load(dst, "g", ((rgb >> 8) & 0xFF) / 255);
            load(dst, "b", (rgb & 0xFF) / 255);
        }

        // dst.channel = value in every channel named.
        protected function fill(dst:int, channels:String, value:Number):void
        {
            for (var i:int = 0; i < channels.length; i++)
                load(dst, channels.charAt(i), value);
        }

        // dst (rgba) = the object's pixel at at.rg, blended between pixels.
        protected function sample(dst:int, at:int):void
        {
            code.writeByte(0x31);
            code.writeShort(dst);
            code.writeByte((0xF << 4) | 1);
            code.writeShort(at);
            code.writeByte(swizzle("rg"));
            code.writeByte(0);
        }

        // dst.channel = the luminance of the colour in from.rgb.
        protected function luminance(dst:int, channel:String, from:int):void
        {
            load(SCRATCH, "r", 0.299);
            load(SCRATCH, "g", 0.587);
            load(SCRATCH, "b", 0.114);
            op(MUL, SCRATCH, "rgb", from, "rgb");
            op(MOV, dst, channel, SCRATCH, "r");
            op(ADD, dst, channel, SCRATCH, "g");
            op(ADD, dst, channel, SCRATCH, "b");
        }

        // dst.channels kept within 0 and 1; uses the alpha channel of SCRATCH.
        protected function clamp01(dst:int, channels:String):void
        {
            load(SCRATCH, "a", 0);
            op(MAX, dst, channels, SCRATCH, repeat("a", channels.length));
            load(SCRATCH, "a", 1);
            op(MIN, dst, channels, SCRATCH, repeat("a", channels.length));
        }

        protected static function repeat(channel:String, count:int):String
        {
            var text:String = "";
            for (var i:int = 0; i < count; i++)
                text += channel;
            return text;
        }

        private function textMeta(key:String, value:String):void
        {
            code.writeByte(0xA0);
            code.writeByte(0x0C);
            zeroEnded(key);
            zeroEnded(value);
        }

        private function zeroEnded(text:String):void
        {
            code.writeUTFBytes(text);
            code.writeByte(0);
        }

        // r 8, g 4, b 2, a 1.
        private static function channelMask(channels:String):int
        {
            var mask:int = 0;
            for (var i:int = 0; i < channels.length; i++)
                mask |= 8 >> "rgba".indexOf(channels.charAt(i));
            return mask;
        }

        // Two bits a channel (r 0 to a 3), the first channel highest.
        private static function swizzle(channels:String):int
        {
            var bits:int = 0;
            for (var i:int = 0; i < 4; i++) {
                bits <<= 2;
                if (i < channels.length)
                    bits |= "rgba".indexOf(channels.charAt(i));
            }
            return bits;
        }
    }
}
