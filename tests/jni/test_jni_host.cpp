// The bridge against a VM whose class path holds both host classes.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/Entries.h"
#include "platform/JniBridge.h"
#include "tests/jni/JvmForTests.h"

// Declared by hand so that the tests can call the entry as Java would. JNI builds this name from
// the package, class and method, so renaming any of them on the Java side means changing it here.
extern "C" void Java_org_wardmedic_engine_EngineRenderer_nativeInit(JNIEnv*, jobject, jint, jint);

namespace {
// Outlives the single test, so a test that compares it clears it first.
std::vector<std::pair<int, int>> rendererInits;
}

// This binary links no application; the renderer entry only records its size.
void platform::rendererInit(int width, int height) { rendererInits.emplace_back(width, height); }

namespace {

using namespace std::string_literals;

const char* kAd = "com/quillbeck/curalonde/wardmedic/Curalonde";
const char* kActivity = "org/wardmedic/engine/EngineActivity";

class JniHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is JNI_VERSION_1_4. Running the load hook before each test also gives the bridge
    // its VM again.
    ASSERT_EQ(JNI_OnLoad(testVM(), nullptr), 0x00010004);
    // Reading both records here drops calls left by an earlier test, as the tests compare the
    // whole text.
    takeCalls(kAd);
    takeCalls(kActivity);
    engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
  }
  // The sink holds a pointer to this fixture and must be gone before the fixture is destroyed.
  void TearDown() override { engine::setLogSink({}); }
  std::vector<std::string> logs_;
};

TEST_F(JniHostTest, LoadHookStoresTheVmAndRoutesTheGamesHostCallsThroughIt) {
  EXPECT_EQ(platform::javaVM(), testVM());
  // What the scenes call: the bridge the load hook installed.
  platform::hostBridge().showInterstitial("quit");
  platform::hostBridge().openURL("https://example.org/privacy");
  EXPECT_EQ(takeCalls(kAd), u"quit\n");
  EXPECT_EQ(takeCalls(kActivity), u"https://example.org/privacy\n");
}

TEST_F(JniHostTest, BothMethodsReachJavaWithTheExactStrings) {
  // The main thread created the VM and stays attached after the calls.
  platform::JniHostBridge bridge;
  for (const char* placement : {"quit", "main", "mid", "last"}) bridge.showInterstitial(placement);
  bridge.openURL("https://play.google.com/store/apps/developer?id=Quillbeck");
  bridge.openURL("market://details?id=com.quillbeck.curalonde.wardmedic");
  EXPECT_EQ(takeCalls(kAd), u"quit\nmain\nmid\nlast\n");
  EXPECT_EQ(takeCalls(kActivity),
            u"https://play.google.com/store/apps/developer?id=Quillbeck\n"
            u"market://details?id=com.quillbeck.curalonde.wardmedic\n");
  EXPECT_FALSE(testEnv()->ExceptionCheck());
  // A skipped or failed call would have logged a line, so silence shows that each one went
  // through.
  EXPECT_TRUE(logs_.empty());
}

TEST_F(JniHostTest, TextBeyondAsciiArrivesIntactAndMalformedBytesAreReplaced) {
  platform::JniHostBridge bridge;
  // The emoji takes four bytes in UTF-8 and a surrogate pair in Java. JNI's own NewStringUTF
  // expects modified UTF-8, which has no four-byte form, so this checks the bridge's conversion.
  bridge.openURL("https://example.org/caf\xc3\xa9/\xf0\x9f\xa9\xba");  // é and a stethoscope emoji
  // The length of 26 (20 for the address, 6 for the rest) keeps the embedded zero byte. 0xff can't
  // begin a character and 0xc3 lacks its second byte, so each becomes one U+FFFD while the bracket
  // after them survives.
  bridge.openURL(std::string("https://example.org/\xff\xc3(x\0y", 26));
  EXPECT_EQ(takeCalls(kActivity),
            u"https://example.org/caf\u00e9/\U0001FA7A\n"
            u"https://example.org/\uFFFD\uFFFD(x\u0000y\n"s);
}

TEST_F(JniHostTest, AThrowingHostMethodLeavesNoPendingException) {
  platform::JniHostBridge bridge;
  bridge.showInterstitial("throw");
  EXPECT_FALSE(testEnv()->ExceptionCheck());
  // The exception is reported once. The next call must still reach Java, which a pending exception
  // would prevent.
  EXPECT_EQ(logs_.size(), 1u);
  bridge.showInterstitial("main");
  EXPECT_EQ(takeCalls(kAd), u"main\n");
}

TEST_F(JniHostTest, AThreadUnknownToTheVmIsAttachedForTheCall) {
  // Starts as a value the check below rejects, so only the worker's GetEnv can satisfy it.
  jint afterwards = JNI_OK;
  std::thread worker([&afterwards] {
    platform::JniHostBridge bridge;
    bridge.showInterstitial("mid");
    bridge.openURL("https://example.org/from-thread");
    JNIEnv* env = nullptr;
    afterwards = testVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  });
  // The join comes first because the worker writes the variable read next.
  worker.join();
  EXPECT_EQ(afterwards, JNI_EDETACHED);  // attached for the call only
  EXPECT_EQ(takeCalls(kAd), u"mid\n");
  EXPECT_EQ(takeCalls(kActivity), u"https://example.org/from-thread\n");
}

TEST_F(JniHostTest, WithoutAVmTheCallsAreSkipped) {
  platform::setJavaVM(nullptr);
  platform::JniHostBridge bridge;
  bridge.showInterstitial("main");
  bridge.openURL("https://example.org");
  // One line for each skipped call.
  EXPECT_EQ(logs_.size(), 2u);
  platform::setJavaVM(testVM());
  EXPECT_EQ(takeCalls(kAd), u"");
}

TEST_F(JniHostTest, RendererEntryForwardsTheSurfaceSize) {
  // Two sizes in a row must both arrive, in order, with none merged or dropped.
  rendererInits.clear();
  Java_org_wardmedic_engine_EngineRenderer_nativeInit(testEnv(), nullptr, 1080, 1920);
  Java_org_wardmedic_engine_EngineRenderer_nativeInit(testEnv(), nullptr, 720, 1280);
  EXPECT_EQ(rendererInits, (std::vector<std::pair<int, int>>{{1080, 1920}, {720, 1280}}));
}

}  // namespace
