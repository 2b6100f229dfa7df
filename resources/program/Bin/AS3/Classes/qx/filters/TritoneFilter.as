// TritoneFilter: maps each pixel's luminance onto three colours: the shadows
// at 0, the midtones at the midpoint, the highlights at 1, blended in
// between; the blend (0 to 2) mixes the original colours back in (2: the
// original alone).
package qx.filters
{
    public class TritoneFilter extends KernelFilter
    {
        public function TritoneFilter(highlights:int = 0xFFFFFF, midtones:int = 0x808080, shadows:int = 0x000000, midpoint:Number = 0.5, blend:Number = 0.0)
        {
            super();
            begin("TritoneFilter");
            var middle:Number = Math.max(0.001, Math.min(0.999, midpoint));
            luminance(3, "r", PIXEL);
            // f3.g: how far from shadows to midtones; f3.b: from midtones to highlights.
            load(4, "r", middle);
            op(MOV, 3, "g", 3, "r");
            op(DIV, 3, "g", 4, "r");
            clamp01(3, "g");
            op(MOV, 3, "b", 3, "r");
            op(SUB, 3, "b", 4, "r");
            load(4, "g", 1 - middle);
            op(DIV, 3, "b", 4, "g");
            clamp01(3, "b");
            loadColor(5, shadows);
            loadColor(6, midtones);
            loadColor(7, highlights);
            // f8 = shadows + (midtones - shadows) * f3.g + (highlights - midtones) * f3.b
            op(MOV, 8, "rgb", 6, "rgb");
            op(SUB, 8, "rgb", 5, "rgb");
            op(MUL, 8, "rgb", 3, "ggg");
            op(ADD, 8, "rgb", 5, "rgb");
            op(MOV, 9, "rgb", 7, "rgb");
            op(SUB, 9, "rgb", 6, "rgb");
            op(MUL, 9, "rgb", 3, "bbb");
            op(ADD, 8, "rgb", 9, "rgb");
            // result = f8 + (pixel - f8) * blend / 2
            op(MOV, 9, "rgb", PIXEL, "rgb");
            op(SUB, 9, "rgb", 8, "rgb");
            load(4, "b", Math.max(0, Math.min(2, blend)) / 2);
            op(MUL, 9, "rgb", 4, "bbb");
            op(ADD, 8, "rgb", 9, "rgb");
            op(MOV, RESULT, "rgb", 8, "rgb");
            end();
        }
    }
}
