package com.korvath.game;

import android.content.Context;
import android.os.Build;
import android.os.Bundle;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.util.Log;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL runs the native library "main" in it, and the game
 * calls the public methods below by name through JNI (a text is a String, an
 * integer a boxed Integer). They run on the game's thread; what they answer goes
 * back through nativeOnCallback and reaches the game on its next frame.
 *
 * This build carries no advertising or analytics network: reward videos fail at
 * once, so a feature that asks for one is always answered, and analytics events
 * go to the log.
 */
public class KorvathActivity extends SDLActivity {
    private static final String TAG = "Korvath";

    /** Queues callback(message) for the game's thread. Any thread. */
    static native void nativeOnCallback(String callback, String message);

    /** The parts of the window that a notch or the system bars cover, in pixels. */
    static native void nativeSetSafeArea(int left, int top, int right, int bottom);

    @Override
    protected String[] getLibraries() {
        // SDL is shared (its own Java classes call into it); the rest is linked into main.
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // The engine reads plain files: the packed assets must be there before SDL starts the game.
        if (!AssetUnpacker.unpack(this)) Log.e(TAG, "The game's assets could not be unpacked.");
        super.onCreate(savedInstanceState);
        if (Build.VERSION.SDK_INT >= 28) {
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
        }
        getWindow().getDecorView().setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View view, WindowInsets insets) {
                reportSafeArea(insets);
                return view.onApplyWindowInsets(insets);
            }
        });
    }

    @Override
    @SuppressWarnings("deprecation")
    public void onBackPressed() {
        // The back key belongs to the game (SDL hands it over as a key): every screen
        // and mode leads back to the school with it. Leaving the app is the home key's.
    }

    @SuppressWarnings("deprecation")
    private static void reportSafeArea(WindowInsets insets) {
        int left = insets.getSystemWindowInsetLeft();
        int top = insets.getSystemWindowInsetTop();
        int right = insets.getSystemWindowInsetRight();
        int bottom = insets.getSystemWindowInsetBottom();
        if (Build.VERSION.SDK_INT >= 28) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                left = Math.max(left, cutout.getSafeInsetLeft());
                top = Math.max(top, cutout.getSafeInsetTop());
                right = Math.max(right, cutout.getSafeInsetRight());
                bottom = Math.max(bottom, cutout.getSafeInsetBottom());
            }
        }
        nativeSetSafeArea(left, top, right, bottom);
    }

    // The methods the game calls.

    public void OnSDKManagerCreated(String unused) {
        Log.i(TAG, "The game's native side is ready.");
        // The game's text size follows the system's until the player picks one.
        // A change of it restarts the activity, which reports it again from here.
        nativeOnCallback("SystemFontScale", Float.toString(getResources().getConfiguration().fontScale));
    }

    public void SetLocalizedPushMessageText(String text) {
        // No push messages in this build; the game sends null to ask for a refresh.
    }

    public void SubmitScore(String score) {
        Log.i(TAG, "Score " + score);
    }

    public void ShowRewardVideo(String adType) {
        Log.i(TAG, "Reward video " + adType + ": no advertising network in this build");
        nativeOnCallback("OnVideoFailed", "no advertising network");
    }

    public void ShowInterstitialAD() {
        Log.i(TAG, "Interstitial: no advertising network in this build");
    }

    public void GotCurrentLevel(String level) {
        Log.i(TAG, "Level " + level);
    }

    public void SendCustomEvent(String eventName, String json) {
        Log.i(TAG, "Analytics " + eventName + " " + json);
    }

    public void vibrate(Integer milliseconds) {
        if (milliseconds == null || milliseconds <= 0) return;
        Vibrator vibrator = (Vibrator) getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator()) return;
        if (Build.VERSION.SDK_INT >= 26) {
            vibrator.vibrate(VibrationEffect.createOneShot(milliseconds, VibrationEffect.DEFAULT_AMPLITUDE));
        } else {
            vibrateBefore26(vibrator, milliseconds);
        }
    }

    @SuppressWarnings("deprecation")
    private static void vibrateBefore26(Vibrator vibrator, long milliseconds) {
        vibrator.vibrate(milliseconds);
    }
}
