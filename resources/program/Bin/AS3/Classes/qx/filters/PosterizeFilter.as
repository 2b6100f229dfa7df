// PosterizeFilter: each colour channel keeps only as many evenly spaced
// values as its level count says (a count below 2 gives two: off and full).
package qx.filters
{
    public class PosterizeFilter extends KernelFilter
    {
        public function PosterizeFilter(redLevels:int = 8, greenLevels:int = 8, blueLevels:int = 4)
        {
            super();
            begin("PosterizeFilter");
            // result = floor(pixel * steps + 0.5) / steps
            load(3, "r", steps(redLevels));
            load(3, "g", steps(greenLevels));
            load(3, "b", steps(blueLevels));
            op(MUL, RESULT, "rgb", 3, "rgb");
            fill(4, "rgb", 0.5);
            op(ADD, RESULT, "rgb", 4, "rgb");
            op(FLOOR, RESULT, "rgb", RESULT, "rgb");
            op(DIV, RESULT, "rgb", 3, "rgb");
            end();
        }

        private static function steps(levels:int):Number
        {
            return levels < 2 ? 1 : levels - 1;
        }
    }
}
