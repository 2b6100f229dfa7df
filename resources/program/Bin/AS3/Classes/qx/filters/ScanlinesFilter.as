// ScanlinesFilter: every other line of pixels darkened by the strength (1
// makes it black); vertical 1 darkens every other column instead.
package qx.filters
{
    public class ScanlinesFilter extends KernelFilter
    {
        public function ScanlinesFilter(strength:Number = 0.5, vertical:int = 0)
        {
            super();
            begin("ScanlinesFilter");
            // f3.r: 1 on every other line, else 0 (floor(fract(c / 2) * 2)).
            op(MOV, 3, "r", COORD, vertical != 0 ? "r" : "g");
            load(4, "r", 0.5);
            op(MUL, 3, "r", 4, "r");
            op(FRACT, 3, "r", 3, "r");
            load(4, "r", 2);
            op(MUL, 3, "r", 4, "r");
            op(FLOOR, 3, "r", 3, "r");
            // result = pixel * (1 - strength * line)
            load(4, "g", strength);
            op(MUL, 3, "r", 4, "g");
            load(3, "g", 1);
            op(SUB, 3, "g", 3, "r");
            op(MUL, RESULT, "rgb", 3, "ggg");
            end();
        }
    }
}
