// A class file in ActionScript 3: a package with imports, metadata, a
// namespace of its own, a class with a base class and interfaces, fields,
// a constructor, accessors, static and overriding methods, and a class
// private to the file after the package block.
package com.example.shapes {
    import flash.display.Sprite;
    import flash.events.Event;
    import flash.events.IEventDispatcher;
    import flash.utils.*;

    [SWF(width="550", height="300", frameRate="24")]
    [Event(name="change", type="flash.events.Event")]
    public class Star extends Sprite implements IEventDispatcher {
        [Embed(source="star.png")]
        private static var Picture:Class;
        [Embed(source="fonts/Sans.ttf", fontName="Sans", mimeType="application/x-font")]
        public static var SansFont:Class;

        public static const POINTS:int = 5;
        private var _radius:Number = 10;
        protected var helper:Helper;
        internal var names:Vector.<String> = new Vector.<String>();

        public function Star(radius:Number = 10) {
            super();
            _radius = radius;
            helper = new Helper(this);
            addEventListener(Event.ENTER_FRAME, onFrame);
        }

        public function get radius():Number {
            return _radius;
        }

        public function set radius(value:Number):void {
            if (value < 0)
                throw new ArgumentError("negative radius");
            _radius = value;
            dispatchEvent(new Event(Event.CHANGE));
        }

        override public function toString():String {
            return "[Star " + _radius + "]";
        }

        public static function create(count:int):Array {
            var stars:Array = [];
            for (var i:int = 0; i < count; i++)
                stars.push(new Star(i * 2));
            return stars;
        }

        private function onFrame(event:Event):void {
            rotation += 360 / POINTS;
            var self:Star = this;
            helper.forEach(function (n:int):void {
                self.names.push(String(n));
            });
        }

        final protected function points():Array {
            var result:Array = new Array();
            for each (var n:String in names)
                result.push(n);
            return result;
        }
    }
}

import flash.display.Sprite;

class Helper {
    private var owner:Sprite;

    public function Helper(owner:Sprite) {
        this.owner = owner;
    }

    public function forEach(visit:Function):void {
        for (var i:int = 0; i < 3; i++)
            visit(i);
    }
}
