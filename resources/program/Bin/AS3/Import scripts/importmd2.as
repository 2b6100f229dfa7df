// The script of a clip showing an MD2 model with its texture: the model viewer
// reads the file and paints the model inside the clip's box.
import qx.model3d.ModelViewer;
import flash.display.BitmapData;
import flash.net.URLRequest;

var modelTexture:BitmapData = new __replacematerial(0, 0);
var modelViewer:ModelViewer = new ModelViewer('md2', modelTexture, __viewx, __viewy);
modelViewer.x = __viewx;
modelViewer.y = __viewy;
modelViewer.setRotation(__replacerotationx, __replacerotationy);
modelViewer.setCamera(__replacenumberx, __replacenumbery, __replacenumberz);
modelViewer.scaling = __replacescaling;
modelViewer.setSequence('__replacesequence', __replaceloops);
addChild(modelViewer);
modelViewer.load(new URLRequest('__replacefile'));
stop();
