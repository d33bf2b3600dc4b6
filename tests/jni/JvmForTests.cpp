#include "tests/jni/JvmForTests.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Read by AddressSanitizer and LeakSanitizer at start-up in sanitizer builds (the
// environment can still override them). The VM handles SIGSEGV itself for null
// checks and safepoints, so the sanitizer must leave that signal alone; and the VM,
// never destroyed here, holds its heap at exit, which is not a leak of ours.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n"; }

JavaVM* testVM() {
  static JavaVM* vm = [] {
    std::string classPath = std::string("-Djava.class.path=") + WARDMEDIC_JNI_CLASS_DIR;
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
      std::fprintf(stderr, "cannot create a Java VM\n");
      std::abort();
    }
    return created;
  }();
  return vm;
}

JNIEnv* testEnv() {
  JNIEnv* env = nullptr;
  testVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  return env;
}

std::u16string takeCalls(const char* classPath) {
  JNIEnv* env = testEnv();
  jclass cls = env->FindClass(classPath);
  if (!cls) {
    env->ExceptionClear();
    ADD_FAILURE() << "class " << classPath << " missing from the test class folder";
    return u"";
  }
  jmethodID take = env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
  auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, take));
  if (env->ExceptionCheck() || !text) {
    env->ExceptionClear();
    ADD_FAILURE() << classPath << ".takeCalls failed";
    env->DeleteLocalRef(cls);
    return u"";
  }
  std::u16string out(env->GetStringLength(text), u'\0');
  env->GetStringRegion(text, 0, static_cast<jsize>(out.size()), reinterpret_cast<jchar*>(out.data()));
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(cls);
  return out;
}
