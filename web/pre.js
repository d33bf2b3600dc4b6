// The page's side of the game, run before the game starts.
//  - Options from the address: ?seed=N fixes the random source, ?clock=manual lets the
//    page's tests move game time themselves (wardmedicAdvance).
//  - Progress: the folder /progress lives in the browser's persistent storage; it is
//    read before main runs and merged and written back after every flush of the store.
//  - The browser's back gesture is the game's Back key.
//  - Sound starts at the first touch, click or key.
//  - The game's files: the code and the first asset package before the game starts, the
//    other packages while it runs.
(function () {
  // Start-up's steps as Performance marks (wardmedic-…), for the benchmark and the
  // browser's own tracing.
  function mark(what) { if (performance.mark) performance.mark('wardmedic-' + what); }
  Module.wardmedicMark = mark;
  mark('script');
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

  // Files. The game's code (index.wasm) and the first asset package (the title's and the
  // map's files) arrive before the game starts, and the loading bar counts both. The
  // other packages follow one at a time once the game runs, in the order the game reaches
  // their scenes; a scene whose package has not arrived yet is built once it has (the
  // wait is drawn by the game: wardmedicSceneArrived). A connection lost before the game
  // starts is said, with a button that fetches what is still missing; a later package is
  // simply fetched again a little later. Once every package is here the page keeps an
  // offline copy (the service worker).
  var files = Module.wardmedicFiles || { wasm: 0, packages: [] };
  var packages = files.packages;
  var load = { got: {}, arrived: [], retries: [], all: false };
  Module.wardmedicLoad = load;

  function showProgress() {
    var total = files.wasm + (packages.length ? packages[0].bytes : 0);
    var got = (load.got.wasm || 0) + (load.got[0] || 0);
    if (!total) return;
    document.getElementById('fill').style.width = (100 * Math.min(got, total) / total).toFixed(1) + '%';
    if (!load.retries.length)  // else the message about the lost connection stays
      document.getElementById('status').textContent =
        'Loading… ' + (got / 1048576).toFixed(1) + ' of ' + (total / 1048576).toFixed(1) + ' MB';
  }
  // The body of a response, counted as it arrives.
  function counted(body, onBytes) {
    var reader = body.getReader(), n = 0;
    return new ReadableStream({
      pull: function (c) {
        return reader.read().then(function (r) {
          if (r.done) return c.close();
          n += r.value.byteLength;
          onBytes(n);
          c.enqueue(r.value);
        });
      },
      cancel: function (why) { return reader.cancel(why); }
    });
  }
  function fetchOk(url) {
    return fetch(url).then(function (r) {
      if (!r.ok) throw new Error(url + ': HTTP ' + r.status);
      return r;
    });
  }
  // Package i's bytes, whole.
  function fetchPackage(i) {
    var p = packages[i];
    return fetchOk(p.file).then(function (r) {
      return new Response(counted(r.body, function (n) { load.got[i] = n; if (i === 0) showProgress(); })).arrayBuffer();
    }).then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      if (bytes.length !== p.bytes) throw new Error(p.file + ': ' + bytes.length + ' of ' + p.bytes + ' bytes');
      return bytes;
    });
  }
  // Package i's files into /assets (they lie one after another in it); the file system
  // takes files once the code's memory is there.
  function unpack(i, bytes) {
    packages[i].files.forEach(function (f) {
      var path = '/assets/' + f[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(f[1], f[1] + f[2]), { canOwn: true });
    });
    load.got[i] = packages[i].bytes;
    load.arrived[i] = true;
  }
  // A file the game cannot start without did not arrive: said, and `again` waits for the button.
  function lost(error, again) {
    console.log('wardmedic: the game\'s files did not arrive (' + error + ')');
    load.retries.push(again);
    var offline = error instanceof TypeError || !navigator.onLine;
    document.getElementById('status').textContent = offline ?
      'The connection was lost while the game was loading. Check the network, then try again.' :
      'Part of the game could not be fetched (' + error.message + '). Try again in a moment.';
    document.getElementById('retry').style.display = 'block';
  }
  Module.wardmedicRetry = function () {
    document.getElementById('retry').style.display = 'none';
    document.getElementById('status').textContent = 'Loading…';
    var again = load.retries;
    load.retries = [];
    again.forEach(function (f) { f(); });
  };

  var storageOpened = Promise.resolve();
  // The code, compiled while it arrives.
  Module.instantiateWasm = function (imports, receive) {
    function attempt() {
      fetchOk('index.wasm').then(function (r) {
        var body = new Response(counted(r.body, function (n) { load.got.wasm = n; showProgress(); }),
                                { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.instantiateStreaming ? WebAssembly.instantiateStreaming(body, imports) :
          body.arrayBuffer().then(function (b) { return WebAssembly.instantiate(b, imports); });
      }).then(function (result) { mark('code'); receive(result.instance, result.module); },
              function (e) { lost(e, attempt); });
    }
    attempt();
    // The stored progress's connection is opened while the code compiles (a first visit
    // creates the database); the read before main reuses it.
    storageOpened = new Promise(function (resolve) {
      try { IDBFS.getDB('/progress', function () { resolve(); }); } catch (e) { resolve(); }
    });
    return {};
  };

  var firstArrived = new Promise(function (resolve) {
    function attempt() { fetchPackage(0).then(resolve, function (e) { lost(e, attempt); }); }
    if (packages.length) attempt(); else resolve();
  });
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    if (!packages.length) return;
    addRunDependency('wardmedic-assets');
    firstArrived.then(function (bytes) {
      mark('first-package');
      unpack(0, bytes);
      removeRunDependency('wardmedic-assets');
    });
  });
  function fetchRest(i) {
    if (i >= packages.length) {
      load.all = true;
      keepOfflineCopy();
      return;
    }
    fetchPackage(i).then(function (bytes) {
      unpack(i, bytes);
      fetchRest(i + 1);
    }, function (e) {
      console.log('wardmedic: ' + packages[i].file + ' did not arrive (' + e.message + '); fetching it again');
      setTimeout(function () { fetchRest(i); }, 2000);
    });
  }
  Module.postRun = [].concat(Module.postRun || []);
  Module.postRun.push(function () { fetchRest(1); });

  // How much of what scene `name` needs has arrived, 0 to 1: every package up to the one
  // that names it (all of them for a scene no package names).
  Module.wardmedicSceneArrived = function (name) {
    var last = packages.length - 1;
    for (var i = 0; i < packages.length; i++) if (packages[i].scenes.indexOf(name) >= 0) { last = i; break; }
    var total = 0, got = 0, all = true;
    for (var j = 0; j <= last; j++) {
      total += packages[j].bytes;
      got += load.arrived[j] ? packages[j].bytes : Math.min(load.got[j] || 0, packages[j].bytes);
      all = all && !!load.arrived[j];
    }
    return all ? 1 : total ? Math.min(got / total, 0.999) : 0;
  };
  // After the first visit the game's files come from the service worker's cache, offline too.
  function keepOfflineCopy() {
    if ('serviceWorker' in navigator)
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.log('wardmedic: no offline copy (' + e + ')'); });
  }

  Module.preRun.push(function () {
    FS.mkdir('/progress');
    try {
      FS.mount(IDBFS, {}, '/progress');
    } catch (e) {
      console.warn('wardmedic: no persistent storage (' + e + '); progress lasts this visit');
      return;
    }
    addRunDependency('wardmedic-progress');
    storageOpened.then(function () {
      sync(true, function (err) {
        if (err) console.warn('wardmedic: progress cannot be read in this browser (' + err + '); starting anew');
        mark('progress');
        removeRunDependency('wardmedic-progress');
      });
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
  // game's touch handling suppresses the mouse events a touch would bring). The context is
  // made at the first of these (making one takes long enough to hold up the start-up, and
  // it could not play before anyway), and the game's sound opens on it; each later one
  // tries again while the context is not running (after the browser suspended it).
  function resumeSound() {
    if (typeof AudioContext === 'undefined') return;
    if (!Module.SDL2 || !Module.SDL2.audioContext) {
      Module.SDL2 = Module.SDL2 || {};
      Module.SDL2.audioContext = new AudioContext();
      autoResumeAudioContext(Module.SDL2.audioContext);
      if (runtimeInitialized && Module._wardmedic_sound_allowed) Module._wardmedic_sound_allowed();
    }
    var ctx = Module.SDL2.audioContext;
    if (ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume();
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
