package android.content;

import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.content.res.Resources;

import java.io.File;

public abstract class Context {
    public static final String VIBRATOR_SERVICE = "vibrator";
    public static final String AUDIO_SERVICE = "audio";

    public abstract Object getSystemService(String name);
    public abstract File getFilesDir();
    public abstract AssetManager getAssets();
    public abstract Resources getResources();
    public abstract PackageManager getPackageManager();
    public abstract String getPackageName();
    public final String getString(int resId) { return ""; }
    public final String getString(int resId, Object... formatArgs) { return ""; }
}
