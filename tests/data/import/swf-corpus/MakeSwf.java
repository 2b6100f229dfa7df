import java.awt.*;
import java.awt.geom.*;
import java.io.*;
import java.util.Properties;
import org.freehep.graphicsio.swf.SWFGraphics2D;

public class MakeSwf {
    interface Scene { void draw(Graphics2D g); }
    static void write(String name, Scene scene) throws Exception {
        SWFGraphics2D g = new SWFGraphics2D(new File(name), new Dimension(400, 300));
        g.setProperties(new Properties());
        g.startExport();
        g.setBackground(Color.WHITE);
        g.clearRect(0, 0, 400, 300);
        scene.draw(g);
        g.endExport();
    }
    public static void main(String[] args) throws Exception {
        write("freehep-filled.swf", g -> {
            g.setColor(new Color(200, 30, 30));
            g.fillRect(40, 40, 150, 100);
            g.setColor(new Color(30, 90, 200));
            g.fill(new Ellipse2D.Double(210, 60, 140, 140));
            g.setColor(new Color(40, 160, 60));
            Polygon p = new Polygon(new int[] {60, 180, 120}, new int[] {260, 260, 170}, 3);
            g.fillPolygon(p);
        });
        write("freehep-strokes.swf", g -> {
            g.setColor(Color.BLACK);
            g.setStroke(new BasicStroke(6f));
            g.drawRect(30, 30, 160, 110);
            g.setColor(new Color(220, 120, 0));
            g.setStroke(new BasicStroke(4f));
            g.draw(new Line2D.Double(220, 40, 370, 260));
            g.setColor(new Color(120, 0, 160));
            g.draw(new Ellipse2D.Double(60, 170, 120, 100));
        });
        write("freehep-curves.swf", g -> {
            GeneralPath path = new GeneralPath();
            path.moveTo(50, 250);
            path.curveTo(100, 20, 300, 20, 350, 250);
            path.closePath();
            g.setColor(new Color(250, 200, 40));
            g.fill(path);
            g.setColor(new Color(0, 120, 120));
            g.fill(new RoundRectangle2D.Double(140, 150, 120, 80, 30, 30));
        });
        write("freehep-cyclic-gradient.swf", g -> {
            g.setPaint(new GradientPaint(50, 50, Color.WHITE, 90, 90, Color.BLACK, true));
            g.fillRect(30, 30, 340, 240);
        });
        write("freehep-clipped.swf", g -> {
            g.setClip(new Ellipse2D.Double(80, 40, 240, 220));
            g.setColor(new Color(200, 30, 30));
            g.fillRect(40, 40, 200, 120);
            g.setColor(new Color(30, 90, 200));
            g.fillRect(160, 120, 200, 140);
            g.setClip(null);
            g.setColor(new Color(40, 160, 60));
            g.fillRect(20, 220, 100, 60);
        });
    }
}
