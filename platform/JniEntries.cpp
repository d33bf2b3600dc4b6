// Entries the host's Java side calls into the library.
#ifdef WARDMEDIC_HAVE_JNI
#include <jni.h>

#include <memory>

#include "platform/Entries.h"
#include "platform/JniBridge.h"
#include "shared/ParentalGate.h"

// Loaded by the phone's VM: keep the VM and send the game's host calls through it.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  platform::setJavaVM(vm);
  platform::setHostBridge(std::make_shared<platform::JniHostBridge>());
  return JNI_VERSION_1_4;
}

extern "C" JNIEXPORT void Java_org_wardmedic_engine_EngineRenderer_nativeInit(JNIEnv*, jobject, jint w, jint h) {
  platform::rendererInit(w, h);
}

// The launch configuration: the activity calls this before the first native-init when
// its settings ask for a grown-ups' check before every link out.
extern "C" JNIEXPORT void Java_org_wardmedic_engine_EngineRenderer_nativeSetParentalGate(JNIEnv*, jclass, jboolean on) {
  gate::setEnabled(on == JNI_TRUE);
}
#endif
