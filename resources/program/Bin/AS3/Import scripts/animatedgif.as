// The script of an animated GIF clip: the GIF player reads the file and
// plays its frames inside the clip, from the clip's top left corner.
import org.bytearray.gif.player.GIFPlayer;
import flash.net.URLRequest;

var gifPlayer:GIFPlayer = new GIFPlayer();
addChild(gifPlayer);
gifPlayer.load(new URLRequest('__replacethis.gif'));
stop();
