// The Android bridge against a real JVM: the JDK's, running the compiled activity
// (android/app/src/main/java over the stand-ins) and the probe activity beside
// this file. SDL's Android functions are answered here, as SDL would on a phone.
#include "engine/core/Log.h"
#include "engine/platform/android/AndroidFolders.h"
#include "engine/platform/android/AndroidLanguage.h"
#include "engine/platform/android/AndroidPlatformBridge.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/platform/MobileSDKComponent.h"
#include "game/save/SettingHelper.h"

#include <SDL_system.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern "C" {
// Declared here so that their addresses can be registered with the JVM by hand in Jvm().
JNIEXPORT void JNICALL Java_com_korvath_game_KorvathActivity_nativeOnCallback(JNIEnv*, jclass, jstring, jstring);
JNIEXPORT void JNICALL Java_com_korvath_game_KorvathActivity_nativeSetSafeArea(JNIEnv*, jclass, jint, jint, jint, jint);
}

namespace {

// Belongs to the thread that created the JVM, since a JNIEnv is valid only on its own thread.
JNIEnv* s_Env = nullptr;
jobject s_Activity = nullptr;  // a global reference, or none: "no activity"

// One JVM per process (a JVM cannot be made twice), started on first use.
JNIEnv* Jvm() {
    if (s_Env != nullptr) return s_Env;
    // A std::string rather than a literal, because JavaVMOption takes a non-const char pointer.
    std::string classPath = "-Djava.class.path=" KORVATH_JAVA_CLASSES;
    // -Xrs reduces the JVM's use of operating system signals, leaving more of them to the test
    // process.
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{.version = JNI_VERSION_10, .nOptions = 2, .options = options, .ignoreUnrecognized = JNI_FALSE};
    JavaVM* vm = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&s_Env), &args) != JNI_OK) return nullptr;
    // As System.loadLibrary("main") would bind them on a phone.
    const jclass activity = s_Env->FindClass("com/korvath/game/KorvathActivity");
    // Names and signatures must match the Java declarations exactly: (IIII)V is four ints
    // returning void.
    JNINativeMethod natives[] = {
        {const_cast<char*>("nativeOnCallback"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_korvath_game_KorvathActivity_nativeOnCallback)},
        {const_cast<char*>("nativeSetSafeArea"), const_cast<char*>("(IIII)V"),
         reinterpret_cast<void*>(&Java_com_korvath_game_KorvathActivity_nativeSetSafeArea)},
    };
    // The null test comes first, so RegisterNatives is not called without a class.
    // ExceptionDescribe prints the Java error and clears it, and the null result then fails the
    // caller's assertion.
    if (activity == nullptr || s_Env->RegisterNatives(activity, natives, 2) != JNI_OK) {
        s_Env->ExceptionDescribe();
        s_Env = nullptr;
    }
    return s_Env;
}

// Collects log lines of level Warning and above for as long as it lives. The listener captures
// this, so the object must stay where it was built. lines is declared before m_Handle and so
// already exists when the listener is registered.
class Warnings {
public:
    Warnings()
        : m_Handle(Korvath::Engine::Log::AddListener([this](Korvath::Engine::LogLevel level, std::string_view line) {
              if (level >= Korvath::Engine::LogLevel::Warning) lines.emplace_back(line);
          })) {}
    ~Warnings() { Korvath::Engine::Log::RemoveListener(m_Handle); }
    std::vector<std::string> lines;

private:
    int m_Handle;
};

// Gives each test a new bridge and a new probe activity. The bridge finds that activity through
// the SDL functions defined below, so replacing s_Activity is enough to change what it talks to.
class AndroidBridge : public ::testing::Test {
protected:
    void SetUp() override {
        JNIEnv* env = Jvm();
        ASSERT_NE(env, nullptr) << "no JVM over the classes in " KORVATH_JAVA_CLASSES;
        UseActivity("com/korvath/game/BridgeProbe");
    }
    void TearDown() override { UseActivity(nullptr); }

