#include "engine/platform/android/AndroidPlatformBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/Utf16.h"

#include <SDL_system.h>
#include <jni.h>

#include <cassert>
#include <mutex>
#include <string>

namespace Korvath::Engine {
namespace {

// The bridge is made and destroyed on the game thread while the activity may post
// from its own: both sides take this lock.
std::mutex s_CurrentMutex;
AndroidPlatformBridge* s_Current = nullptr;
SafeAreaInsets s_SafeArea;

// Frees every local reference a call makes, however it ends.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity) : m_Env(env), m_Pushed(env->PushLocalFrame(capacity) == JNI_OK) {}
    ~LocalFrame() {
        if (m_Pushed) m_Env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    [[nodiscard]] bool Pushed() const { return m_Pushed; }

private:
    JNIEnv* m_Env;
    bool m_Pushed;
};

// True (and the exception cleared) when Java threw. An exception the game's own
// warning does not explain has its stack written to the system log first.
bool ClearedException(JNIEnv* env, bool describe = true) {
    if (!env->ExceptionCheck()) return false;
    if (describe) env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

std::string Signature(const std::vector<BridgeArgument>& arguments) {
    std::string signature = "(";
    for (const BridgeArgument& a : arguments)
        signature += std::holds_alternative<int>(a) ? "Ljava/lang/Integer;" : "Ljava/lang/String;";
    return signature + ")V";
}

jstring NewJavaString(JNIEnv* env, std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

jobject BoxInteger(JNIEnv* env, int value) {
    const jclass integer = env->FindClass("java/lang/Integer");
    if (integer == nullptr) return nullptr;
    const jmethodID valueOf = env->GetStaticMethodID(integer, "valueOf", "(I)Ljava/lang/Integer;");
    if (valueOf == nullptr) return nullptr;
    return env->CallStaticObjectMethod(integer, valueOf, static_cast<jint>(value));
}

// Every argument as a Java object; false when one could not be made.
bool ToJava(JNIEnv* env, const std::vector<BridgeArgument>& arguments, std::vector<jvalue>& values) {
    for (const BridgeArgument& a : arguments) {
        jvalue v{};
        if (const auto* text = std::get_if<std::string>(&a)) {
            v.l = NewJavaString(env, *text);
            if (v.l == nullptr) return false;
        } else if (const int* number = std::get_if<int>(&a)) {
            v.l = BoxInteger(env, *number);
            if (v.l == nullptr) return false;
        }
        values.push_back(v);
    }
    return true;
}

}  // namespace

AndroidPlatformBridge::AndroidPlatformBridge() {
    const std::lock_guard lock(s_CurrentMutex);
    assert(s_Current == nullptr && "one Android bridge at a time");
    s_Current = this;
}

AndroidPlatformBridge::~AndroidPlatformBridge() {
    const std::lock_guard lock(s_CurrentMutex);
    s_Current = nullptr;
}

void AndroidPlatformBridge::Call(std::string_view method, const std::vector<BridgeArgument>& arguments) {
    Log::Debug("Bridge call {0}", DescribeCall(method, arguments));
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (env == nullptr) return;
    // Room for the activity and its class, and for each argument its object and
    // (an integer) the boxing class.
    const LocalFrame frame(env, static_cast<jint>(2 * arguments.size() + 2));
    if (!frame.Pushed()) {
        ClearedException(env);
        return;
    }
    const auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (activity == nullptr) return;
    const jclass type = env->GetObjectClass(activity);
    const std::string signature = Signature(arguments);
    const jmethodID id = env->GetMethodID(type, std::string(method).c_str(), signature.c_str());
    if (id == nullptr) {
        ClearedException(env, false);
        Log::Warning("The activity has no method {0}{1}; the call is skipped.", method, signature);
        return;
    }
    std::vector<jvalue> values;
    if (!ToJava(env, arguments, values)) {
        ClearedException(env);
        Log::Warning("The arguments of {0} could not be passed; the call is skipped.", method);
        return;
    }
    env->CallVoidMethodA(activity, id, values.data());
    if (ClearedException(env)) Log::Warning("The native method {0} failed.", method);
}

SafeAreaInsets AndroidPlatformBridge::SafeArea() const {
    const std::lock_guard lock(s_CurrentMutex);
    return s_SafeArea;
}

void AndroidPlatformBridge::PostFromNative(std::string name, std::string argument) {
    const std::lock_guard lock(s_CurrentMutex);
    if (s_Current == nullptr) {
        Log::Warning("Bridge callback {0}({1}) arrived with no game running.", name, argument);
        return;
    }
    s_Current->PostCallback(std::move(name), std::move(argument));
}

void AndroidPlatformBridge::SetSafeAreaFromNative(SafeAreaInsets insets) {
    const std::lock_guard lock(s_CurrentMutex);
    s_SafeArea = insets;
}

}  // namespace Korvath::Engine
