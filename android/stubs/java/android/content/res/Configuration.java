package android.content.res;

public final class Configuration {
    // Not the real default (1.0): the bridge's test tells by it that the activity's report arrived.
    public float fontScale = 1.15f;
}
