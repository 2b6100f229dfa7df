import java.awt.*;
import java.awt.geom.*;
import java.io.*;
import org.freehep.graphicsio.emf.EMFGraphics2D;
public class Chart {
  public static void main(String[] a) throws Exception {
    Dimension size = new Dimension(400, 300);
    EMFGraphics2D g = new EMFGraphics2D(new File(a[0]), size);
    g.startExport();
    g.setColor(new Color(250, 245, 230)); g.fillRect(0, 0, 400, 300);
    int[] v = {120, 200, 80, 160};
    Color[] c = {new Color(200, 60, 40), new Color(40, 120, 200), new Color(60, 160, 80), new Color(230, 180, 30)};
    for (int i = 0; i < v.length; i++) {
      g.setColor(c[i]); g.fillRect(40 + i * 80, 260 - v[i], 50, v[i]);
      g.setColor(Color.black); g.setStroke(new BasicStroke(2)); g.drawRect(40 + i * 80, 260 - v[i], 50, v[i]);
    }
    Area ring = new Area(new Ellipse2D.Double(300, 20, 80, 80));
    ring.subtract(new Area(new Ellipse2D.Double(320, 40, 40, 40)));
    g.setColor(new Color(120, 40, 160)); g.fill(ring);
    g.setColor(Color.black); g.setStroke(new BasicStroke(3)); g.drawLine(20, 260, 380, 260);
    g.setFont(new Font("SansSerif", Font.PLAIN, 20)); g.drawString("Sales", 40, 40);
    g.endExport();
  }
}
