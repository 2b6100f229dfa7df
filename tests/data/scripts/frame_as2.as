// A frame script in ActionScript 2: every statement form, the operators at
// each precedence level, literals, member access and the movie-clip names.
#include "shared/settings.as"

var count = 0;
var speed = 4, angle = 0.5, label = "start";
var empty;
var items = [1, 2, 3];
var sparse = [1, , 3];
var nested = [[1, 2], [3, [4, 5]], []];
var point = {x: 10, y: 20, "name": "origin", 3: "three"};
var noProps = {};
var big = 0x1F4A;
var octal = 0777;
var small = 0x10;
var ratio = 1.5e3;
var tiny = .25;
var quote = 'single \'quoted\' text';
var lines = "first" + newline + "second";
var nothing = null;
var unknown = undefined;
var notNumber = NaN;
var yes = true, no = false;

function add(a, b) {
    return a + b;
}

function fact(n) {
    if (n <= 1) {
        return 1;
    }
    return n * fact(n - 1);
}

function describe(value) {
    var text = typeof value;
    switch (text) {
        case "number":
            text = "a number";
            break;
        case "string":
        case "boolean":
            text = "a word";
            break;
        case -1:
            break;
        default:
            text = "something";
    }
    return text;
}

function countArguments() {
    return arguments.length;
}

function get area() {
    return width * height;
}

function set area(value) {
    width = value / height;
}

// Operators and their precedence.
total = a || b && c | d ^ e & f == g < h << i + j * k;
mixed = (a + b) * (c - d) / e % f;
shifted = a >> 2 | b >>> 3 & c << 1;
compared = a != b && a !== c || a === d;
ranges = a <= b && c >= d || e > f;
choice = a ? b : c ? d : e;
inside = key in table;
negated = -a + +b - ~c;
flags = !done && !(a || b);
count++;
count--;
++count;
--count;
total += 5;
total -= 1;
total *= 2;
total /= 3;
total %= 7;
bits &= 0xFF;
bits |= 1;
bits ^= 3;
bits <<= 2;
bits >>= 1;
bits >>>= 1;
a = b = c = 0;
delete point.name;
kind = typeof point;
result = void 0;
pair = (a, b);

// Member access and calls.
_root.score = _root.score + 1;
_level0._visible = true;
this._x = _xmouse;
_alpha = 50;
mc = _root["clip" + count];
mc.gotoAndPlay(2);
mc.onRelease = function () {
    this._parent.play();
};
handler = function (event, info) {
    trace(event + info);
};
trace(items[0] + items[items.length - 1]);
_root.target:score = 10;
s = "text".length;
t = (a + b).toString();
list = items.concat([4, 5]).join(",");
callback(1)(2);
value = point.x * point["y"];
obj.method().next = 3;

// Constructors.
today = new Date();
tint = new Color(mc);
music = new Sound();
cells = new Array(3);
words = new String("abc");
record = new Object();
format = new TextFormat();
loader = new LoadVars();
doc = new XML("<a/>");
socket = new XMLSocket();
menu = new ContextMenu();
entry = new ContextMenuItem("About", about);
clipLoader = new MovieClipLoader();
job = new PrintJob();
problem = new Error("bad");
custom = new Widget(1, 2);
qualified = new com.example.Widget();

// Statements.
if (count > 10) {
    count = 0;
} else if (count < 0) {
    count = 10;
} else {
    count++;
}
if (ready) go();
while (count < 100) {
    count += speed;
    if (count == 50) {
        continue;
    }
}
do {
    count--;
} while (count > 0);
for (var i = 0; i < items.length; i++) {
    total += items[i];
}
for (i = 0, j = 10; i < j; i++, j--) {
}
for (;;) {
    break;
}
for (var key in point) {
    trace(key);
}
for (key in point) {
    trace(point[key]);
}
with (mc) {
    _x = 10;
    _y = 20;
}
with () {
}
tellTarget ("/menu", "/panel") {
    gotoAndStop(1);
}
try {
    risky();
} catch (e) {
    trace(e);
} finally {
    cleanup();
}
try {
    risky();
} catch (e if e > 1) {
    trace("large");
}
while (running) {
    break outer;
}
;
{
    nestedBlock = 1;
}
throw new Error("stop");
