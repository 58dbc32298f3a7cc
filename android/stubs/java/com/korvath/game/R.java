package com.korvath.game;

// The build generates the real one from res/; these ids only let javac check the activity.
public final class R {
    public static final class string {
        public static final int app_name = 0;
        public static final int assets_failed_title = 1;
        public static final int assets_failed_message = 2;
        public static final int try_again = 3;
        public static final int close = 4;
    }
}
