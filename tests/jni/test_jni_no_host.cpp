// The bridge against a VM without the ad class and with an activity whose
// openURL takes no string: every call is skipped and the VM stays usable.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/Entries.h"
#include "platform/JniBridge.h"
#include "tests/jni/JvmForTests.h"

// This binary links no application.
void platform::rendererInit(int, int) {}

namespace {

class JniNoHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JNI_OnLoad(testVM(), nullptr), 0x00010004);
    engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
  }
  void TearDown() override { engine::setLogSink({}); }

  // A plain JNI call after the bridge must work, proving nothing is left pending.
  static void expectVmUsable() {
    JNIEnv* env = testEnv();
    EXPECT_FALSE(env->ExceptionCheck());
    jclass string = env->FindClass("java/lang/String");
    ASSERT_NE(string, nullptr);
    jstring s = env->NewStringUTF("still fine");
    EXPECT_EQ(env->GetStringLength(s), 10);
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(string);
  }
  std::vector<std::string> logs_;
};

TEST_F(JniNoHostTest, MissingClassSkipsTheCall) {
  platform::JniHostBridge bridge;
  for (const char* placement : {"quit", "main"}) {
    bridge.showInterstitial(placement);
    expectVmUsable();
  }
  ASSERT_EQ(logs_.size(), 2u);
  EXPECT_NE(logs_[0].find("com/quillbeck/curalonde/wardmedic/Curalonde"), std::string::npos) << logs_[0];
}

TEST_F(JniNoHostTest, MethodWithAnotherSignatureSkipsTheCall) {
  platform::JniHostBridge bridge;
  bridge.openURL("https://example.org");
  expectVmUsable();
  bridge.openURL("market://details?id=x");
  expectVmUsable();
  EXPECT_EQ(takeCalls("org/wardmedic/engine/EngineActivity"), u"0");
  ASSERT_EQ(logs_.size(), 2u);
  EXPECT_NE(logs_[0].find("openURL"), std::string::npos) << logs_[0];
}

}  // namespace
