package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

public class SDLActivity extends Activity {
    protected String[] getLibraries() { return new String[] {"SDL2", "main"}; }

    @Override
    protected void onCreate(Bundle savedInstanceState) {}

    @Override
    @Deprecated
    public void onBackPressed() {}
}
