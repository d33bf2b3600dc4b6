// The page's side of the game, run before the game starts.
//  - Options from the address: ?seed=N fixes the random source, ?clock=manual lets the
//    page's tests move game time themselves (wardmedicAdvance).
//  - Progress: the folder /progress lives in the browser's persistent storage; it is
//    read before main runs and merged and written back after every flush of the store.
//  - The browser's back gesture is the game's Back key.
//  - Sound starts at the first touch, click or key.
(function () {
  var params = new URLSearchParams(window.location.search);
  var seed = params.has('seed') ? Number(params.get('seed')) : -1;
  Module.wardmedicOptions = {
    seed: isFinite(seed) && seed >= 0 ? Math.floor(seed) : -1,
    manualClock: params.get('clock') === 'manual'
  };

  // Progress. The folder /progress holds the browser's stored copy (IndexedDB), read
  // before main runs. A save runs in a lock the game's tabs share: read the stored copy
  // into the folder again, let the game merge its changes into it by each key's rule,
  // store the result and tell the other tabs, which read it in the same way and take it
  // in at their next scene. Saves also when the page is hidden or closed with changes
  // still unsaved. A storage connection the browser closed (the site's data cleared, say)
  // is opened again, and the game's progress written again.
  var progress = { queue: Promise.resolve(), pending: 0, saveQueued: false, again: false, said: {} };
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('wardmedic-progress') : null;
  Module.wardmedicStoreChannel = channel;
  Module.wardmedicStoreIdle = function () { return progress.pending === 0; };

  function sayOnce(what, text) {
    if (progress.said[what]) return;
    progress.said[what] = true;
    console.log('wardmedic: ' + text);
  }
  // Runs work(done) alone among the game's tabs, after this tab's earlier work.
  function locked(work) {
    var run = function () { return new Promise(work); };
    progress.pending++;
    progress.queue = progress.queue.then(function () {
      return navigator.locks ? navigator.locks.request('wardmedic-progress', run) : run();
    }).catch(function (e) {
      console.warn('wardmedic: progress storage: ' + e);
    }).then(function () { progress.pending--; });
  }
  function forgetConnection(why) {
    var db = IDBFS.dbs['/progress'];
    if (!db) return;
    delete IDBFS.dbs['/progress'];
    try { db.close(); } catch (e) {}
    progress.again = true;
    sayOnce('reopened', 'the progress storage was closed (' + why + '); it is opened again and progress written again');
  }
  // The connection is kept by the runtime; one the browser closes is dropped, so the
  // next use opens a new one.
  function watchConnection() {
    var db = IDBFS.dbs['/progress'];
    if (!db || db.wardmedicWatched) return;
    db.wardmedicWatched = true;
    db.onclose = function () { if (IDBFS.dbs['/progress'] === db) forgetConnection('closed by the browser'); };
    db.onversionchange = function () { if (IDBFS.dbs['/progress'] === db) forgetConnection('changed elsewhere'); };
  }
  // FS.syncfs, tried once more on a new connection when it fails.
  function sync(populate, done) {
    FS.syncfs(populate, function (err) {
      if (!err) { watchConnection(); return done(null); }
      forgetConnection(err);
      FS.syncfs(populate, function (err2) { watchConnection(); done(err2); });
    });
  }

  Module.wardmedicSaveStore = function () {
    if (progress.saveQueued) return;  // the save waiting in the queue takes this change too
    progress.saveQueued = true;
    locked(function (done) {
      progress.saveQueued = false;
      sync(true, function (err) {
        if (err) sayOnce('read', 'the stored progress cannot be read (' + err + '); saving this tab\'s');
        var again = progress.again;
        progress.again = false;
        if (!Module._wardmedic_store_save(again ? 1 : 0) && again) progress.again = true;
        sync(false, function (err) {
          if (err) console.warn('wardmedic: progress not saved in this browser: ' + err);
          else if (channel) try { channel.postMessage('saved'); } catch (e) {}
          done();
        });
      });
    });
  };
  if (channel) channel.onmessage = function () {
    if (!runtimeInitialized) return;  // the game reads the stored copy when it starts
    locked(function (done) {
      sync(true, function () {
        Module._wardmedic_store_reload();
        done();
      });
    });
  };
  function saveIfUnsaved() {
    if (runtimeInitialized && Module._wardmedic_store_unsaved && Module._wardmedic_store_unsaved())
      Module.wardmedicSaveStore();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') saveIfUnsaved();
  });
  window.addEventListener('pagehide', saveIfUnsaved);
  // Without this a mobile browser may clear the site's storage when space runs low.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function (p) { return p || navigator.storage.persist(); })
      .then(function (p) { if (!p) console.log('wardmedic: the browser may clear stored progress when space runs low'); })
      .catch(function () {});
  }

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
    sync(true, function (err) {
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
  Module.wardmedicSetProgress = function (key, value) {
    withStackSave(function () {
      var n = lengthBytesUTF8(key) + 1, p = stackAlloc(n);
      stringToUTF8(key, p, n);
      Module._wardmedic_set_progress(p, value);
    });
  };
})();
