// KeyFilter: a chroma key: pixels near the key colour become transparent. A
// pixel is kept when its colour is further from the key than the chroma
// tolerance (0 to 1 of the largest distance) or its luminance further from
// the key's than the luma tolerance (1: luminance never keeps a pixel); the
// tolerance range softens the edge between kept and keyed. Pre-blur decides
// on the average of the pixel and its four neighbours; invert mask keeps the
// keyed pixels instead.
package qx.filters
{
    public class KeyFilter extends KernelFilter
    {
        public function KeyFilter(keyColor:int = 0x00FF00, chromaTolerance:Number = 0.4, lumaTolerance:Number = 1.0, toleranceRange:Number = 0.0, preBlur:Boolean = true, invertMask:Boolean = false)
        {
            super();
            begin("KeyFilter");
            // f3: the colour the decision is made on.
            op(MOV, 3, "rgb", PIXEL, "rgb");
            if (preBlur) {
                var offsets:Array = [1, 0, -1, 0, 0, 1, 0, -1];
                for (var i:int = 0; i < offsets.length; i += 2) {
                    load(7, "r", offsets[i]);
                    load(7, "g", offsets[i + 1]);
                    op(ADD, 7, "rg", COORD, "rg");
                    sample(8, 7);
                    op(ADD, 3, "rgb", 8, "rgb");
                }
                fill(7, "rgb", 0.2);
                op(MUL, 3, "rgb", 7, "rgb");
            }
            // f5.r: the distance from the key colour, 0 to 1.
            loadColor(4, keyColor);
            op(SUB, 4, "rgb", 3, "rgb");
            op(MUL, 4, "rgb", 4, "rgb");
            op(MOV, 5, "r", 4, "r");
            op(ADD, 5, "r", 4, "g");
            op(ADD, 5, "r", 4, "b");
            op(SQRT, 5, "r", 5, "r");
            load(6, "r", 1 / Math.sqrt(3));
            op(MUL, 5, "r", 6, "r");
            // f5.g: the distance from the key's luminance.
            var red:Number = ((keyColor >> 16) & 0xFF) / 255;
            var green:Number = ((keyColor >> 8) & 0xFF) / 255;
            var blue:Number = (keyColor & 0xFF) / 255;
            luminance(5, "g", 3);
            load(6, "g", 0.299 * red + 0.587 * green + 0.114 * blue);
            op(SUB, 5, "g", 6, "g");
            op(ABS, 5, "g", 5, "g");
            // Kept by either: clamp((distance - tolerance) / range), the larger.
            load(6, "a", Math.max(0, toleranceRange) + 0.001);
            load(6, "b", chromaTolerance);
            op(SUB, 5, "r", 6, "b");
            op(DIV, 5, "r", 6, "a");
            clamp01(5, "r");
            load(6, "b", lumaTolerance);
            op(SUB, 5, "g", 6, "b");
            op(DIV, 5, "g", 6, "a");
            clamp01(5, "g");
            op(MAX, 5, "r", 5, "g");
            if (invertMask) {
                load(5, "b", 1);
                op(SUB, 5, "b", 5, "r");
                op(MOV, 5, "r", 5, "b");
            }
            op(MUL, RESULT, "rgba", 5, "rrrr");
            end();
        }
    }
}
