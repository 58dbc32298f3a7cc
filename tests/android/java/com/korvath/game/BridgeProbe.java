package com.korvath.game;

/**
 * The activity as the host test of the JNI bridge sees it: each call the game
 * makes is answered with what arrived, through the same callback path a real
 * answer takes.
 */
public class BridgeProbe extends KorvathActivity {
    @Override
    public void SendCustomEvent(String eventName, String json) {
        nativeOnCallback("SendCustomEvent", eventName + "|" + json);
    }

    @Override
    public void SetLocalizedPushMessageText(String text) {
        nativeOnCallback("SetLocalizedPushMessageText", text == null ? "<null>" : "[" + text + "]");
    }

    @Override
    public void vibrate(Integer milliseconds) {
        nativeOnCallback("vibrate", milliseconds == null ? "<null>" : "Integer " + milliseconds);
    }

    /** Answers from a thread of its own, as an advertising network would. */
    @Override
    public void GotCurrentLevel(final String level) {
        Thread answer = new Thread(new Runnable() {
            @Override
            public void run() {
                nativeOnCallback("GotCurrentLevel", level);
            }
        });
        answer.start();
        try {
            answer.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    @Override
    public void ShowInterstitialAD() {
        throw new IllegalStateException("refused by the probe");
    }
}
