package qx.components {
import flash.display.Loader;
import flash.display.MovieClip;
import flash.events.IOErrorEvent;
import flash.net.URLRequest;

// A place on the stage that shows a SWF file loaded at run time. The
// generated subclass names the file in __setup, which runs when the object
// is made.
public class GUI_MovieObject extends MovieClip {
    private var loader:Loader = null;

    public function GUI_MovieObject() {
        super();
        __setup();
    }

    // Loads the file; the generated subclass overrides it.
    protected function __setup():void {
    }

    // Loads the movie at url (relative to the page that shows this one)
    // and shows it in place of the one loaded before.
    public function load(url:String):void {
        unload();
        loader = new Loader();
        loader.contentLoaderInfo.addEventListener(IOErrorEvent.IO_ERROR, loadFailed);
        addChild(loader);
        loader.load(new URLRequest(url));
    }

    public function unload():void {
        if (loader == null) {
            return;
        }
        removeChild(loader);
        loader.unload();
        loader = null;
    }

    // A file that cannot be loaded leaves the place empty.
    private function loadFailed(e:IOErrorEvent):void {
        unload();
    }
}
}
