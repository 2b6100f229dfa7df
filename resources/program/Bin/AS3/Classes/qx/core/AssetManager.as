package qx.core {
import flash.display.BitmapData;
import flash.system.ApplicationDomain;

// Finds the classes of the images a component draws itself with. The
// images of a skin are classes of the package "qx.skins.<skin>."; a
// component's set-up names its skin by setting namePrefix, and the image
// classes are then looked up by their short names in applicationDomain.
public class AssetManager {
    // The package of the skin's classes, with its final dot.
    public static var namePrefix:String = "";
    // Where the skin's classes are defined: the movie's own domain unless
    // the movie is loaded into another.
    public static var applicationDomain:ApplicationDomain = ApplicationDomain.currentDomain;

    // The class namePrefix + name, or null when the domain has none.
    public static function getClass(name:String):Class {
        return getClassOf(namePrefix, name);
    }

    // The class prefix + name, or null when the domain has none.
    public static function getClassOf(prefix:String, name:String):Class {
        var qualified:String = prefix + name;
        if (!applicationDomain.hasDefinition(qualified)) {
            return null;
        }
        return applicationDomain.getDefinition(qualified) as Class;
    }

    // A new image of the class namePrefix + name, or null.
    public static function getBitmapData(name:String):BitmapData {
        return getBitmapDataOf(namePrefix, name);
    }

    // A new image of the class prefix + name, or null.
    public static function getBitmapDataOf(prefix:String, name:String):BitmapData {
        var imageClass:Class = getClassOf(prefix, name);
        if (imageClass == null) {
            return null;
        }
        return new imageClass(0, 0) as BitmapData;
    }
}
}
