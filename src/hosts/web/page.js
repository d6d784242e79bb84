// The page around the game, loaded ahead of the compiled program: the
// canvas that shows the VGA picture, the keyboard and the hidden text
// field, WebAudio for the tones, the text mirror for screen readers, and
// the line that offers a new game at the end. The game's side calls
// torvoPage from web_host.cpp.

var torvoPage = (function () {
  'use strict';

  var kWidth = 720;
  var kHeight = 400;
  var kEventTextSize = 1024;
  // The page's own key, as in the desktop window: the picture as large as
  // the window holds it, or back at the largest whole scale. It never
  // reaches the game.
  var kScalingKey = 'F10';

  var canvas = document.getElementById('screen');
  // A canvas drawn apart from the page's other content costs the browser
  // half the work for each blink of the cursor.
  var context = canvas.getContext('2d', {alpha: false, desynchronized: true});
  var field = document.getElementById('typing');
  var mirrorRows = [];
  for (var row = 0; row < 25; ++row) {
    mirrorRows.push(document.getElementById('mirror').appendChild(document.createElement('div')));
  }
  var endLine = document.getElementById('again');
  var language = chooseLanguage();
  speakLanguage();

  var image = null;
  var finished = false;
  var wake = null;
  var audio = null;
  var nextToneStart = 0;

  // The largest whole number of device pixels per picture pixel that fits
  // the window keeps every cell the same; a window smaller than the
  // picture (a phone) gets the picture shrunk to fit instead.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    // At the end, the line that offers a new game stands under the picture.
    var height = window.innerHeight - (endLine.hidden ? 0 : endLine.offsetHeight);
    var scale = Math.floor(Math.min(window.innerWidth * ratio / kWidth, height * ratio / kHeight));
    // Zoomed out below one device pixel a picture pixel, no whole scale fits.
    var fitsWhole = window.innerWidth >= kWidth && height >= kHeight && scale >= 1 && !fillWindow;
    var cssWidth = fitsWhole ? kWidth * scale / ratio
                             : kWidth * Math.min(window.innerWidth / kWidth, height / kHeight);
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssWidth * kHeight / kWidth + 'px';
  }

  // Filled (kScalingKey), the picture takes the whole width or height of
  // the window, its pixels drawn sharp-edged (the canvas is pixelated) and
  // some a device pixel larger than others.
  var fillWindow = false;
  function switchScaling(event) {
    if (event.key !== kScalingKey) return false;
    event.preventDefault();
    if (!event.repeat) {
      fillWindow = !fillWindow;
      fit();
    }
    return true;
  }

  // The browser lets sound start only from a key press or a tap that it
  // counts as the player's (not Esc, not a modifier alone, not the touch's
  // first contact): a context made or resumed at any other moment stays
  // silent, and the browser warns of it. Until the context has run once,
  // each such gesture tries again.
  var audioUnlocked = false;
  function startAudio() {
    if (audioUnlocked) return;
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    if (!audio) {
      var AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextType) return;
      audio = new AudioContextType();
      audio.addEventListener('statechange', function () {
        if (audio.state === 'running') audioUnlocked = true;
      });
    }
    audioUnlocked = audio.state === 'running';
    soundUntil(audio.currentTime);
  }

  // The audio context runs only while there is sound to play and a moment
  // after: a running context keeps the browser's audio rendering busy, in
  // silence too, at some percent of a processor. A tone asked for while it
  // rests is played as soon as it runs again.
  var kRestAfterSeconds = 1;
  var restTimer = null;
  function soundUntil(end) {
    if (audio.state === 'suspended') audio.resume().catch(function () {});
    if (restTimer !== null) clearTimeout(restTimer);
    restTimer = setTimeout(function () {
      restTimer = null;
      audio.suspend().catch(function () {});
    }, (Math.max(0, end - audio.currentTime) + kRestAfterSeconds) * 1000);
  }

  // A fade from one level to another along a raised cosine, as the shared
  // synthesis fades: no corner where the sound starts or ends.
  function fadeCurve(from, to) {
    var curve = new Float32Array(32);
    for (var i = 0; i < curve.length; ++i) {
      var s = Math.sin(Math.PI / 2 * i / (curve.length - 1));
      curve[i] = from + (to - from) * s * s;
    }
    return curve;
  }

  // Ends the game's wait, if it is waiting: the event is in its queue.
  function arrived() {
    if (wake) wake();
  }

  function passText(text) {
    stringToUTF8(text, Module['_torvoEventText'](), kEventTextSize);
  }

  function passKey(key, flags) {
    passText(key);
    var prevent = Module['_torvoKeyDown'](flags) !== 0;
    arrived();
    return prevent;
  }

  function passTyped(text) {
    if (!text) return;
    passText(text);
    Module['_torvoTyped']();
    arrived();
  }

  function ready() {
    return !finished && typeof Module['_torvoKeyDown'] === 'function' && runtimeInitialized;
  }

  function copying(event) {
    var selection = window.getSelection();
    return event.ctrlKey && !event.altKey && (event.key === 'c' || event.key === 'C') &&
           selection !== null && selection.toString() !== '';
  }

  // Once copied, the selection goes: Ctrl+C breaks the game again.
  document.addEventListener('copy', function () {
    setTimeout(function () {
      var selection = window.getSelection();
      if (selection !== null) selection.removeAllRanges();
    }, 0);
  });

  // On a Mac, Option is the key that types @, the brackets and braces (on
  // a Finnish keyboard, for one): with a key that types a character, and
  // without Ctrl, it is no Alt.
  var appleKeyboard = /^(Mac|iPhone|iPad|iPod)/.test(navigator.platform || '');
  function altMeant(event) {
    if (!event.altKey) return false;
    return !(appleKeyboard && !event.ctrlKey && Array.from(event.key).length === 1);
  }

  document.addEventListener('keydown', function (event) {
    startAudio();
    if (switchScaling(event)) return;
    // Keys that an input method is composing belong to it until it is done.
    if (!ready() || event.isComposing || copying(event)) return;
    var flags = (event.ctrlKey ? 1 : 0) | (altMeant(event) ? 2 : 0) | (event.shiftKey ? 4 : 0) |
                (event.metaKey ? 8 : 0) | (event.repeat ? 16 : 0);
    if (passKey(event.key, flags)) event.preventDefault();
  });

  // What the keyboard types without a keydown of its own: dead keys, input
  // methods and phone keyboards.
  field.addEventListener('beforeinput', function (event) {
    startAudio();
    if (!ready()) return;
    switch (event.inputType) {
    case 'insertText':
    case 'insertReplacementText':
    case 'insertFromPaste':
    case 'insertFromDrop':
      passTyped(event.data || (event.dataTransfer ? event.dataTransfer.getData('text/plain') : ''));
      break;
    case 'insertLineBreak':
    case 'insertParagraph':
      passKey('Enter', 0);
      break;
    case 'deleteContentBackward':
      passKey('Backspace', 0);
      break;
    case 'deleteContentForward':
      passKey('Delete', 0);
      break;
    default:
      // A composition in progress stays in the field until it ends.
      return;
    }
    event.preventDefault();
  });
  field.addEventListener('compositionend', function (event) {
    if (ready()) passTyped(event.data);
    field.value = '';
  });

  // A tap or click anywhere but on the link gives the hidden field the
  // focus again: on a phone that brings up the keyboard.
  function focusField(event) {
    startAudio();
    if (event.target instanceof HTMLAnchorElement) return;
    field.focus({preventScroll: true});
    if (event.type === 'pointerdown') event.preventDefault();
  }
  document.addEventListener('pointerdown', focusField);
  canvas.addEventListener('touchend', focusField);
  // A window moved to a screen of another pixel density is fitted anew
  // too, though its size in CSS pixels stays.
  function watchPixelRatio() {
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () {
      fit();
      watchPixelRatio();
    }, {once: true});
  }
  window.addEventListener('resize', fit);
  watchPixelRatio();
  fit();
  // The field gets the focus only from a tap or click: the keydown events
  // reach the document without it, and a focused field keeps the browser
  // blinking its (unseen) caret all the time.

  // The language of the game: the address's lang parameter (en or fi),
  // else the first of the browser's preferred languages that the game
  // speaks, else its own Finnish.
  function chooseLanguage() {
    var asked = new URLSearchParams(window.location.search).get('lang');
    if (asked === 'en' || asked === 'fi') return asked;
    var preferred = navigator.languages || [navigator.language || ''];
    for (var i = 0; i < preferred.length; ++i) {
      var primary = String(preferred[i]).toLowerCase().split('-')[0];
      if (primary === 'en' || primary === 'fi') return primary;
    }
    return 'fi';
  }

  // The page's own words in the game's language, and the link to the other
  // language: the same address with its lang parameter, so that following
  // it starts a new game in that language.
  function speakLanguage() {
    document.documentElement.lang = language;
    if (language === 'en') {
      field.setAttribute('aria-label', 'Keyboard');
      endLine.firstChild.textContent = 'The game is over. ';
      endLine.querySelector('a').textContent = 'New game';
    }
    var link = document.getElementById('language');
    var other = language === 'en' ? 'fi' : 'en';
    var address = new URL(window.location.href);
    address.searchParams.set('lang', other);
    link.href = address.toString();
    link.lang = other;
    link.textContent = other === 'en' ? 'In English' : 'Suomeksi';
    link.hidden = false;
  }

  return {
    // The game's language, 'en' or 'fi', for the program's start.
    language: function () {
      return language;
    },

    // The picture's changed rectangle, from its RGBA pixels in the
    // program's memory; the view is made again when the memory grows.
    paint: function (pixels, x, y, width, height) {
      if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, kWidth * kHeight * 4), kWidth, kHeight);
      }
      context.putImageData(image, 0, 0, x, y, width, height);
    },

    // One row of the screen's text, 1 to 25, for screen readers and copying.
    mirrorRow: function (row, text) {
      mirrorRows[row - 1].textContent = text;
    },

    wait: function (milliseconds) {
      return new Promise(function (resolve) {
        var timer = isFinite(milliseconds) ? setTimeout(done, Math.max(0, milliseconds)) : null;
        function done() {
          if (timer !== null) clearTimeout(timer);
          wake = null;
          resolve();
        }
        wake = done;
      });
    },

    // A square wave on the audio clock, with the fades of the shared
    // synthesis. A tone asked for while the one before still sounds follows
    // it without a gap; one that comes later starts now. Before the first
    // key or tap there is no sound, and the game keeps its pace anyway.
    tone: function (frequencyHz, seconds, fadeSeconds, level) {
      if (!audio || seconds <= 0) return;
      var now = audio.currentTime;
      var start = nextToneStart > now && nextToneStart - now < 0.25 ? nextToneStart : now;
      var end = start + seconds;
      var fade = Math.min(fadeSeconds, seconds / 2);
      nextToneStart = end;
      var oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = frequencyHz;
      var gain = audio.createGain();
      // A tone too short for two whole fades fades in over its first half
      // and out over its second; the two curves must not overlap.
      gain.gain.setValueCurveAtTime(fadeCurve(0, level), start, fade);
      gain.gain.setValueCurveAtTime(fadeCurve(level, 0), Math.max(end - fade, start + fade), fade);
      oscillator.connect(gain);
      gain.connect(audio.destination);
      oscillator.start(start);
      oscillator.stop(end);
      soundUntil(end);
    },

    // The refusal of a key in a line: a short high blip beside the tones.
    beep: function () {
      if (!audio) return;
      var start = audio.currentTime;
      var oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = 800;
      var gain = audio.createGain();
      gain.gain.setValueCurveAtTime(fadeCurve(0, 0.1), start, 0.003);
      gain.gain.setValueCurveAtTime(fadeCurve(0.1, 0), start + 0.1, 0.003);
      oscillator.connect(gain);
      gain.connect(audio.destination);
      oscillator.start(start);
      oscillator.stop(start + 0.103);
      soundUntil(start + 0.103);
    },

    // The canvas keeps the last screen; the page says the game is over.
    finish: function (exitStatus) {
      finished = true;
      if (wake) wake();
      document.body.dataset.exitStatus = String(exitStatus);
      endLine.hidden = false;
      fit();
    },
  };
})();
