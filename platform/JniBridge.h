#pragma once
// The host bridge on the phone: static methods of the host's Java classes,
// called through the virtual machine the library load hook received.
#ifdef WARDMEDIC_HAVE_JNI
#include <jni.h>

#include <string>

#include "platform/HostBridge.h"

namespace platform {

inline constexpr const char* kAdClass = "com/quillbeck/curalonde/wardmedic/Curalonde";
inline constexpr const char* kAdMethod = "showChartBoostInterstital";
inline constexpr const char* kActivityClass = "org/wardmedic/engine/EngineActivity";
inline constexpr const char* kOpenUrlMethod = "openURL";

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// Calls a static void method taking one string. A class or method that cannot be
// found skips the call; no Java exception is left pending either way.
void callStaticStringMethod(const char* classPath, const char* method, const std::string& argument);

class JniHostBridge : public HostBridge {
 public:
  void showInterstitial(const std::string& placement) override;
  void openURL(const std::string& link) override;
};

}  // namespace platform
#endif
