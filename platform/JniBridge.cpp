/*
 * Sends the game's host calls to static Java methods that take one string. The load hook stores
 * the VM first; each later call fetches the current thread's environment from it, attaching the
 * thread if needed, then looks up class and method, converts the text and calls. A step that fails
 * is logged and ends the call, so the game carries on without the host's answer.
 */
#ifdef WARDMEDIC_HAVE_JNI
#include "platform/JniBridge.h"

#include <atomic>
#include <cstdint>

#include "engine/Log.h"

namespace platform {
namespace {

// Atomic because the thread that loads the library need not be the one that makes host calls.
std::atomic<JavaVM*> storedVM{nullptr};

// NewStringUTF wants modified UTF-8: NUL as C0 80 and characters beyond the basic
// plane as surrogate pairs. Malformed bytes become U+FFFD, so nothing odd reaches the VM.
std::string toModifiedUtf8(const std::string& in) {
  std::string out;
  auto put = [&out](uint32_t c) {
    // NUL is kept out of the one-byte case and falls to the next branch, which writes it as C0 80.
    if (c != 0 && c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  size_t n = in.size(), i = 0;
  while (i < n) {
    unsigned char b = s[i];
    uint32_t c = 0;
    size_t len = 0;
    if (b < 0x80) {
      // Lead bytes C0, C1 and F5 upwards match no branch, as do stray continuation bytes; len
      // stays 0 and marks them malformed.
      c = b, len = 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
      c = b & 0x1F, len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      c = b & 0x0F, len = 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
      c = b & 0x07, len = 4;
    }
    bool valid = len > 0 && i + len <= n;
    for (size_t k = 1; valid && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) valid = false;
      else c = (c << 6) | (s[i + k] & 0x3F);
    }
    // Refuses overlong forms, encoded surrogates and values past U+10FFFF. E0 80 80, for example,
    // decodes to 0, below the 0x800 where three bytes begin.
    if (valid && ((len == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)))) {
      valid = false;
    }
    if (!valid) {
      put(0xFFFD);
      // Only one byte is skipped, so good text after a broken sequence survives: E2 82 41 gives
      // two U+FFFD and then "A".
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      // U+1F600 becomes 0xF600, then D83D and DE00, each written as three bytes.
      c -= 0x10000;
      put(0xD800 | (c >> 10));
      put(0xDC00 | (c & 0x3FF));
    } else {
      put(c);
    }
    i += len;
  }
  return out;
}

void clearPending(JNIEnv* env) {
  if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

void setJavaVM(JavaVM* vm) { storedVM.store(vm); }
JavaVM* javaVM() { return storedVM.load(); }

void callStaticStringMethod(const char* classPath, const char* method, const std::string& argument) {
  JavaVM* vm = javaVM();
  if (!vm) {
    engine::log("host call %s.%s skipped: no Java VM", classPath, method);
    return;
  }
  JNIEnv* env = nullptr;
  // Set only when this call attaches the thread, so that a thread already attached is left so at
  // the end.
  bool attached = false;
  jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  if (got == JNI_EDETACHED) {
#ifdef __ANDROID__
    jint rc = vm->AttachCurrentThread(&env, nullptr);
#else
    jint rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (rc != JNI_OK || !env) {
      engine::log("host call %s.%s skipped: cannot attach thread", classPath, method);
      return;
    }
    attached = true;
  } else if (got != JNI_OK || !env) {
    engine::log("host call %s.%s skipped: no JNI environment", classPath, method);
    return;
  }

  jclass cls = env->FindClass(classPath);
  if (!cls) {
    // A failed lookup leaves a Java exception pending, which must be cleared before further JNI
    // calls.
    clearPending(env);
    engine::log("host class %s not found", classPath);
  } else {
    jmethodID id = env->GetStaticMethodID(cls, method, "(Ljava/lang/String;)V");
    if (!id) {
      clearPending(env);
      engine::log("host method %s.%s not found", classPath, method);
    } else {
      jstring text = env->NewStringUTF(toModifiedUtf8(argument).c_str());
      if (!text) {
        clearPending(env);  // out of memory in the VM
        engine::log("host call %s.%s skipped: cannot make string", classPath, method);
      } else {
        env->CallStaticVoidMethod(cls, id, text);
        // A void call returns nothing, so a pending exception is the one sign that it failed.
        if (env->ExceptionCheck()) {
          env->ExceptionClear();
          engine::log("host method %s.%s threw an exception", classPath, method);
        }
        // Freed by hand, as local references on an attached thread otherwise last until control
        // returns to Java.
        env->DeleteLocalRef(text);
      }
    }
    env->DeleteLocalRef(cls);
  }
  if (attached) vm->DetachCurrentThread();
}

void JniHostBridge::showInterstitial(const std::string& placement) {
  callStaticStringMethod(kAdClass, kAdMethod, placement);
}

void JniHostBridge::openURL(const std::string& link) { callStaticStringMethod(kActivityClass, kOpenUrlMethod, link); }

}  // namespace platform
#endif
