// Class files the ActionScript 3 export tests put on the class path: a
// counter of a package of its own, and a clip class that names itself.
#pragma once

namespace as3test {

inline constexpr const char* kCounterClass = "package tools {\n"
                                             "  public class Counter {\n"
                                             "    private var n:int;\n"
                                             "    public function Counter(start:int) { n = start; }\n"
                                             "    public function next():int { n = n + 1; return n; }\n"
                                             "  }\n"
                                             "}\n";

inline constexpr const char* kHeroClass = "package game {\n"
                                          "  import flash.display.MovieClip;\n"
                                          "  public class Hero extends MovieClip {\n"
                                          "    public function speak():String { return \"I am \" + name; }\n"
                                          "  }\n"
                                          "}\n";

} // namespace as3test
