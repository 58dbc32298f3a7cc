package com.korvath.game;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * Copies the assets packed in the APK (the game's Assets/Game tree, the built
 * atlases and the fonts) into the app's files folder, where the engine reads them
 * as plain files. Done once per installed version: a stamp names the install it
 * came from. The copy is made beside the old one and swapped in whole, so an app
 * killed while unpacking unpacks again next time rather than running on half.
 */
final class AssetUnpacker {
    private static final String TAG = "Korvath";
    private static final String[] ROOTS = {"Game", "fonts"};

    private AssetUnpacker() {}

    /** Null once the assets are in place, else what went wrong. Not on the UI thread: it copies every file. */
    static String unpack(Context context) {
        File files = context.getFilesDir();
        File target = new File(files, "assets");
        File stamp = new File(files, "assets.stamp");
        String version = installedVersion(context);
        if (!version.isEmpty() && target.isDirectory() && version.equals(readText(stamp))) return null;
        File fresh = new File(files, "assets.new");
        try {
            deleteTree(fresh);
            for (String root : ROOTS) copyTree(context.getAssets(), root, new File(fresh, root));
            deleteTree(target);
            if (!fresh.renameTo(target)) throw new IOException("cannot move " + fresh + " to " + target);
            writeText(stamp, version);
            return null;
        } catch (IOException e) {
            Log.e(TAG, "Unpacking the assets failed", e);
            return e.getMessage() != null ? e.getMessage() : e.toString();
        }
    }

    private static String installedVersion(Context context) {
        try {
            return Long.toString(context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            return "";  // unknown: unpack every time rather than run on stale assets
        }
    }

    // A folder lists its children; a file lists none and opens.
    private static void copyTree(AssetManager assets, String path, File to) throws IOException {
        String[] children = assets.list(path);
        if (children != null && children.length > 0) {
            if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot create " + to);
            for (String child : children) copyTree(assets, path + "/" + child, new File(to, child));
            return;
        }
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(to)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
        }
    }

    private static void deleteTree(File file) throws IOException {
        File[] children = file.listFiles();
        if (children != null) for (File child : children) deleteTree(child);
        if (file.exists() && !file.delete()) throw new IOException("cannot delete " + file);
    }

    private static String readText(File file) {
        try (InputStream in = new FileInputStream(file)) {
            byte[] bytes = new byte[(int) Math.min(file.length(), 256)];
            int length = in.read(bytes);
            return length <= 0 ? "" : new String(bytes, 0, length, StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "";
        }
    }

    private static void writeText(File file, String text) throws IOException {
        try (OutputStream out = new FileOutputStream(file)) {
            out.write(text.getBytes(StandardCharsets.UTF_8));
        }
    }
}