    // Replaces the current activity, with null meaning none. The old reference is dropped and
    // cleared first, so a failed assertion further down leaves no activity rather than a dangling
    // one.
    static void UseActivity(const char* className) {
        if (s_Activity != nullptr) s_Env->DeleteGlobalRef(s_Activity);
        s_Activity = nullptr;
        if (className == nullptr) return;
        const jclass type = s_Env->FindClass(className);
        ASSERT_NE(type, nullptr) << className;
        const jobject object = s_Env->NewObject(type, s_Env->GetMethodID(type, "<init>", "()V"));
        ASSERT_NE(object, nullptr);
        // The global reference keeps the object alive between calls. The local ones are deleted by
        // hand because no Java method returns here to free them.
        s_Activity = s_Env->NewGlobalRef(object);
        s_Env->DeleteLocalRef(object);
        s_Env->DeleteLocalRef(type);
    }

    // Every callback name and argument, in the order they are delivered.
    void Record(const char* name) {
        // The handler keeps the name pointer, not a copy, so callers pass string literals.
        m_Bridge.SetCallbackHandler(name, [this, name](std::string_view argument) {
            received.emplace_back(std::string(name) + ": " + std::string(argument));
            // Combined with &= so that one delivery on a wrong thread keeps the flag false,
            // whatever follows.
            onMainThread &= std::this_thread::get_id() == m_Main;
        });
    }

    Korvath::Engine::AndroidPlatformBridge m_Bridge;
    std::vector<std::string> received;
    bool onMainThread = true;

private:
    std::thread::id m_Main = std::this_thread::get_id();
};

}  // namespace

extern "C" {
DECLSPEC void* SDLCALL SDL_AndroidGetJNIEnv(void) { return s_Env; }
DECLSPEC void* SDLCALL SDL_AndroidGetActivity(void) {
    // Hands out a new local reference on each call, as SDL does, which the caller may delete
    // without harming s_Activity.
    return s_Activity == nullptr ? nullptr : s_Env->NewLocalRef(s_Activity);
}
DECLSPEC const char* SDLCALL SDL_AndroidGetInternalStoragePath(void) { return "/data/user/0/com.korvath.game/files"; }
}

