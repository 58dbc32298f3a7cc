package com.korvath.game;

import android.app.AlertDialog;
import android.content.Context;
import android.graphics.Insets;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.os.Build;
import android.os.Bundle;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.util.Log;
import android.view.DisplayCutout;
import android.view.KeyEvent;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

import org.libsdl.app.SDLActivity;

import java.util.concurrent.CountDownLatch;

/**
 * The game's activity: SDL runs the native library "main" in it, and the game
 * calls the public methods below by name through JNI (a text is a String, an
 * integer a boxed Integer). They run on the game's thread; what they answer goes
 * back through nativeOnCallback and reaches the game on its next frame.
 *
 * The window is immersive and laid out edge to edge, under the bars and the
 * cutout; what they cover reaches the game as its safe area, once. The assets are
 * unpacked on a thread of their own while SDL starts, and the game waits for them
 * on SDL's thread, never on the UI thread; a failure is shown, with a retry.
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

    // Opened once the assets are in place (or the activity is going: SDL's thread
    // must not wait on a screen nobody will see).
    private final CountDownLatch mAssetsReady = new CountDownLatch(1);
    private Object mBackCallback;  // an OnBackInvokedCallback, from Android 13
    private Object mFocusRequest;  // an AudioFocusRequest, from Android 8
    private final AudioManager.OnAudioFocusChangeListener mFocusListener = this::onAudioFocusChange;

    @Override
    protected String[] getLibraries() {
        // SDL is shared (its own Java classes call into it); the rest is linked into main.
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        layOutEdgeToEdge();
        goImmersive();
        getWindow().getDecorView().setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View view, WindowInsets insets) {
                reportSafeArea(insets);
                return view.onApplyWindowInsets(insets);
            }
        });
        takeBackKey();
        unpackAssets();
    }

    /** SDL's own thread, just before it enters the game: the game reads the unpacked files. */
    @Override
    protected String[] getArguments() {
        try {
            mAssetsReady.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        return new String[0];
    }

    @Override
    protected void onResume() {
        super.onResume();
        requestAudioFocus();
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        // A dialog or a swipe may have shown the bars: hide them again.
        if (hasFocus) goImmersive();
    }

    @Override
    protected void onDestroy() {
        mAssetsReady.countDown();
        abandonAudioFocus();
        if (Build.VERSION.SDK_INT >= 33 && mBackCallback != null)
            getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback((OnBackInvokedCallback) mBackCallback);
        super.onDestroy();
    }

    @Override
    @SuppressWarnings("deprecation")
    public void onBackPressed() {
        // Before Android 13 the back key reaches SDL as a key, which hands it to the
        // game: every screen and mode leads back to the school with it. Leaving the
        // app is the home key's.
    }

    private void unpackAssets() {
        final Context context = this;
        new Thread(new Runnable() {
            @Override
            public void run() {
                final String failure = AssetUnpacker.unpack(context);
                if (failure == null) {
                    mAssetsReady.countDown();
                    return;
                }
                runOnUiThread(new Runnable() {
                    @Override
                    public void run() {
                        showAssetFailure(failure);
                    }
                });
            }
        }, "Korvath assets").start();
    }

    private void showAssetFailure(String failure) {
        new AlertDialog.Builder(this)
            .setTitle(getString(R.string.assets_failed_title))
            .setMessage(getString(R.string.assets_failed_message, failure))
            .setCancelable(false)
            .setPositiveButton(getString(R.string.try_again), (dialog, which) -> unpackAssets())
            .setNegativeButton(getString(R.string.close), (dialog, which) -> finish())
            .show();
    }

    // The window runs under the bars and the cutout, so the game's surface is the
    // whole screen and the insets say, once, what covers it.
    @SuppressWarnings("deprecation")
    private void layOutEdgeToEdge() {
        Window window = getWindow();
        if (Build.VERSION.SDK_INT >= 30) window.setDecorFitsSystemWindows(false);
        if (Build.VERSION.SDK_INT >= 28) {
            WindowManager.LayoutParams attributes = window.getAttributes();
            attributes.layoutInDisplayCutoutMode = Build.VERSION.SDK_INT >= 30
                ? WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_ALWAYS
                : WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            window.setAttributes(attributes);
        }
    }

    // The bars stay hidden; a swipe shows them over the game for a moment.
    @SuppressWarnings("deprecation")
    private void goImmersive() {
        if (Build.VERSION.SDK_INT >= 30) {
            WindowInsetsController controller = getWindow().getInsetsController();
            if (controller == null) return;
            controller.hide(WindowInsets.Type.systemBars());
            controller.setSystemBarsBehavior(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
        } else {
            getWindow().getDecorView().setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                | View.SYSTEM_UI_FLAG_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_STABLE | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
                | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION);
        }
    }

    // The larger of what the bars and the cutout cover on each side: both cover
    // the same edge, so their sizes are never added.
    @SuppressWarnings("deprecation")
    private static void reportSafeArea(WindowInsets insets) {
        if (Build.VERSION.SDK_INT >= 30) {
            Insets covered = insets.getInsets(WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
            nativeSetSafeArea(covered.left, covered.top, covered.right, covered.bottom);
            return;
        }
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

    // From Android 13 (and only so from 16) the back key comes as a callback; it
    // reaches the game as the same key SDL hands over on earlier releases.
    private void takeBackKey() {
        if (Build.VERSION.SDK_INT < 33) return;
        OnBackInvokedCallback back = () -> {
            SDLActivity.onNativeKeyDown(KeyEvent.KEYCODE_BACK);
            SDLActivity.onNativeKeyUp(KeyEvent.KEYCODE_BACK);
        };
        getOnBackInvokedDispatcher().registerOnBackInvokedCallback(OnBackInvokedDispatcher.PRIORITY_DEFAULT, back);
        mBackCallback = back;
    }

    // The game's music asks for the sound; another app taking it (a call, a music
    // player) holds the game's sound still until it is given back. A short
    // notification is ducked by the system from Android 8; before, it pauses too.
    @SuppressWarnings("deprecation")
    private void requestAudioFocus() {
        AudioManager audio = (AudioManager) getSystemService(Context.AUDIO_SERVICE);
        if (audio == null) return;
        int answer;
        if (Build.VERSION.SDK_INT >= 26) {
            if (mFocusRequest == null) {
                AudioAttributes attributes = new AudioAttributes.Builder()
                    .setUsage(AudioAttributes.USAGE_GAME)
                    .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                    .build();
                mFocusRequest = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                    .setAudioAttributes(attributes)
                    .setOnAudioFocusChangeListener(mFocusListener)
                    .build();
            }
            answer = audio.requestAudioFocus((AudioFocusRequest) mFocusRequest);
        } else {
            answer = audio.requestAudioFocus(mFocusListener, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
        }
        if (answer == AudioManager.AUDIOFOCUS_REQUEST_GRANTED) tellAudioFocus("gained");
    }

    @SuppressWarnings("deprecation")
    private void abandonAudioFocus() {
        AudioManager audio = (AudioManager) getSystemService(Context.AUDIO_SERVICE);
        if (audio == null) return;
        if (Build.VERSION.SDK_INT >= 26) {
            if (mFocusRequest != null) audio.abandonAudioFocusRequest((AudioFocusRequest) mFocusRequest);
        } else {
            audio.abandonAudioFocus(mFocusListener);
        }
    }

    private void onAudioFocusChange(int change) {
        switch (change) {
            case AudioManager.AUDIOFOCUS_GAIN:
                tellAudioFocus("gained");
                break;
            case AudioManager.AUDIOFOCUS_LOSS:
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT:
                tellAudioFocus("lost");
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK:
                if (Build.VERSION.SDK_INT < 26) tellAudioFocus("lost");
                break;
            default:
                break;
        }
    }

    private static void tellAudioFocus(String state) {
        try {
            nativeOnCallback("AudioFocusChanged", state);
        } catch (UnsatisfiedLinkError e) {
            // SDL could not load the game's library and shows its own error.
            Log.w(TAG, "No game to tell about the audio focus");
        }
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
