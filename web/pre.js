// The page's side of the game, run before the game starts.
//  - Options from the address: ?seed=N fixes the random source, ?clock=manual lets the
//    page's tests move game time themselves (wardmedicAdvance).
//  - Progress: the folder /progress lives in the browser's persistent storage; it is
//    read before main runs and written back after every flush of the store.
//  - The browser's back gesture is the game's Back key.
//  - Sound starts at the first touch, click or key.
(function () {
  var params = new URLSearchParams(window.location.search);
  var seed = params.has('seed') ? Number(params.get('seed')) : -1;
  Module.wardmedicOptions = {
    seed: isFinite(seed) && seed >= 0 ? Math.floor(seed) : -1,
    manualClock: params.get('clock') === 'manual'
  };

  var syncing = false, again = false;
  Module.wardmedicStoreIdle = function () { return !syncing && !again; };
  Module.wardmedicSyncStore = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('wardmedic: progress not saved in this browser: ' + err);
      if (again) { again = false; Module.wardmedicSyncStore(); }
    });
  };

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir('/progress');
    try {
      FS.mount(IDBFS, {}, '/progress');
    } catch (e) {
      console.warn('wardmedic: no persistent storage (' + e + '); progress lasts this visit');
      return;
    }
    addRunDependency('wardmedic-progress');
    FS.syncfs(true, function (err) {
      if (err) console.warn('wardmedic: progress cannot be read in this browser (' + err + '); starting anew');
      removeRunDependency('wardmedic-progress');
    });
  });

  // A history entry to step back from: the browser's back gesture then stays in the page
  // and is the Back key. Browsers skip entries made without a user's gesture, so the
  // entry is made at a touch, a click or a key, and again after each use.
  var armed = false;
  function arm() {
    if (armed) return;
    armed = true;
    history.pushState({ wardmedicBack: true }, '');
  }
  ['pointerdown', 'keydown', 'touchstart'].forEach(function (type) {
    window.addEventListener(type, arm, true);
  });
  window.addEventListener('popstate', function () {
    armed = false;
    if (runtimeInitialized && Module._wardmedic_back) Module._wardmedic_back();
  });

  // Sound: a browser lets the audio context start only inside a user's gesture, and it
  // counts the end of a touch, a click or a key as one, not the start of a touch (and the
  // game's touch handling suppresses the mouse events a touch would bring). Each of these
  // tries again while the context is not running (at first, or after the browser
  // suspended it).
  function resumeSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });

  // Test and benchmark entries.
  Module.wardmedicState = function () { return JSON.parse(UTF8ToString(Module._wardmedic_state())); };
  Module.wardmedicAdvance = function (seconds) { Module._wardmedic_advance(seconds); };
  Module.wardmedicFrameStats = function () { return JSON.parse(UTF8ToString(Module._wardmedic_frame_stats())); };
})();
