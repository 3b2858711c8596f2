'use strict';
// Starts Tessel in the page: checks what the browser offers, loads the data package and then
// the game, says in words what went wrong when something is missing, and registers the service
// worker that lets a second visit play offline. No inline script: the page's policy allows
// scripts from this site's own files only.
(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const box = document.getElementById('message');
  const boxText = document.getElementById('message-text');
  let stopped = false;
  let lastError = '';
  let started = false;

  function showMessage(text) {
    if (stopped) return;
    stopped = true;
    loading.hidden = true;
    canvas.style.visibility = 'hidden';
    boxText.textContent = text;
    box.hidden = false;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showMessage('This browser cannot run WebAssembly, which Tessel needs. ' +
                'Please open the page in an up-to-date browser.');
    return;
  }
  // Asked of a canvas of its own, so the game's canvas keeps the context settings it asks for.
  const probe = document.createElement('canvas');
  if (!(probe.getContext('webgl2') || probe.getContext('webgl'))) {
    showMessage('This browser does not offer WebGL (or has it switched off), which Tessel ' +
                'needs to draw. Please turn on hardware acceleration or try another browser.');
    return;
  }

  // A data package or game file that cannot be fetched ends up here as an uncaught error.
  window.addEventListener('error', function (event) {
    const text = String((event && (event.message || event.error)) || '');
    if (/data file|\.data|tessel-data/i.test(text)) {
      showMessage('The game\'s data could not be loaded. Check the connection and reload the page.');
    }
  });

  window.Module = {
    canvas: canvas,
    // Where the data package puts the resources, and where the player's data folder lives.
    arguments: ['--resources', '/resources', '--data-dir', '/data'],
    print: function (text) { console.log(text); },
    printErr: function (text) {
      lastError = text;
      console.warn(text);
    },
    locateFile: function (path) { return path; },
    onRuntimeInitialized: function () {
      started = true;
      loading.hidden = true;
    },
    onAbort: function (what) {
      showMessage(started
        ? 'Tessel stopped because of an error (' + String(what) + '). Reload the page to go on.'
        : 'The game could not be loaded. Check the connection and reload the page.');
    },
    // Called whenever the game ends itself (a page keeps its runtime, so onExit never comes).
    quit: function (status, toThrow) {
      if (status !== 0) {
        showMessage('Tessel could not start' +
                    (lastError ? ': ' + lastError.replace(/^tessel: /, '') : '.'));
      }
      throw toThrow;
    },
  };

  function load(src, what) {
    return new Promise(function (resolve, reject) {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = function () { reject(new Error(what)); };
      document.body.appendChild(script);
    });
  }

  load('tessel-data.js', 'data')
    .then(function () { return load('tessel-web.js', 'game'); })
    .catch(function (error) {
      showMessage(error.message === 'data'
        ? 'The game\'s data could not be loaded. Check the connection and reload the page.'
        : 'The game could not be loaded. Check the connection and reload the page.');
    });

  // Offline play after one visit. Service workers need HTTPS or localhost; elsewhere the game
  // simply plays online.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.info('No offline play: ' + error);
      });
    });
  }
})();
