package android.app;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.content.res.Resources;
import android.os.Bundle;
import android.view.Window;
import android.window.OnBackInvokedDispatcher;

import java.io.File;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) {}
    protected void onResume() {}
    protected void onDestroy() {}
    public void onWindowFocusChanged(boolean hasFocus) {}

    @Deprecated
    public void onBackPressed() {}

    public Window getWindow() { return null; }
    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() { return null; }
    public final void runOnUiThread(Runnable action) {}
    public void finish() {}

    @Override public Object getSystemService(String name) { return null; }
    @Override public File getFilesDir() { return null; }
    @Override public AssetManager getAssets() { return null; }
    @Override public Resources getResources() { return new Resources(); }
    @Override public PackageManager getPackageManager() { return null; }
    @Override public String getPackageName() { return null; }
}
