#pragma once
// One Java VM per test process, started on first use with the class folder the
// test binary was built for (only one VM can ever exist in a process).
#include <jni.h>

#include <string>

JavaVM* testVM();
JNIEnv* testEnv();

// Calls the static "String takeCalls()" of a class and returns the result as UTF-16.
std::u16string takeCalls(const char* classPath);
