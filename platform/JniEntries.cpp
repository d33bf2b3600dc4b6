// Entries the host's Java side calls into the library.
#ifdef WARDMEDIC_HAVE_JNI
#include <jni.h>

#include "platform/Entries.h"
#include "platform/JniBridge.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  platform::setJavaVM(vm);
  return JNI_VERSION_1_4;
}

extern "C" JNIEXPORT void Java_org_wardmedic_engine_EngineRenderer_nativeInit(JNIEnv*, jobject, jint w, jint h) {
  platform::rendererInit(w, h);
}
#endif
