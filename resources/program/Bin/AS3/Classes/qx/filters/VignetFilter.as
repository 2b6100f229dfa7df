// VignetFilter: darkens the object toward its edges and corners, more with
// more strength (2: the corners black). It needs the object's size: set
// objectWidth and objectHeight, or call sizeTo(object); without a size it
// leaves the object as it is.
package qx.filters
{
    public class VignetFilter extends SizedKernelFilter
    {
        public function VignetFilter(strength:Number = 1.0)
        {
            super();
            this.strength = strength;
            build();
        }

        private var strength:Number;

        override protected function build():void
        {
            begin("VignetFilter");
            if (objectWidth > 0 && objectHeight > 0) {
                // f4.b: the squared distance from the centre, 1 at the middle of an edge.
                load(3, "r", objectWidth / 2);
                load(3, "g", objectHeight / 2);
                op(MOV, 4, "rg", COORD, "rg");
                op(SUB, 4, "rg", 3, "rg");
                op(DIV, 4, "rg", 3, "rg");
                op(MUL, 4, "rg", 4, "rg");
                op(MOV, 4, "b", 4, "r");
                op(ADD, 4, "b", 4, "g");
                // result = pixel * (1 - min(distance * strength / 2, 1))
                load(5, "r", strength / 2);
                op(MUL, 4, "b", 5, "r");
                clamp01(4, "b");
                load(4, "a", 1);
                op(SUB, 4, "a", 4, "b");
                op(MUL, RESULT, "rgb", 4, "aaa");
            }
            end();
        }
    }
}
