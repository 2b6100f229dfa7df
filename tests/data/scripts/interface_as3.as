// An interface file and a namespace of a package, in ActionScript 3.
package com.example.api {
    import flash.events.IEventDispatcher;

    public interface IShape extends IEventDispatcher {
        function get area():Number;
        function set area(value:Number):void;
        function draw(scale:Number, ...rest):void;
        function describe():String;
    }
}
