// ReflectionFilter: below the start line (in pixels from the object's top)
// the object shows the rows above that line mirrored, over the given number
// of lines, fading from the maximum alpha to nothing; the filter's area
// grows down by that many lines.
package qx.filters
{
    public class ReflectionFilter extends KernelFilter
    {
        public function ReflectionFilter(startLine:int = 128, lines:int = 64, maximumAlpha:Number = 0.4)
        {
            super();
            begin("ReflectionFilter");
            if (lines > 0) {
                bottomExtension = lines;
                // f4.r: how far below the start line; f4.g: 1 at or below it, else 0.
                load(3, "r", startLine);
                op(MOV, 4, "r", COORD, "g");
                op(SUB, 4, "r", 3, "r");
                op(MOV, 4, "g", 4, "r");
                load(3, "g", 1);
                op(ADD, 4, "g", 3, "g");
                op(FLOOR, 4, "g", 4, "g");
                clamp01(4, "g");
                // f4.a: the mirror's weight, the fade times the maximum alpha there.
                op(MOV, 4, "b", 4, "r");
                load(3, "b", lines);
                op(DIV, 4, "b", 3, "b");
                load(4, "a", 1);
                op(SUB, 4, "a", 4, "b");
                clamp01(4, "a");
                load(3, "a", maximumAlpha);
                op(MUL, 4, "a", 3, "a");
                op(MUL, 4, "a", 4, "g");
                // The mirrored pixel (x, 2 * start - y), weighted.
                op(MOV, 5, "r", COORD, "r");
                load(5, "g", 2 * startLine);
                op(SUB, 5, "g", COORD, "g");
                sample(6, 5);
                op(MUL, 6, "rgba", 4, "aaaa");
                // result = pixel * (1 - below) + mirrored
                load(4, "b", 1);
                op(SUB, 4, "b", 4, "g");
                op(MUL, RESULT, "rgba", 4, "bbbb");
                op(ADD, RESULT, "rgba", 6, "rgba");
            }
            end();
        }
    }
}
