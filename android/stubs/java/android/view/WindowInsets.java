package android.view;

import android.graphics.Insets;

public final class WindowInsets {
    @Deprecated public int getSystemWindowInsetLeft() { return 0; }
    @Deprecated public int getSystemWindowInsetTop() { return 0; }
    @Deprecated public int getSystemWindowInsetRight() { return 0; }
    @Deprecated public int getSystemWindowInsetBottom() { return 0; }
    public DisplayCutout getDisplayCutout() { return null; }
    public Insets getInsets(int typeMask) { return new Insets(); }

    public static final class Type {
        public static int systemBars() { return 7; }
        public static int displayCutout() { return 128; }
    }
}
