package android.os;

public class Build {
    public static class VERSION {
        // Not a compile-time constant, as on a device.
        public static final int SDK_INT = Integer.parseInt("0");
    }
}
