// FilterKeeper: keeps an object's own pixel filters at the end of its filter
// list. The timeline gives an object its native filters anew each time it
// places the object again (an object that moves, or whose filter values
// change over its life), and that list replaces the whole one; once the
// frame's placements are done, the keeper puts the object's own filters back
// behind the native ones, before the frame's scripts run and before it shows.
package qx.filters
{
    import flash.display.DisplayObject;
    import flash.events.Event;
    import flash.utils.Dictionary;

    public class FilterKeeper
    {
        // The objects kept, each once (a frame that runs again finds its
        // objects kept already).
        private static var keepers:Dictionary = new Dictionary(true);

        private var target:DisplayObject;
        private var own:Array;
        private var shownCount:int;

        // Whether the object's own filters are kept already.
        public static function has(target:DisplayObject):Boolean
        {
            return target != null && keepers[target] != null;
        }

        // list: the object's filter list as just set, whose last count
        // filters are its own.
        public static function keep(target:DisplayObject, list:Array, count:int):void
        {
            if (target == null || list == null || count < 1 || has(target))
                return;
            keepers[target] = new FilterKeeper(target, list.slice(Math.max(0, list.length - count)));
        }

        // Gives the object its own filters after the ones it has, and keeps them.
        public static function add(target:DisplayObject, own:Array):void
        {
            if (target == null || own == null || own.length < 1 || has(target))
                return;
            var list:Array = target.filters.concat(own);
            target.filters = list;
            keep(target, list, own.length);
        }

        public function FilterKeeper(target:DisplayObject, own:Array)
        {
            this.target = target;
            this.own = own;
            shownCount = target.filters.length;
            target.addEventListener(Event.FRAME_CONSTRUCTED, restore);
        }

        // A placement replaced the list: the own filters go behind it again.
        private function restore(event:Event):void
        {
            var list:Array = target.filters;
            if (list.length == shownCount)
                return;
            target.filters = list.concat(own);
            shownCount = target.filters.length;
        }
    }
}
