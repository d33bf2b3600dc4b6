#pragma once
// The frame the three examination scenes share: the patient on the bed with its face
// cycle, the tray and its picks, the target rings, the measuring bar, the stethoscope
// and ECG (chest and lung), the thermometer and its reading (ear and lung), the drip,
// the oxygen mask, the x-ray machine with its scope window, and the finishing button.
//
// A scene derives from its scene base and from ExamFrame:
//   class CheckupScene : public MainScene, public ExamFrame
// Its set-up calls openExam(this, links), builds its layout table (its own rows among
// the frame's, ExamFrameLayout.h) with placeExam, adds its own instruments, and ends
// with readyExam. Its step functions open their steps through openStep, and its touch
// handlers call the shared touch branches in the order its steps need. Every instrument
// is a frame::DragTool; the frame keeps the step order, the rings, the bar, the bursts
// and the face.
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Particles.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "shared/DragTool.h"
#include "shared/Layout.h"
#include "shared/SceneBase.h"
#include "shared/ToolTray.h"

// What an examination needs of the x-ray scope layer and of the map. The scene layer
// supplies it, so the frame knows neither class.
struct ExamLinks {
  engine::Layer* (*newScope)();                 // a fresh scope layer, or null
  void (*moveScopeWindow)(engine::Vec2 finger);  // the scope's window follows the machine
  engine::Node* (*finding)();                   // the marker the probe must reach
  engine::Node* (*scopePatient)();              // pulses with the machine at the finding
  engine::Node* (*scopeTimer)();                // carries the call of xrayDone
  engine::Scene* (*mapScene)();                 // where the Back key leads
  engine::Rect (*scopeWindow)();                // the scope's window, in design points
};

class ExamFrame {
 public:
  virtual ~ExamFrame() = default;

  // Tag of the scope layer among the scene's children.
  static constexpr int kScopeTag = 111;

  // ---- nodes (owned by the scene graph); the window size and the background (which
  // also carries the face cycle) are the scene base's.
  engine::Sprite* patientBody = nullptr;
  engine::Sprite* eyesClosed = nullptr;
  engine::Sprite* faceNeutral = nullptr;
  engine::Sprite* hair = nullptr;
  engine::Sprite* facePain = nullptr;
  engine::Sprite* faceSmile = nullptr;
  engine::Sprite* faceNeutral2 = nullptr;
  engine::Sprite* tray = nullptr;
  // Heart listening (chest and lung): tray pictures, instruments and the monitor.
  engine::Sprite* trayTool2 = nullptr;  // stethoscope on the tray
  engine::Sprite* trayTool3 = nullptr;  // ECG leads on the tray
  engine::Sprite* stethoscope = nullptr;
  engine::Sprite* stethoTip = nullptr;
  engine::Sprite* heartPicture = nullptr;
  engine::Sprite* ecgMonitor = nullptr;
  engine::Sprite* ecgScreen = nullptr;  // "checkupscene/ecg/3.png", child of the monitor
  engine::Sprite* ecgTrace = nullptr;
  engine::Sprite* ecgLeads = nullptr;
  engine::Sprite* ecgLeadsTip = nullptr;
  // The thermometer (ear and lung): instrument and tray picture in one, and its reading.
  engine::Sprite* thermometer = nullptr;
  engine::Sprite* readingPanel = nullptr;
  engine::Sprite* readingPanel2 = nullptr;
  engine::Sprite* readingPanel3 = nullptr;
  engine::Sprite* trayTool4 = nullptr;  // the saline drip: tray picture and instrument
  engine::Sprite* trayTool5 = nullptr;  // the oxygen mask on the tray
  engine::Sprite* targetRingA = nullptr;
  engine::Sprite* targetRingB = nullptr;
  engine::Sprite* bandage = nullptr;
  engine::Sprite* oxygenMask = nullptr;
  engine::Sprite* maskTip = nullptr;
  engine::Sprite* steam = nullptr;
  engine::Sprite* oxygenGauge = nullptr;
  engine::Sprite* finishOverlay = nullptr;
  engine::Sprite* finishButton = nullptr;
  engine::Sprite* hintHand = nullptr;
  engine::Sprite* xrayMachine = nullptr;
  engine::Sprite* xrayProbe = nullptr;
  engine::Sprite* xrayLabel = nullptr;
  engine::Sprite* barCover = nullptr;
  engine::ProgressTimer* progressBar = nullptr;
  engine::ParticleSystem* completionBurst = nullptr;
  engine::Layer* scopeLayer = nullptr;  // child with kScopeTag once the machine was dragged

