import flash.media.SoundTransform;
import flash.text.TextFormat;
