// The page side of Tessel's web front end, run before the game starts: the player's data folder
// on IndexedDB, the data lock that keeps two tabs from saving over each other, Web Audio, and
// a short notice line for what the player should know.
'use strict';
Module.tessel = Module.tessel || {};
(function (t) {
  t.framesDrawn = 0;
  t.storageBroken = false;
  t.lockRefused = false;
  const args = Module.arguments || [];
  const at = args.indexOf('--data-dir');
  const dataDir = at >= 0 && args[at + 1] ? args[at + 1] : '/data';

  // A line over the game that does not stop it (the page's own box is for what does).
  t.say = function (text) {
    let notice = document.getElementById('tessel-notice');
    if (!notice) {
      notice = document.createElement('div');
      notice.id = 'tessel-notice';
      notice.setAttribute('role', 'status');
      const s = notice.style;
      s.position = 'fixed';
      s.left = '0';
      s.right = '0';
      s.top = 'env(safe-area-inset-top, 0)';
      s.padding = '8px 12px';
      s.background = 'rgba(20, 26, 38, 0.92)';
      s.color = '#f2f4f8';
      s.font = '15px sans-serif';
      s.textAlign = 'center';
      s.pointerEvents = 'none';
      s.zIndex = '10';
      document.body.appendChild(notice);
    }
    notice.textContent = text;
  };

  t.screenText = function () {
    return Module._tessel_screen_text ? UTF8ToString(Module._tessel_screen_text()) : '';
  };

  // The page's file system, for the browser tests' damaged-profile case.
  t.files = function () { return FS; };

  t.ready = function () {
    t.readyAt = performance.now();
  };

  // The device's safe areas (notch, home bar) in CSS pixels.
  t.safeArea = function () {
    let probe = document.getElementById('tessel-safe-area');
    if (!probe) {
      probe = document.createElement('div');
      probe.id = 'tessel-safe-area';
      const s = probe.style;
      s.position = 'fixed';
      s.visibility = 'hidden';
      s.pointerEvents = 'none';
      s.paddingTop = 'env(safe-area-inset-top, 0px)';
      s.paddingRight = 'env(safe-area-inset-right, 0px)';
      s.paddingBottom = 'env(safe-area-inset-bottom, 0px)';
      s.paddingLeft = 'env(safe-area-inset-left, 0px)';
      document.body.appendChild(probe);
    }
    const c = getComputedStyle(probe);
    return [parseFloat(c.paddingLeft) || 0, parseFloat(c.paddingRight) || 0,
            parseFloat(c.paddingTop) || 0, parseFloat(c.paddingBottom) || 0];
  };

  // Every change in the data folder goes to IndexedDB at once; changes made while a write is
  // under way follow as soon as it ends.
  let syncing = false;
  let again = false;
  t.persisted = 0;
  t.persist = function () {
    if (t.storageBroken) return;
    ++t.persisted;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        t.storageBroken = true;
        console.warn('Tessel: the browser refused to store the game\'s data: ' + error);
      }
      if (again) {
        again = false;
        t.persist();
      }
    });
  };
  t.pendingWrites = function () { return syncing || again; };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('tessel-data-folder');
    let waiting = 2;
    const settled = function () {
      if (--waiting === 0) removeRunDependency('tessel-data-folder');
    };
    try {
      FS.mkdirTree(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      FS.syncfs(true, function (error) {
        if (error) {
          t.storageBroken = true;
          console.warn('Tessel: no stored data in this browser (' + error + '); playing on');
        }
        settled();
      });
    } catch (error) {
      t.storageBroken = true;
      console.warn('Tessel: the browser offers no storage (' + error + '); playing on');
      settled();
    }
    // One tab holds the data for as long as it is open; another tab plays without saving.
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('tessel-data', { ifAvailable: true }, function (lock) {
        if (!lock) {
          t.lockRefused = true;
          t.say('Tessel is already open in another tab: this tab plays on without saving.');
          settled();
          return null;
        }
        settled();
        return new Promise(function () {});  // held until the tab closes
      }).catch(function (error) {
        console.warn('Tessel: no data lock (' + error + ')');
        settled();
      });
    } else {
      settled();
    }
  });

  // Web Audio: the context starts on the player's first touch, as browsers require.
  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  const audio = { ctx: null, buffers: [], voices: new Map(), next: 1 };
  if (AudioContextType) {
    try {
      audio.ctx = new AudioContextType();
    } catch (error) {
      console.warn('Tessel: no sound (' + error + ')');
    }
  }
  const wake = function () {
    if (audio.ctx && audio.ctx.state === 'suspended') audio.ctx.resume();
  };
  for (const name of ['pointerdown', 'touchend', 'keydown', 'mousedown']) {
    window.addEventListener(name, wake, { capture: true, passive: true });
  }
  // A hidden page is silent: music and effects stop with it and go on when it is shown.
  let wasRunning = false;
  document.addEventListener('visibilitychange', function () {
    if (!audio.ctx) return;
    if (document.hidden) {
      wasRunning = audio.ctx.state === 'running';
      if (wasRunning) audio.ctx.suspend();
    } else if (wasRunning) {
      audio.ctx.resume();
    }
  });
  const start = function (voice, offset) {
    const source = audio.ctx.createBufferSource();
    source.buffer = voice.buffer;
    source.loop = voice.loop;
    source.playbackRate.value = voice.pitch;
    source.connect(voice.gain);
    source.onended = function () {
      if (voice.source === source && !voice.paused) voice.done = true;
    };
    voice.source = source;
    voice.startedAt = audio.ctx.currentTime - offset / voice.pitch;
    source.start(0, offset);
  };
  Module.tesselAudio = {
    buffer: function (samples, frames, channels, rate) {
      if (!audio.ctx || channels < 1) return -1;
      const buffer = audio.ctx.createBuffer(channels, frames, rate);
      const data = HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels);
      for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i) out[i] = data[i * channels + c] / 32768;
      }
      audio.buffers.push(buffer);
      return audio.buffers.length - 1;
    },
    play: function (buffer, volume, pitch, loop) {
      if (!audio.ctx || !audio.buffers[buffer]) return -1;
      const gain = audio.ctx.createGain();
      gain.gain.value = volume;
      gain.connect(audio.ctx.destination);
      const voice = { buffer: audio.buffers[buffer], gain: gain, loop: loop,
                      pitch: pitch > 0 ? pitch : 1, paused: false, done: false, offset: 0 };
      const id = audio.next++;
      audio.voices.set(id, voice);
      start(voice, 0);
      return id;
    },
    call: function (id, what, value) {
      const voice = audio.voices.get(id);
      if (!voice) return;
      if (what === 0) {
        voice.gain.gain.value = value;
      } else if (what === 1) {
        voice.pitch = value > 0 ? value : 1;
        if (voice.source) voice.source.playbackRate.value = voice.pitch;
      } else if (what === 2 && !voice.paused && !voice.done) {
        voice.paused = true;
        voice.offset = ((audio.ctx.currentTime - voice.startedAt) * voice.pitch) %
                       voice.buffer.duration;
        voice.source.stop();
      } else if (what === 3 && voice.paused) {
        voice.paused = false;
        start(voice, voice.offset);
      } else if (what === 4) {
        voice.done = true;
        voice.paused = false;
        try { voice.source.stop(); } catch (error) { /* already ended */ }
        voice.gain.disconnect();
        audio.voices.delete(id);
      }
    },
    // For the browser tests: whether sound runs, and how many sounds were started.
    state: function () { return audio.ctx ? audio.ctx.state : 'none'; },
    started: function () { return audio.next - 1; },
    playing: function (id) {
      const voice = audio.voices.get(id);
      if (!voice) return 0;
      if (voice.done) {
        voice.gain.disconnect();
        audio.voices.delete(id);
        return 0;
      }
      return 1;
    },
  };
})(Module.tessel);
