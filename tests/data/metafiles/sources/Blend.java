// Writes freehep-blend.emf: a gradient and a picture, which FreeHEP writes
// as blended copies (EMR_ALPHABLEND), beside a circle and a rectangle.
// Run with a display of 1024 x 768 pixels, whose size FreeHEP takes for
// the file's frame: xvfb-run -s "-screen 0 1024x768x24" java Blend freehep-blend.emf
import java.awt.*;
import java.awt.geom.*;
import java.awt.image.*;
import java.io.*;
import org.freehep.graphicsio.emf.EMFGraphics2D;
public class Blend {
  public static void main(String[] a) throws Exception {
    EMFGraphics2D g = new EMFGraphics2D(new File(a[0]), new Dimension(200, 150));
    g.startExport();
    g.setPaint(new GradientPaint(10, 10, new Color(220, 30, 30), 70, 10, new Color(30, 30, 220)));
    g.fillRect(10, 10, 60, 36);
    BufferedImage im = new BufferedImage(12, 9, BufferedImage.TYPE_INT_RGB);
    for (int y = 0; y < 9; y++) for (int x = 0; x < 12; x++) im.setRGB(x, y, ((40 + x * 16) << 16) | ((60 + y * 20) << 8) | 90);
    g.drawImage(im, 105, 10, 84, 63, null);
    g.setColor(new Color(40, 140, 60)); g.fill(new Ellipse2D.Double(20, 80, 60, 60));
    g.setColor(Color.black); g.setStroke(new BasicStroke(2)); g.drawRect(105, 85, 84, 50);
    g.endExport();
  }
}
