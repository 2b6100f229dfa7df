package app;

// The same program with a Vector, for movies of version 10 and later.
class Main10 {
  static function main() {
    var v = new flash.Vector<Int>();
    for (i in 0...4) v.push(i * i);
    trace(Main.run() + v[3]);
  }
}