  // ---- state: the step flags
  unsigned xraySoundId = 0;
  bool thermoStep = false;
  bool stethoStep = false;
  bool ecgStep = false;
  bool dripStep = false;
  bool maskStep = false;
  bool xrayStep = false;
  bool scopePending = false;
  bool finishEnabled = false;

  // ---- step functions shared by the three scenes
  void showAd();
  // The idle face cycle (a scene without one overrides callFace with an empty body).
  virtual void callFace();
  void faceExpressions1();
  void faceExpressions2();
  void faceExpressions3();
  void faceExpressions4();
  void faceExpressions5();
  // Opens the x-ray step at the end of the steam after the mask: the machine comes down.
  void xray();
  // Opens the finishing button 2.4 s after the finding: the machine leaves.
  void xrayDone();
  void showNext();
  // The thermometer reading, then `flagStetho` 2 s after it ends.
  void drip();
  void temp1Fun();
  void temp2Fun();
  void temp3Fun();
  // The steps each scene opens in its own way.
  virtual void flagStetho() {}
  virtual void flagEcg() {}
  virtual void showHeart() {}
  virtual void flagOxygen() {}

 protected:
  // The set-up's opening: on the scene, the interstitial 1 s later; the opening voice
  // line; then beginExam.
  void openExam(frame::SceneBase* scene, const ExamLinks& links);
  // Remembers the scene and its links; the window size is read here.
  void beginExam(frame::SceneBase* scene, const ExamLinks& links);
  // Builds the scene's layout table, then the measuring bar; starts the frame's
  // recurring animations and arms the frame's instruments on the pictures the table made.
  template <class S>
  void placeExam(S& scene, const frame::Layout<S>& table) {
    frame::place(scene, &scene, scene.screenSize, table);
    startFrame();
  }
  // The set-up's common tail: the scope layer awaited, the completion burst, the Back key
  // and touch input, then the face cycle.
  void readyExam();

  // Differences between the scenes, set in their set-up after placeExam.
  bool xrayLeavesHidden = true;  // xrayDone hides the machine at once (else it slides out)
  // The machine can be grabbed only in its step.
  void xrayGrabNeedsStep(bool needed) { xrayTool.grabNeedsStep = needed; }

  // What a step function does to open its step: the previous step's picture greyed out,
  // the new instrument's tray picture offered, the voice line, the rings moved on.
  struct StepOpening {
    bool* flag;                             // set last
    const char* voice;
    engine::Sprite* offer;                  // to full opacity
    engine::Sprite* greyOut = nullptr;      // to 100
    bool pulse = true;                      // the tray pulse on `offer`
    std::optional<engine::Vec2> ringsTo{};  // both rings move there (else they stay)
    bool barOut = false;                    // the measuring bar slides out first
    std::optional<engine::Vec2> burstAt{};  // the burst's place (else the rings')
  };
  // In this order: bar slide-out, face cycle, burst, voice, tray pictures, rings, flag.
  void openStep(const StepOpening& step);
  // The heart picture and the ECG monitor hidden (the steps after the ECG).
  void monitorOff();

