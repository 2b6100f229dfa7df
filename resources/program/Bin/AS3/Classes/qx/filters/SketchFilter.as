// SketchFilter: a pencil drawing: dark strokes where the luminance changes
// between a pixel and its neighbours (further apart with more sharpness,
// darker with more darkness) on paper shaded by the picture's own light by
// the toning (0 to 20); the strength mixes the drawing over the picture (1
// and above: the drawing alone).
package qx.filters
{
    public class SketchFilter extends KernelFilter
    {
        public function SketchFilter(strength:Number = 0.5, darkness:Number = 3.0, toning:int = 5, sharpness:int = 2)
        {
            super();
            begin("SketchFilter");
            var d:Number = 1 + sharpness * 0.5;
            luminance(3, "r", PIXEL);
            load(5, "r", d);
            load(5, "g", d);
            op(ADD, 5, "rg", COORD, "rg");
            sample(6, 5);
            luminance(3, "g", 6);
            load(5, "r", -d);
            load(5, "g", d);
            op(ADD, 5, "rg", COORD, "rg");
            sample(7, 5);
            luminance(3, "b", 7);
            // f4.r: the edge, the two differences times the darkness.
            op(MOV, 4, "r", 3, "r");
            op(SUB, 4, "r", 3, "g");
            op(ABS, 4, "r", 4, "r");
            op(MOV, 4, "g", 3, "r");
            op(SUB, 4, "g", 3, "b");
            op(ABS, 4, "g", 4, "g");
            op(ADD, 4, "r", 4, "g");
            load(5, "b", darkness);
            op(MUL, 4, "r", 5, "b");
            clamp01(4, "r");
            // f4.b: the stroke on the paper (1 - edge) times the paper's shade.
            load(4, "b", 1);
            op(SUB, 4, "b", 4, "r");
            var tone:Number = Math.max(0, Math.min(20, toning)) / 20;
            load(8, "r", tone);
            op(MUL, 8, "r", 3, "r");
            load(8, "g", 1 - tone);
            op(ADD, 8, "r", 8, "g");
            op(MUL, 4, "b", 8, "r");
            // result = pixel + (drawing - pixel) * min(strength, 1)
            op(MOV, 9, "rgb", 4, "bbb");
            op(SUB, 9, "rgb", PIXEL, "rgb");
            load(5, "a", Math.min(strength, 1));
            op(MUL, 9, "rgb", 5, "aaa");
            op(ADD, RESULT, "rgb", 9, "rgb");
            end();
        }
    }
}
