// SharpenFilter: adds to each pixel the strength times its difference from
// its four neighbours (an unsharp mask of one pixel).
package qx.filters
{
    public class SharpenFilter extends KernelFilter
    {
        public function SharpenFilter(strength:Number = 0.25)
        {
            super();
            begin("SharpenFilter");
            // f3: the sum of the four neighbours.
            fill(3, "rgb", 0);
            var offsets:Array = [1, 0, -1, 0, 0, 1, 0, -1];
            for (var i:int = 0; i < offsets.length; i += 2) {
                load(5, "r", offsets[i]);
                load(5, "g", offsets[i + 1]);
                op(ADD, 5, "rg", COORD, "rg");
                sample(6, 5);
                op(ADD, 3, "rgb", 6, "rgb");
            }
            // result = pixel + (4 * pixel - neighbours) * strength
            fill(4, "rgb", 4);
            op(MUL, 4, "rgb", PIXEL, "rgb");
            op(SUB, 4, "rgb", 3, "rgb");
            load(5, "b", strength);
            op(MUL, 4, "rgb", 5, "bbb");
            op(ADD, RESULT, "rgb", 4, "rgb");
            clamp01(RESULT, "rgb");
            end();
        }
    }
}
