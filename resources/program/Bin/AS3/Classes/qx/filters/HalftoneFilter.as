// HalftoneFilter: black and white by comparing each pixel's luminance with a
// threshold pattern; the dither matrix 1 gives horizontal lines, 2 diagonal
// lines, 3 one threshold of one half, 4 (and any other) a grid of dots.
package qx.filters
{
    public class HalftoneFilter extends KernelFilter
    {
        public function HalftoneFilter(ditherMatrix:int = 2)
        {
            super();
            begin("HalftoneFilter");
            luminance(3, "r", PIXEL);
            // The threshold in f3.g, between 0.125 and 0.875 in the patterns.
            if (ditherMatrix == 1) {
                op(MOV, 3, "g", COORD, "g");
                load(4, "r", 0.25);
                op(MUL, 3, "g", 4, "r");
                op(FRACT, 3, "g", 3, "g");
                load(4, "r", 0.75);
                op(MUL, 3, "g", 4, "r");
                load(4, "r", 0.125);
                op(ADD, 3, "g", 4, "r");
            } else if (ditherMatrix == 2) {
                op(MOV, 3, "g", COORD, "r");
                op(ADD, 3, "g", COORD, "g");
                load(4, "r", 1 / 6);
                op(MUL, 3, "g", 4, "r");
                op(FRACT, 3, "g", 3, "g");
                load(4, "r", 0.75);
                op(MUL, 3, "g", 4, "r");
                load(4, "r", 0.125);
                op(ADD, 3, "g", 4, "r");
            } else if (ditherMatrix == 3) {
                load(3, "g", 0.5);
            } else {
                load(4, "r", 0.25);
                load(4, "g", 0.25);
                op(MOV, 5, "rg", COORD, "rg");
                op(MUL, 5, "rg", 4, "rg");
                op(FRACT, 5, "rg", 5, "rg");
                op(MOV, 3, "g", 5, "r");
                op(ADD, 3, "g", 5, "g");
                load(4, "r", 0.375);
                op(MUL, 3, "g", 4, "r");
                load(4, "r", 0.125);
                op(ADD, 3, "g", 4, "r");
            }
            // White where the luminance reaches the threshold: floor(L - t + 1).
            op(SUB, 3, "r", 3, "g");
            load(4, "r", 1);
            op(ADD, 3, "r", 4, "r");
            op(FLOOR, 3, "r", 3, "r");
            clamp01(3, "r");
            op(MOV, RESULT, "rgb", 3, "rrr");
            end();
        }
    }
}