TEST_F(AndroidBridge, TypedArgumentsReachTheActivityAndItsAnswersComeBackOnTheGameThread) {
    Warnings warnings;
    for (const char* name : {"SendCustomEvent", "SetLocalizedPushMessageText", "vibrate", "GotCurrentLevel"}) Record(name);
    // Quotes, a backslash, a character past the first 65,536 and a NUL: JNI's own
    // "modified UTF-8" would garble the last two.
    std::string json = "{\"Tovu_Result\":\"a \\\\ \xF0\x9F\x8E\xAF \xE6\xAD\xA6";
    // Added as a single char, because appending a C string would stop at the NUL and add nothing.
    json += '\0';
    json += "\"}";
    m_Bridge.Call("SendCustomEvent", {"Tovu_Battle", json});
    // Null and the empty text must stay distinct on the Java side: the probe answers <null> for
    // one and [] for the other.
    m_Bridge.Call("SetLocalizedPushMessageText", {nullptr});
    m_Bridge.Call("SetLocalizedPushMessageText", {""});
    m_Bridge.Call("vibrate", {100});
    m_Bridge.Call("GotCurrentLevel", {"3-2"});
    EXPECT_TRUE(received.empty()) << "never inside the call";

    // Answers wait in the bridge until this call, which is why received was still empty above.
    m_Bridge.DeliverCallbacks();
    EXPECT_EQ(received, (std::vector<std::string>{"SendCustomEvent: Tovu_Battle|" + json, "SetLocalizedPushMessageText: <null>",
                                                  "SetLocalizedPushMessageText: []", "vibrate: Integer 100",
                                                  "GotCurrentLevel: 3-2"}));
    EXPECT_TRUE(onMainThread) << "an answer posted from the activity's own thread runs on the game's";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

TEST_F(AndroidBridge, AMissingMethodOrAThrowingOneIsLoggedAndTheGameGoesOn) {
    Warnings warnings;
    // The signature looked up is built from the argument types, so a text and an int ask for
    // (String, Integer) and no such method is found.
    m_Bridge.Call("NoSuchMethod", {"x", 1});
    m_Bridge.Call("vibrate", {"100"});  // the activity takes an Integer, not a text
    m_Bridge.Call("ShowInterstitialAD");
    // With a Java exception pending, most JNI functions may not be called, so the bridge has to
    // clear it itself.
    EXPECT_FALSE(s_Env->ExceptionCheck()) << "nothing left pending for the next call";
    EXPECT_EQ(warnings.lines,
              (std::vector<std::string>{"The activity has no method NoSuchMethod(Ljava/lang/String;Ljava/lang/Integer;)V; the call is skipped.",
                                        "The activity has no method vibrate(Ljava/lang/String;)V; the call is skipped.",
                                        "The native method ShowInterstitialAD failed."}));
    // A valid call after the three failures shows that the bridge still works.
    Record("vibrate");
    m_Bridge.Call("vibrate", {20});
    m_Bridge.DeliverCallbacks();
    EXPECT_EQ(received, std::vector<std::string>{"vibrate: Integer 20"});
}

TEST_F(AndroidBridge, WithoutAnActivityEveryCallIsSkippedSilently) {
    // Undoes SetUp's choice, so SDL_AndroidGetActivity returns null from here on.
    UseActivity(nullptr);
    Warnings warnings;
    Record("vibrate");
    m_Bridge.Call("vibrate", {100});
    m_Bridge.DeliverCallbacks();
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(AndroidBridge, TheActivityReportsTheSafeArea) {
    const jclass activity = s_Env->FindClass("com/korvath/game/KorvathActivity");
    ASSERT_NE(activity, nullptr);
    // Goes through the Java class, so it also tests the registration made in Jvm(). The arguments
    // are left, top, right and bottom.
    s_Env->CallStaticVoidMethod(activity, s_Env->GetStaticMethodID(activity, "nativeSetSafeArea", "(IIII)V"), 0, 96, 0, 48);
    EXPECT_EQ(m_Bridge.SafeArea(), (Korvath::Engine::SafeAreaInsets{.left = 0, .top = 96, .right = 0, .bottom = 48}));
    s_Env->DeleteLocalRef(activity);
}

// The activity's audio focus listener: another app taking the sound holds the
// game's still, giving it back lets it go on. The stand-ins are an Android before
// 8, where a sound that would only duck the game's pauses it too.
TEST_F(AndroidBridge, AnotherAppTakingTheSoundHoldsTheGamesStill) {
    // Replaces the probe from SetUp with the game's own activity, whose listener is under test.
    UseActivity("com/korvath/game/KorvathActivity");
    Record("AudioFocusChanged");
    const jclass type = s_Env->GetObjectClass(s_Activity);
    const jmethodID change = s_Env->GetMethodID(type, "onAudioFocusChange", "(I)V");
    ASSERT_NE(change, nullptr);
    const std::pair<int, const char*> cases[] = {
        {-1, "AudioFocusChanged: lost"},    // AUDIOFOCUS_LOSS
        {-2, "AudioFocusChanged: lost"},    // AUDIOFOCUS_LOSS_TRANSIENT
        {-3, "AudioFocusChanged: lost"},    // AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK
        {1, "AudioFocusChanged: gained"},   // AUDIOFOCUS_GAIN
        {0, nullptr},                       // nothing the game needs to hear
    };
    for (const auto& [focus, told] : cases) {
        // Emptied on each round, so that a case is compared with its own answer only and focus 0
        // must produce none.
        received.clear();
        s_Env->CallVoidMethod(s_Activity, change, focus);
        ASSERT_FALSE(s_Env->ExceptionCheck());
        m_Bridge.DeliverCallbacks();
        EXPECT_EQ(received, told ? std::vector<std::string>{told} : std::vector<std::string>{}) << "focus " << focus;
    }
    s_Env->DeleteLocalRef(type);
}

namespace {

// Keeps one entry per answer, so a test sees how often it was answered as well as the result.
class Requester final : public Korvath::IAdSource {
public:
    void AdEvent(bool played, Korvath::AdType) override { answers.push_back(played); }
    std::vector<bool> answers;
};

}  // namespace

// The game's whole outbound side against the shipped activity: every method it
// names is there with the signature it calls, and a reward video is answered.
TEST(AndroidActivity, HasEveryMethodTheGameCallsAndAnswersRewardVideos) {
    ASSERT_NE(Jvm(), nullptr);
    const jclass type = s_Env->FindClass("com/korvath/game/KorvathActivity");
    ASSERT_NE(type, nullptr);
    // This test does not use the fixture, so it sets s_Activity itself and must clear it at the
    // end.
    s_Activity = s_Env->NewGlobalRef(s_Env->NewObject(type, s_Env->GetMethodID(type, "<init>", "()V")));
    {
        // The inner block destroys the component and its bridge while the activity still exists.
        // Within it, sdk is declared after the settings it uses and so is destroyed before them.
        Warnings warnings;
        Korvath::Engine::MemoryPreferenceStore store;
        Korvath::SettingHelper helper(store);
        Korvath::Framework::SettingManager settings;
        settings.SetBackend(&helper);
        Korvath::MobileSDKComponent sdk(std::make_unique<Korvath::Engine::AndroidPlatformBridge>(), settings);
        sdk.Update();
        sdk.SubmitScore(120);
        sdk.ShowIntAd();
        sdk.SendLevelMessage("2");
        sdk.SendEvent_Map(3);
        sdk.ShortVibrate();
        sdk.Vibrate(2.5);
        const auto requester = std::make_shared<Requester>();
        sdk.ShowRewardVideo(requester, Korvath::AdType::Windfall);
        // The failure is not reported inside ShowRewardVideo; the Update below brings it, exactly
        // once.
        EXPECT_TRUE(requester->answers.empty());
        sdk.Update();
        EXPECT_EQ(requester->answers, std::vector<bool>{false}) << "no advertising network: the video fails";
        EXPECT_FLOAT_EQ(sdk.SystemFontScale(), 1.15f) << "the activity reports the system's font scale when the game starts it";
        EXPECT_FLOAT_EQ(Korvath::Engine::Text::SizeScale(), 1.15f) << "and the screens' texts follow it";
        // The scale is static state shared by the whole process, so it is put back to 1 for the
        // tests that follow.
        Korvath::Engine::Text::SetSizeScale(1);
        // A missing or throwing method is logged as a warning, so an empty list shows that the
        // calls above found theirs.
        EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
    }
    s_Env->DeleteGlobalRef(s_Activity);
    // Cleared so that the next UseActivity does not delete the same reference a second time.
    s_Activity = nullptr;
    s_Env->DeleteLocalRef(type);
}

TEST(AndroidDevice, FilesLiveInTheAppsFilesFolderAndTheLanguageIsThePhones) {
    const Korvath::Engine::AndroidFolders folders = Korvath::Engine::FindAndroidFolders();
    // Both folders are the path returned by SDL_AndroidGetInternalStoragePath above with a
    // subfolder added.
    EXPECT_EQ(folders.assets, "/data/user/0/com.korvath.game/files/assets");
    EXPECT_EQ(folders.saves, "/data/user/0/com.korvath.game/files/saves");

    // On the host SDL reads the preferred languages from the environment.
    const char* saved = std::getenv("LANGUAGE");
    // Copied now, because setenv may invalidate the text getenv pointed to. Afterwards saved is
    // only tested for null.
    const std::string previous = saved ? saved : "";
    // The first supported language in the list wins: fr is passed over and zh_CN gives zh, ahead
    // of en. The region is dropped, so en_GB gives en, and a list with no supported language gives
    // an empty text.
    for (const auto& [preferred, language] : std::vector<std::pair<const char*, const char*>>{
             {"fr:zh_CN:en", "zh"}, {"en_GB", "en"}, {"de:fr", ""}}) {
        setenv("LANGUAGE", preferred, 1);
        EXPECT_EQ(Korvath::Engine::FindAndroidLanguage(), language) << preferred;
    }
    // A variable that was not set is removed again rather than left behind as an empty one.
    if (saved) setenv("LANGUAGE", previous.c_str(), 1);
    else unsetenv("LANGUAGE");
}
