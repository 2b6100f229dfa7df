// SizedKernelFilter: the base of the filters that need the size of the
// object they filter. The movie sets objectWidth and objectHeight after
// making the filter, or calls sizeTo with the object; each change writes the
// kernel again through build(). The filter list takes the kernel the filter
// has when the list is set, so the size comes before that.
package qx.filters
{
    import flash.display.DisplayObject;

    public class SizedKernelFilter extends KernelFilter
    {
        private var knownWidth:Number = 0;
        private var knownHeight:Number = 0;

        public function SizedKernelFilter()
        {
            super();
        }

        public function get objectWidth():Number
        {
            return knownWidth;
        }

        public function set objectWidth(value:Number):void
        {
            knownWidth = value;
            build();
        }

        public function get objectHeight():Number
        {
            return knownHeight;
        }

        public function set objectHeight(value:Number):void
        {
            knownHeight = value;
            build();
        }

        // Takes the size the object shows at.
        public function sizeTo(object:DisplayObject):void
        {
            knownWidth = object.width;
            knownHeight = object.height;
            build();
        }

        // Writes the kernel for the current size.
        protected function build():void
        {
        }
    }
}
