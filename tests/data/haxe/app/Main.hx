package app;

import app.Shape;

enum Colour { Red; Green; Rgb(r:Int, g:Int, b:Int); }

// Methods, closures, try/catch, switches and loops for the ABC verifier.
class Main {
  static function colourName(c:Colour):String {
    return switch (c) {
      case Red: "red";
      case Green: "green";
      case Rgb(r, g, b): "rgb" + (r + g + b);
    }
  }

  static function counter():Void->Int {
    var n = 0;
    return function() return ++n;
  }

  static function loops(x:Int):Int {
    var s = 0;
    var i = 0;
    while (i < x) {
      i++;
      if (i == 3) continue;
      if (i > 50) break;
      s += i;
    }
    do s-- while (s > 100);
    for (k in [1, 2, 3]) s += k;
    switch (x) {
      case 0: s = 1;
      case 1 | 2: s = 2;
      case 5: s = 7;
      default: s += 3;
    }
    return s;
  }

  static function risky(x:Int):Int {
    try {
      if (x > 2) throw "big";
      return x;
    } catch (e:String) {
      return -1;
    } catch (e:Dynamic) {
      return -2;
    }
  }

  static function nested(x:Int):Int {
    var total = 0;
    for (i in 0...x) {
      try {
        try {
          if (i % 2 == 0) throw i;
          total += i;
        } catch (e:Int) {
          total += e * 2;
        }
      } catch (e:Dynamic) {
        total = 0;
      }
    }
    return total;
  }

  public static function run():String {
    var c = counter();
    c();
    var shapes:Array<Area> = [new Shape(2, "a"), new Square(3, "b")];
    var sum = 0.0;
    for (s in shapes) sum += s.area();
    var add = function(a:Int, ?b:Int) return a + (b == null ? 0 : b);
    return colourName(Rgb(1, 2, 3)) + loops(10) + risky(5) + nested(6) + c() + sum + add(1);
  }

  static function main() {
    trace(run());
  }
}