  // ---- conventions
  // Timed call on a node: delay, then fn.
  template <class T>
  void after(engine::Node* on, float seconds, void (T::*fn)()) {
    T* self = static_cast<T*>(this);
    runLater(on, seconds, [self, fn] { (self->*fn)(); });
  }
  void runLater(engine::Node* on, float seconds, std::function<void()> fn);
  // Of the four faces, `face` alone is shown.
  void showOnlyFace(engine::Sprite* face);
  // The face cycle stopped, the neutral face alone.
  void calmFace();
  void painFace();
  void releaseFace();
  // The pictures on the tray, whose touch areas stop half-way to each other (the
  // frame's; a scene adds its own after placeExam).
  std::vector<const engine::Node*> trayRow;
  // An instrument that stands on the tray taken by a finger on its area.
  bool grabFromTray(frame::DragTool& tool, engine::Vec2 p);
  // Tray pick: T at 255 under P → click, calm face, T taken, rings on.
  bool trayPick(engine::Sprite* trayPicture, engine::Vec2 p);
  // A held instrument is let go: true when it was held (the face relaxes).
  bool letGo(frame::DragTool& tool);
  // An instrument of an open step taken (by the finger on it where it needs one): pain face.
  bool take(frame::DragTool& tool, engine::Vec2 p);
  // The tray pick of the tool's tray picture, which shows its instrument (and
  // `alsoShown`), then, on its own, the tool taken.
  bool pickAndTake(frame::DragTool& tool, engine::Vec2 p, std::initializer_list<engine::Node*> alsoShown = {});
  // An instrument taken by a touch anywhere, its own tray picture: rings shown, calm
  // face, its pulse (or glide home) stopped, pain face.
  bool takeAnywhere(frame::DragTool& tool);
  // A held instrument of an open step follows the finger; true when it has just reached
  // the ring (both rings are hidden and its step is closed then).
  bool reachesRing(frame::DragTool& tool, engine::Vec2 p);
  void showRings(bool visible);
  void moveRings(engine::Vec2 p);
  engine::Vec2 ringCentre() const;
  void barSlideIn();
  void barSlideOut();
  void fill(float seconds);
  void burstAt(engine::Vec2 p);

  // ---- shared touch branches (touch-down: whether it acted; touch-move: whether the
  // instrument has just reached its place)
  bool grabXray(engine::Vec2 p);
  bool tapFinish(engine::Vec2 p);
  bool grabThermometer(engine::Vec2 p);
  void dragXray(engine::Vec2 p);
  // `timer` carries the 2 s call of flagOxygen.
  bool dragDrip(engine::Vec2 p, engine::Node* timer);
  bool dragMask(engine::Vec2 p);
  bool dragThermometer(engine::Vec2 p);
  // On target: the heart beats (loop id in `beatLoop`), the bar fills over `fillSeconds`,
  // and `flagEcg` opens 4.5 s later on `timer`.
  bool dragStethoscope(engine::Vec2 p, float fillSeconds, engine::Node* timer, unsigned& beatLoop);
  // On target: the monitor runs (loop id in `ecgLoop`), `showHeart` 5 s later on `timer`.
  bool dragLeads(engine::Vec2 p, engine::Node* timer, unsigned& ecgLoop);
  void releaseXray();
  // The heart beats again (loop id in `beatLoop`) over the monitor, the bar slides out,
  // and the leads go home 2 s later.
  void heartOverMonitor(unsigned& beatLoop);
  bool findingInWindow() const;
  // The finding's sounds: the chest scene also clicks.
  virtual void xrayFindingSound();
  // Stops every looping effect of the scene (leaving by Back).
  virtual void stopLoops();
  void leaveForMap();

  // The frame's instruments, armed by placeExam.
  frame::DragTool stethoTool, leadsTool, dripTool, maskTool, thermoTool, xrayTool;

 private:
  void showFinishReady(bool ready);
  // After the table: the bar, the recurring animations of the frame's pictures the scene
  // has, and the frame's instruments.
  void startFrame();

  frame::SceneBase* scene_ = nullptr;
  const ExamLinks* links_ = nullptr;
  frame::MeasuringBar bar;
};
