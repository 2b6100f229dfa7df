package qx.components {
import flash.display.Sprite;
import flash.events.NetStatusEvent;
import flash.media.Video;
import flash.net.NetConnection;
import flash.net.NetStream;

// A video player on the stage. The generated subclass sizes it and names
// the video file in __setup, which runs when the object is made. A sprite:
// its play and stop are the video's, not a timeline's.
public class GUI_VideoObject extends Sprite {
    private var video:Video = null;
    private var connection:NetConnection = null;
    private var stream:NetStream = null;
    private var videoWidth:int = 320;
    private var videoHeight:int = 240;

    public function GUI_VideoObject() {
        super();
        __setup();
    }

    // Sizes the player and starts the video; the generated subclass
    // overrides it.
    protected function __setup():void {
    }

    // The size of the picture in pixels.
    public function setSize(w:int, h:int):void {
        videoWidth = w;
        videoHeight = h;
        if (video != null) {
            video.width = w;
            video.height = h;
        }
    }

    // Plays the video file at url from its start.
    public function play(url:String):void {
        if (stream == null) {
            connection = new NetConnection();
            connection.connect(null);
            stream = new NetStream(connection);
            var client:Object = new Object();
            client.onMetaData = metaDataReceived;
            stream.client = client;
            stream.addEventListener(NetStatusEvent.NET_STATUS, statusChanged);
            video = new Video(videoWidth, videoHeight);
            video.attachNetStream(stream);
            addChild(video);
        }
        stream.play(url);
    }

    public function stop():void {
        if (stream != null) {
            stream.close();
        }
    }

    // The stream reports the video's details; the player keeps its size.
    private function metaDataReceived(info:Object):void {
    }

    // A file that is not found stops the stream.
    private function statusChanged(e:NetStatusEvent):void {
        if (e.info.code == "NetStream.Play.StreamNotFound") {
            stream.close();
        }
    }
}
}
