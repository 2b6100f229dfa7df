package app;

interface Area {
  function area():Float;
}

class Shape implements Area {
  public var name:String;
  public var width(get, set):Float;
  var w:Float;

  public function new(w:Float, name:String) {
    this.w = w;
    this.name = name;
  }

  function get_width() return w;
  function set_width(v:Float) return w = v;

  public function area():Float return w * w;

  @:getter(size) function get_size():Float return w;

  public function grow(by:Int, twice:Bool, steps:Int = 1, ?label:String):Float {
    w += (twice ? by * 2 : by) * steps;
    return w;
  }

  public static function row(n:Int):Array<Shape> {
    return [for (i in 0...n) new Shape(i, "s" + i)];
  }
}

class Square extends Shape {
  override public function area():Float return super.area() * 2;
}
