// DesaturationFilter: moves each colour toward its grey (the luminance) by
// the strength: 1 gives grey, 0.5 half the colour, above 1 the colours turn
// toward their opposites.
package qx.filters
{
    public class DesaturationFilter extends KernelFilter
    {
        public function DesaturationFilter(strength:Number = 1.0)
        {
            super();
            begin("DesaturationFilter");
            luminance(3, "r", PIXEL);
            // result = pixel + (grey - pixel) * strength
            op(MOV, 4, "rgb", 3, "rrr");
            op(SUB, 4, "rgb", PIXEL, "rgb");
            load(5, "r", strength);
            op(MUL, 4, "rgb", 5, "rrr");
            op(ADD, RESULT, "rgb", 4, "rgb");
            clamp01(RESULT, "rgb");
            end();
        }
    }
}
