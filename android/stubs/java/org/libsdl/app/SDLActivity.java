package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

public class SDLActivity extends Activity {
    protected String[] getLibraries() { return new String[] {"SDL2", "main"}; }
    protected String[] getArguments() { return new String[0]; }

    public static native void onNativeKeyDown(int keycode);
    public static native void onNativeKeyUp(int keycode);

    @Override
    protected void onCreate(Bundle savedInstanceState) {}
    @Override
    protected void onResume() {}
    @Override
    protected void onDestroy() {}
    @Override
    public void onWindowFocusChanged(boolean hasFocus) {}

    @Override
    @Deprecated
    public void onBackPressed() {}
}
