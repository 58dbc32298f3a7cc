// The native methods of com.korvath.game.KorvathActivity: what the activity tells
// the game. Java calls them on its own threads; each only hands its values over.
#include "engine/platform/Utf16.h"
#include "engine/platform/android/AndroidPlatformBridge.h"

#include <jni.h>

#include <string>

namespace {

std::string FromJava(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (units == nullptr) return {};  // out of memory: an OutOfMemoryError is pending for Java
    std::string utf8 = Korvath::Engine::Utf16ToUtf8({reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length)});
    env->ReleaseStringChars(text, units);
    return utf8;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_korvath_game_KorvathActivity_nativeOnCallback(JNIEnv* env, jclass, jstring method,
                                                                              jstring message) {
    Korvath::Engine::AndroidPlatformBridge::PostFromNative(FromJava(env, method), FromJava(env, message));
}

JNIEXPORT void JNICALL Java_com_korvath_game_KorvathActivity_nativeSetSafeArea(JNIEnv*, jclass, jint left, jint top,
                                                                               jint right, jint bottom) {
    Korvath::Engine::AndroidPlatformBridge::SetSafeAreaFromNative(
        {.left = left, .top = top, .right = right, .bottom = bottom});
}

}  // extern "C"
