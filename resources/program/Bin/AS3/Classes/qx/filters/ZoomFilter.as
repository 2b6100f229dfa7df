// ZoomFilter: fills the object with clones of itself shrunk to the fraction
// of its size (0.5: two by two). It needs the object's size: set objectWidth
// and objectHeight, or call sizeTo(object); without a size it leaves the
// object as it is.
package qx.filters
{
    public class ZoomFilter extends SizedKernelFilter
    {
        public function ZoomFilter(fraction:Number = 0.33)
        {
            super();
            this.fraction = fraction;
            build();
        }

        private var fraction:Number;

        override protected function build():void
        {
            begin("ZoomFilter");
            if (objectWidth > 0 && objectHeight > 0 && fraction > 0) {
                // The pixel at fract(p / (size * fraction)) * size.
                load(3, "r", objectWidth * fraction);
                load(3, "g", objectHeight * fraction);
                load(3, "b", objectWidth);
                load(3, "a", objectHeight);
                op(MOV, 4, "rg", COORD, "rg");
                op(DIV, 4, "rg", 3, "rg");
                op(FRACT, 4, "rg", 4, "rg");
                op(MUL, 4, "rg", 3, "ba");
                sample(RESULT, 4);
            }
            end();
        }
    }
}
