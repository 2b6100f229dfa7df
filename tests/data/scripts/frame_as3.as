// A frame script in ActionScript 3 (SWF version 10): typed variables,
// imports, Vector, E4X, the type operators, constructors of the player's
// classes and function literals.
import flash.display.Sprite;
import flash.events.*;
import flash.geom.Matrix3D;

var count:int = 0;
var total:Number = 0.5;
var title:String = "Scene";
var flags:uint = 0xFF00FF;
var anything:* = null;
var untyped = 3;
const LIMIT:int = 100;
var box:Sprite = new Sprite();
var clip:Sprite = new MovieClip();
var matrix:Matrix3D = new Matrix3D();
var points:Vector.<int> = new Vector.<int>();
var grid:Vector.<Vector.<Number>> = new Vector.<Vector.<Number>>();
var shape:flash.display.Shape = new Shape();
var doc:XML = <books><book id="1"><title>One</title></book></books>;
var list:XMLList = doc.book;
var timer = new Timer(1000, 3);
var infinite:Number = Infinity;
var missing = undefined;
var pattern:RegExp = /ab+c/gi;

function area(width:Number, height:Number = 2.5):Number {
    return width * height;
}

function join(separator:String = ",", ...parts):String {
    return parts.join(separator);
}

function nothing():void {
}

function clamp(value:int, low:int = -10, high:int = 1000000000):int {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

function later(delay:uint = 0.0, name = LIMIT, on:Boolean = true, none:Object = null) {
    var callback:Function = function (event:TimerEvent):void {
        trace(event.target);
    };
    return callback;
}

// Type operators.
var isSprite:Boolean = box is Sprite;
var asSprite:Sprite = clip as Sprite;
var hasKey:Boolean = "x" in box;
var test:Boolean = box is Sprite == true;
var sum:Number = count + total * 2 - (LIMIT >> 1);

// E4X.
var titles:XMLList = doc..title;
var ids:XMLList = doc.book.@id;
var first:XMLList = doc.book.(@id == "1");
var everything:XMLList = doc.*;
var attributes:XMLList = doc.book.@[title];
var children:XMLList = doc.book.title.text();

// Vector access and calls.
points.push(1, 2, 3);
points[0] = points[1] + points[2];
grid.push(new Vector.<Number>());
box.addEventListener(MouseEvent.CLICK, later());
box.graphics.beginFill(0xFF0000, 1);
box.graphics.drawRect(0, 0, 100, 50);
box.x = box.y = 10;
addChild(box);

// Statements.
for each (var n:int in points) {
    count += n;
}
for (var key:String in box) {
    trace(key);
}
for (var i:int = 0; i < 10; i++) {
    if (i % 2 == 0) {
        continue;
    }
    total += i;
}
while (count > 0) {
    count--;
}
do {
    count++;
} while (count < 5);
switch (title) {
    case "Scene":
        trace("scene");
        break;
    default:
        trace("other");
}
try {
    throw new ArgumentError("bad");
} catch (error:ArgumentError) {
    trace(error.message);
} catch (other:Error) {
    trace(other);
} finally {
    count = 0;
}
with (box) {
    x = 5;
}
