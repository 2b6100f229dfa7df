// The script of a clip showing a 3DS model in flat colours: the model viewer
// reads the file and paints the model inside the clip's box.
import qx.model3d.ModelViewer;
import flash.net.URLRequest;

var modelViewer:ModelViewer = new ModelViewer('3ds', null, __viewx, __viewy);
modelViewer.x = __viewx;
modelViewer.y = __viewy;
modelViewer.setRotation(__replacerotationx, __replacerotationy);
modelViewer.setCamera(__replacenumberx, __replacenumbery, __replacenumberz);
addChild(modelViewer);
modelViewer.load(new URLRequest('__replacefile'));
stop();
