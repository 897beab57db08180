package com.vorlap.host;

import com.vorlap.engine.EngineRenderer;

import java.awt.Canvas;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.GraphicsEnvironment;
import java.awt.Toolkit;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.awt.image.DirectColorModel;
import java.nio.ByteOrder;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.function.IntConsumer;
import javax.swing.JFrame;
import javax.swing.SwingUtilities;

/**
 * The screen in a desktop window. The GL view stays offscreen: after each frame the render thread
 * reads the screen back straight into the window's image and draws it onto the window itself,
 * turned right way up in the draw (GL keeps the bottom row first). No pixel is copied or converted
 * on our side, and no frame waits for the window's thread or goes through a back buffer; the
 * window's thread only draws the latest image again when the window is uncovered. Mouse and keys
 * become the platform's touches and keys; they are queued on the window's thread and delivered on
 * the render thread before the next frame, as a device delivers its input to the GL thread.
 */
final class HostWindow {
    /** Android key codes for the keys the window passes on: Enter, the four arrows, Back on Escape. */
    private static int androidKeyFor(int awtKey) {
        switch (awtKey) {
            case KeyEvent.VK_ENTER: return 66;
            case KeyEvent.VK_LEFT: return 21;
            case KeyEvent.VK_UP: return 19;
            case KeyEvent.VK_RIGHT: return 22;
            case KeyEvent.VK_DOWN: return 20;
            case KeyEvent.VK_ESCAPE: return 4;
            default: return 0;
        }
    }

    private final int width;
    private final int height;
    /** The screen as GL reads it, bottom row first; guarded by itself. */
    private final BufferedImage image;
    /** The image's own pixels, which the read-back fills. */
    private final int[] pixels;
    private final Canvas screen;
    private final JFrame window;
    /** Input waiting for the render thread; each takes the number of the frame it comes before. */
    private final ConcurrentLinkedQueue<IntConsumer> input = new ConcurrentLinkedQueue<>();

    /** Why a window cannot be opened here, or null when it can. */
    static String whyNoWindow() {
        if (!GraphicsEnvironment.isHeadless()) return null;
        String display = System.getenv("DISPLAY");
        if (display == null || display.isEmpty())
            return "--window needs a display, and DISPLAY is not set (on a machine without one, run it under Xvfb)";
        return "--window needs a window toolkit, and this Java runs headless (install the full JDK, default-jdk)";
    }

    /** Connects to the display, which fails at once when it cannot be reached. */
    static void reachDisplay() {
        GraphicsEnvironment.getLocalGraphicsEnvironment().getDefaultScreenDevice();
    }

    /** Opens the window at the surface size; {@code onClose} runs on the window's thread when it is closed. */
    static HostWindow open(int width, int height, Runnable onClose) throws Exception {
        HostWindow[] made = new HostWindow[1];
        SwingUtilities.invokeAndWait(() -> made[0] = new HostWindow(width, height, onClose));
        return made[0];
    }

    private HostWindow(int width, int height, Runnable onClose) {
        this.width = width;
        this.height = height;
        image = screenImage(width, height);
        pixels = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
        screen = new Canvas() {
            @Override
            public void paint(Graphics g) {
                synchronized (image) {
                    drawScreen(g);
                }
            }

            @Override
            public void update(Graphics g) {
                paint(g); // the image covers the whole canvas: no clearing first
            }
        };
        screen.setPreferredSize(new Dimension(width, height));
        MouseAdapter mouse = new MouseAdapter() {
            private boolean down;

            @Override
            public void mousePressed(MouseEvent e) {
                if (e.getButton() != MouseEvent.BUTTON1 || down) return;
                down = true;
                float x = toSurfaceX(screen, e), y = toSurfaceY(screen, e);
                input.add(n -> {
                    System.out.println("host: frame " + n + ": touch began at " + x + "," + y);
                    EngineRenderer.nativeTouchesBegin(0, x, y);
                });
            }

            @Override
            public void mouseDragged(MouseEvent e) {
                if (!down) return;
                float x = toSurfaceX(screen, e), y = toSurfaceY(screen, e);
                input.add(n -> EngineRenderer.nativeTouchesMove(new int[] {0}, new float[] {x}, new float[] {y}));
            }

            @Override
            public void mouseReleased(MouseEvent e) {
                if (e.getButton() != MouseEvent.BUTTON1 || !down) return;
                down = false;
                float x = toSurfaceX(screen, e), y = toSurfaceY(screen, e);
                input.add(n -> {
                    System.out.println("host: frame " + n + ": touch ended at " + x + "," + y);
                    EngineRenderer.nativeTouchesEnd(0, x, y);
                });
            }
        };
        screen.addMouseListener(mouse);
        screen.addMouseMotionListener(mouse);

        window = new JFrame("vorlap-host");
        window.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
        window.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                onClose.run();
            }
        });
        screen.setFocusable(true);
        screen.addKeyListener(new KeyAdapter() {
            @Override
            public void keyPressed(KeyEvent e) {
                int code = androidKeyFor(e.getKeyCode());
                if (code == 0) return;
                input.add(n -> {
                    boolean taken = EngineRenderer.nativeKeyDown(code);
                    System.out.println("host: frame " + n + ": key " + code + (taken ? " taken" : " not taken"));
                });
            }
        });
        window.setFocusTraversalKeysEnabled(false);
        window.setResizable(false);
        window.getContentPane().add(screen);
        window.pack();
        window.setVisible(true);
        screen.requestFocusInWindow();
    }

    /** The mouse position in surface pixels, whatever size the window's screen has. */
    private float toSurfaceX(Canvas screen, MouseEvent e) {
        return e.getX() * (float) width / Math.max(1, screen.getWidth());
    }

    private float toSurfaceY(Canvas screen, MouseEvent e) {
        return e.getY() * (float) height / Math.max(1, screen.getHeight());
    }

    /** On the render thread, before frame {@code frameNumber}: the input that came since the last frame. */
    void deliverInput(int frameNumber) {
        for (IntConsumer event; (event = input.poll()) != null; ) event.accept(frameNumber);
    }

    /**
     * An image whose int pixels hold GL's RGBA bytes as they lie in memory: red in the lowest byte
     * on a little-endian machine, which makes it the JDK's own TYPE_INT_BGR, in the highest on a
     * big-endian one.
     */
    private static BufferedImage screenImage(int width, int height) {
        boolean little = ByteOrder.nativeOrder() == ByteOrder.LITTLE_ENDIAN;
        DirectColorModel rgba = little ? new DirectColorModel(32, 0x000000FF, 0x0000FF00, 0x00FF0000)
                                       : new DirectColorModel(32, 0xFF000000, 0x00FF0000, 0x0000FF00);
        return new BufferedImage(rgba, rgba.createCompatibleWritableRaster(width, height), false, null);
    }

    /** On the render thread, after a frame: shows what the screen shows now. */
    void showScreen() {
        synchronized (image) {
            if (!EngineRenderer.nativeReadScreen(pixels)) return;
        }
        Graphics g = screen.getGraphics();
        if (g == null) return; // the window is gone
        try {
            drawScreen(g);
        } finally {
            g.dispose();
        }
        // The drawing is sent to the display now, not whenever the connection's buffer fills.
        Toolkit.getDefaultToolkit().sync();
    }

    /** Draws the image turned right way up: its first row is the screen's bottom. */
    private void drawScreen(Graphics g) {
        g.drawImage(image, 0, screen.getHeight(), screen.getWidth(), 0, 0, 0, width, height, null);
    }

    void close() {
        SwingUtilities.invokeLater(window::dispose);
    }
}
