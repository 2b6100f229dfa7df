package qx.motion {
import flash.display.MovieClip;

// The clip an ActionScript 3 motion script drives. The movie places one
// generated subclass of it where the scripted object stands; the clip has
// one frame, which shows the clip "main__" n holding one clip per letter
// (or one clip for a shape). The subclass's frame script brings the motion
// script's own variables and functions, runScript among them, and ends by
// calling runScript(), which takes the clips inside and moves them from
// then on. A motion script declares runScript itself: this class does not,
// so that the script's function is no override.
public class MotionScript extends MovieClip {
    public function MotionScript() {
        super();
    }
}
}
