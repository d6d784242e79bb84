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
  // The picture in its own 720x400 pixels; the canvas holds it scaled by a
  // whole number in device pixels, so that the browser shows the canvas
  // without scaling it again.
  var picture = document.createElement('canvas');
  picture.width = kWidth;
  picture.height = kHeight;
  var pictureContext = picture.getContext('2d', {alpha: false});
  var pixelScale = 1;
  var field = document.getElementById('typing');
  var mirror = document.getElementById('mirror');
  var mirrorRows = [];
  for (var row = 0; row < 25; ++row) mirrorRows.push(mirror.appendChild(document.createElement('div')));
  var mirrorFrame = 0;
  var endLine = document.getElementById('again');
  var wayOut = document.getElementById('way-out');
  // A run of the full, half and shaded blocks, with the blanks among and
  // around them: a bar or a piece of a logo, and nothing to read.
  var kBlockRun = /( *[\u2588\u2580\u2584\u258c\u2590\u2591-\u2593][ \u2588\u2580\u2584\u258c\u2590\u2591-\u2593]*)/;
  var text = torvoTexts.text;
  var linkWatched = false;
  speakLanguage();
  torvoTexts.onChange(speakLanguage);

  var image = null;
  var finished = false;
  var wake = null;
  var audio = null;
  var nextToneStart = 0;

  // The part of the window the picture is fitted to. A phone's keyboard
  // covers the lower part of the window and most phone browsers leave the
  // page its size: the visual viewport is what stays in sight above the
  // keyboard. The player's zoom is no smaller window: zoomed in (the
  // visual viewport's scale), the page keeps its layout, so that the zoom
  // enlarges the picture, and only its height above a keyboard counts.
  var unzoomedLeft = 0;
  var unzoomedTop = 0;
  function visibleArea() {
    var width = document.documentElement.clientWidth || window.innerWidth;
    var height = document.documentElement.clientHeight || window.innerHeight;
    var view = window.visualViewport;
    if (!view) return {left: 0, top: 0, width: width, height: height};
    if (Math.abs(view.scale - 1) < 0.01) {
      unzoomedLeft = view.offsetLeft;
      unzoomedTop = view.offsetTop;
    }
    return {left: unzoomedLeft, top: unzoomedTop, width: Math.min(width, view.width * view.scale),
            height: Math.min(height, view.height * view.scale)};
  }

  // The link to the other language stands in the corner of the area below
  // and right of the picture, out of its way: where the border below or
  // beside the picture holds it, with the picture moved up or aside as far
  // as it takes; else in a line as high as the border below leaves; and
  // where there is no such border (a window that the picture fills at its
  // whole scale) the picture shrinks by the link's smallest line.
  var languageLink = document.getElementById('language');
  var kLinkFontSize = 14;
  var kSmallestLinkHeight = 13;
  // The link's box at its own size, or in a line of the height given.
  function linkBox(lineHeight) {
    var style = languageLink.style;
    style.fontSize = lineHeight ? Math.min(kLinkFontSize, Math.floor(lineHeight * 0.8)) + 'px' : '';
    style.lineHeight = lineHeight ? lineHeight + 'px' : '';
    style.paddingTop = style.paddingBottom = lineHeight ? '0' : '';
    return {width: languageLink.offsetWidth, height: languageLink.offsetHeight};
  }

  // The largest whole number of device pixels per picture pixel that fits
  // the part of the window in sight keeps every cell the same; a smaller
  // one (a phone) gets the picture shrunk to fit instead.
  var fittedRatio = 0;
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    fittedRatio = ratio;
    var area = visibleArea();
    var body = document.body.style;
    body.left = area.left + 'px';
    body.top = area.top + 'px';
    body.width = area.width + 'px';
    body.height = area.height + 'px';
    // A line about the kept game has two lines' room under the picture
    // while it shows (keeping.js), out of the link's way too.
    var noteRoom = typeof torvoKeeping !== 'undefined' && torvoKeeping.noting() ? 2 * kEndLineHeight : 0;
    var fitted = pictureSize(area.width, area.height - noteRoom, ratio, false);
    // Held upright, a phone shows the picture at the top, where its
    // keyboard leaves it, and the room below says how to make it larger.
    // The keyboard may leave a part wider than high: the screen, held
    // upright, with the picture as wide as the part, tells.
    var upright = area.height > area.width ||
                  (window.screen.height > window.screen.width && fitted.width >= area.width - 0.5);
    var top = upright ? 0 : (area.height - noteRoom - fitted.height) / 2;
    var left = (area.width - fitted.width) / 2;
    var link = languageLink.hidden ? {width: 0, height: 0} : linkBox(0);
    var below = function () { return area.height - fitted.height; };
    var beside = area.width - fitted.width;
    if (link.height > 0 && area.height - top - fitted.height < link.height &&
        area.width - left - fitted.width < link.width) {
      if (below() >= link.height) {
        top = below() - link.height;
      } else if (beside >= link.width) {
        left = beside - link.width;
      } else {
        if (below() < kSmallestLinkHeight) {
          fitted = pictureSize(area.width, area.height - kSmallestLinkHeight, ratio, true);
          left = (area.width - fitted.width) / 2;
        }
        top = 0;
        link = linkBox(Math.floor(below() * kLayoutGrid) / kLayoutGrid);
      }
    }
    place(fitted, left, top);
    placeEndLine(top + fitted.cssHeight, fitted.cssHeight, area.height);
    placeTurnHint(upright, top + fitted.cssHeight + noteRoom, area.height - link.height);
  }

  // The picture's size in the area: at the largest whole scale that fits,
  // or shrunk to fit (the area smaller than the picture, the window
  // filled, or asked for) in CSS pixels.
  function pictureSize(width, height, ratio, shrunk) {
    var scale = Math.floor(Math.min(width * ratio / kWidth, height * ratio / kHeight));
    // Zoomed out below one device pixel a picture pixel, no whole scale fits.
    var fitsWhole = width >= kWidth && height >= kHeight && scale >= 1 && !fillWindow && !shrunk;
    if (fitsWhole) {
      // Rounded up to layout's grid, the size still rounds to the whole
      // device pixels.
      return {scale: scale, width: kWidth * scale / ratio, height: kHeight * scale / ratio,
              cssWidth: Math.ceil(kWidth * scale / ratio * kLayoutGrid) / kLayoutGrid,
              cssHeight: Math.ceil(kHeight * scale / ratio * kLayoutGrid) / kLayoutGrid};
    }
    var cssWidth = kWidth * Math.min(width / kWidth, height / kHeight);
    var cssHeight = cssWidth * kHeight / kWidth;
    return {scale: 0, width: cssWidth, height: cssHeight, cssWidth: cssWidth, cssHeight: cssHeight};
  }

  // Layout places boxes in sixty-fourths of a CSS pixel. The CSS position
  // of the whole device pixel nearest below the one given that layout can
  // place a box at exactly.
  var kLayoutGrid = 64;
  function onLayoutGrid(devicePixels, ratio) {
    var whole = Math.max(0, Math.floor(devicePixels));
    for (var pixel = whole; pixel > whole - 256 && pixel > 0; --pixel) {
      var steps = pixel / ratio * kLayoutGrid;
      if (Math.abs(steps - Math.round(steps)) < 1e-6) return Math.round(steps) / kLayoutGrid;
    }
    return 0;
  }

  // The picture at its place in the area. At a whole scale its edges fall
  // on whole device pixels, at a fractional pixel ratio too (1.25, 1.5):
  // each picture pixel then covers the same square of device pixels.
  function place(fitted, left, top) {
    var ratio = window.devicePixelRatio || 1;
    if (fitted.scale > 0) {
      left = onLayoutGrid(left * ratio, ratio);
      top = onLayoutGrid(top * ratio, ratio);
    }
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    canvas.style.width = fitted.cssWidth + 'px';
    canvas.style.height = fitted.cssHeight + 'px';
    // Shrunk to fit, the picture is the browser's to scale.
    pixelScale = Math.max(1, fitted.scale);
    size(kWidth * pixelScale, kHeight * pixelScale);
    pictureBox = {left: left, top: top, unit: fitted.width / kWidth};
    placeCursor();
  }

  // The cursor, in a layer over the picture that the browser blinks by
  // itself: the page's thread does nothing while a line waits. The layer
  // counts in the picture's own pixels, 720 by 400, and a transform puts
  // it over the canvas at the canvas's scale: at a whole scale the
  // cursor's edges then fall on the same whole device pixels as the
  // picture's cell. (A box placed in CSS pixels would stand where the
  // browser rounds it, a device pixel off or blurred.)
  var cursorLayer = document.getElementById('cursor');
  var cursorCell = cursorLayer.appendChild(document.createElement('div'));
  var cursorRect = null;
  var cursorBlink = null;
  var pictureBox = {left: 0, top: 0, unit: 1};
  function placeCursor() {
    if (cursorRect === null) return;
    cursorLayer.style.transform = 'translate(' + pictureBox.left + 'px, ' + pictureBox.top + 'px) scale(' +
                                  pictureBox.unit + ')';
    var cell = cursorCell.style;
    cell.left = cursorRect.x + 'px';
    cell.top = cursorRect.y + 'px';
    cell.width = cursorRect.width + 'px';
    cell.height = cursorRect.height + 'px';
  }
  // Shown in the first half of each period, from the moment the game's
  // blink says; the page's clock and the animations' are the same. For
  // its first period after the cursor appears or moves, a timer toggles
  // the layer; only then does the browser's animation take over. A
  // running animation keeps the browser making frames at the display's
  // pace, and a key typed then waits for the next of them: typing goes at
  // its own. Each toggle by a timer costs the page's thread a frame, so
  // the animation takes over soon.
  var kTimedHalves = 2;
  var cursorTimer = null;
  function stopBlink() {
    if (cursorBlink !== null) cursorBlink.cancel();
    cursorBlink = null;
    if (cursorTimer !== null) clearTimeout(cursorTimer);
    cursorTimer = null;
    cursorLayer.style.opacity = '';
  }
  function showCursor(x, y, width, height, rgb, shown, untilToggle, halfPeriod) {
    stopBlink();
    cursorRect = width > 0 ? {x: x, y: y, width: width, height: height} : null;
    cursorLayer.hidden = cursorRect === null;
    if (cursorRect === null) return;
    cursorCell.style.background = '#' + (0x1000000 + rgb).toString(16).slice(1);
    placeCursor();
    var start = performance.now() + untilToggle - (shown ? halfPeriod : 2 * halfPeriod);
    var toggle = function () {
      var now = performance.now();
      var halves = Math.floor((now - start) / halfPeriod);
      if (halves >= kTimedHalves) {
        cursorTimer = null;
        cursorLayer.style.opacity = '';
        cursorBlink = cursorLayer.animate(
          [{opacity: 1, offset: 0}, {opacity: 1, offset: 0.5}, {opacity: 0, offset: 0.5}, {opacity: 0, offset: 1}],
          {duration: 2 * halfPeriod, iterations: Infinity});
        cursorBlink.startTime = start;
        return;
      }
      cursorLayer.style.opacity = halves % 2 === 0 ? '' : '0';
      // A timer may fire a little early by this clock; a millisecond late
      // is none to see.
      cursorTimer = setTimeout(toggle, Math.ceil(start + (halves + 1) * halfPeriod - now) + 1);
    };
    toggle();
  }

  // The canvas's own pixels: at a whole scale, one for each device pixel,
  // so that the browser shows the canvas without scaling it.
  function size(width, height) {
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    show(0, 0, kWidth, kHeight);
  }

  // A rectangle of the picture onto the canvas, each pixel a square.
  function show(x, y, width, height) {
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, x, y, width, height, x * pixelScale, y * pixelScale, width * pixelScale,
                      height * pixelScale);
  }

  // At the end, the line that offers a new game stands under the picture
  // where the border leaves room for it, and otherwise over the picture's
  // last row, which the game leaves empty: the picture keeps its size.
  var kEndLineHeight = 28;
  function placeEndLine(pictureBottom, pictureHeight, areaHeight) {
    if (endLine.hidden) return;
    var rowHeight = pictureHeight / 25;
    var under = areaHeight - pictureBottom >= kEndLineHeight;
    var height = under ? kEndLineHeight : rowHeight;
    endLine.style.top = (under ? pictureBottom : pictureBottom - rowHeight) + 'px';
    endLine.style.height = endLine.style.lineHeight = height + 'px';
    endLine.style.fontSize = Math.min(16, height * 0.8) + 'px';
  }

  // Under a picture at the top of a window held upright, where the room
  // holds it (with the line at the end above it): that turning the phone
  // gives a larger picture.
  var turnHint = document.getElementById('turn');
  function placeTurnHint(upright, pictureBottom, roomBottom) {
    var top = pictureBottom + kEndLineHeight;
    turnHint.hidden = false;
    turnHint.style.top = top + 'px';
    turnHint.hidden = !upright || roomBottom - top < turnHint.offsetHeight;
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

  // The mirror follows the screen once an animation frame, in the frame
  // that shows the picture: the game compares the screen with the mirror
  // in the frame's callback (web_host.cpp) and the browser lays the mirror
  // out with the picture. (Followed just after that frame, the mirror took
  // a frame of its own; for some frames after one, the browser starts the
  // next at its display's beat, and a key typed then waited for that beat
  // instead of being shown at once.) The mirror is
  // a live region whose additions screen readers say: rows that scroll
  // move with their text and are not said again; a row that the game
  // writes is made anew and said; a row being typed into changes its text
  // in place and is not, as screen readers echo the keys themselves.
  function followMirror() {
    mirrorFrame = 0;
    if (!finished) Module['_torvoMirror']();
  }

  // The bars and logos drawn in block glyphs are kept from screen readers.
  function writeRow(node, text, said) {
    var parts = text.split(kBlockRun);
    if (!said) {
      // Out of the live region's notice; plain text changes in place.
      if (!node.hasAttribute('aria-live')) node.setAttribute('aria-live', 'off');
      if (parts.length === 1 && text && node.childNodes.length === 1 && !node.firstChild.tagName) {
        node.firstChild.data = text;
        return;
      }
    } else {
      node.removeAttribute('aria-live');
    }
    node.textContent = '';
    parts.forEach(function (part, i) {
      if (!part) return;
      if (i % 2 === 0) {
        node.appendChild(document.createTextNode(part));
        return;
      }
      var blocks = node.appendChild(document.createElement('span'));
      blocks.setAttribute('aria-hidden', 'true');
      blocks.textContent = part;
    });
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

  // The game handles a browser event only when it waits next, maybe a
  // while after the event came: it is told how long ago that was, so that a
  // key typed before a pause began does not cut the pause short.
  function stamp(event) {
    Module['_torvoEventAge'](event.timeStamp > 0 ? performance.now() - event.timeStamp : 0);
  }

  function passText(text) {
    stringToUTF8(text, Module['_torvoEventText'](), kEventTextSize);
  }

  // A key or text that the game took, or a tap, sends away a passing note
  // about the kept game (keeping.js).
  function played() {
    if (typeof torvoKeeping !== 'undefined') torvoKeeping.played();
  }

  function passKey(key, flags) {
    passText(key);
    var prevent = Module['_torvoKeyDown'](flags) !== 0;
    arrived();
    return prevent;
  }

  // A paste longer than the event's text holds goes in pieces, in order:
  // 255 characters take at most 1020 bytes.
  function passTyped(text) {
    if (!text) return;
    var characters = Array.from(text);
    for (var i = 0; i < characters.length; i += 255) {
      passText(characters.slice(i, i + 255).join(''));
      Module['_torvoTyped']();
    }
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

  // The way out of the game for a keyboard alone. Tab is a key of the
  // game, so Ctrl+. (Ctrl with a key that has no control code, which no
  // host gives the game) takes the focus to the note that says so; from
  // there Tab goes on to the page's links and Shift+Tab back into the
  // game. A Tab that the game takes shows the note, where a player who
  // tries to leave by Tab looks.
  function leaveGame(event) {
    wayOut.classList.toggle('shown', event.key === 'Tab');
    if (event.key !== '.' || !event.ctrlKey || event.altKey || event.metaKey) return false;
    event.preventDefault();
    wayOut.focus();
    return true;
  }

  document.addEventListener('keydown', function (event) {
    startAudio();
    if (switchScaling(event)) return;
    // With the focus on the page's own note or links, the keys are the
    // browser's: Tab moves on, Enter follows a link.
    if (event.target !== document.body && event.target !== field) return;
    // Keys that an input method is composing belong to it until it is done.
    if (!ready() || event.isComposing || copying(event) || leaveGame(event)) return;
    var flags = (event.ctrlKey ? 1 : 0) | (altMeant(event) ? 2 : 0) | (event.shiftKey ? 4 : 0) |
                (event.metaKey ? 8 : 0) | (event.repeat ? 16 : 0);
    stamp(event);
    if (!passKey(event.key, flags)) return;
    event.preventDefault();
    // A Tab, which shows the way out, leaves the note: the way out leads
    // to the note's link for a new game too.
    if (event.key !== 'Tab') played();
  });

  // What the keyboard types without a keydown of its own: dead keys, input
  // methods and phone keyboards.
  field.addEventListener('beforeinput', function (event) {
    startAudio();
    // Within a composition, the composition's own events tell the word as
    // it stands, a letter taken back too.
    if (!ready() || event.isComposing) return;
    stamp(event);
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
    played();
    event.preventDefault();
  });
  // A word being composed shows in the line as it grows, and the word
  // committed at the end replaces it.
  function passComposition(event, final) {
    if (!ready()) return;
    stamp(event);
    played();
    passText(event.data || '');
    Module['_torvoComposing'](final ? 1 : 0);
    arrived();
  }
  field.addEventListener('compositionupdate', function (event) { passComposition(event, false); });
  field.addEventListener('compositionend', function (event) {
    passComposition(event, true);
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
  // A tap or click anywhere on the page but on a link, on the picture or
  // on the black around it, is a key where the game waits for one; in a
  // line it only brings up the keyboard.
  var tapWasKey = false;
  function isLink(target) {
    return target instanceof Element && target.closest('a') !== null;
  }
  function tap(event) {
    tapWasKey = false;
    if (ready() && event.isPrimary && !isLink(event.target)) {
      stamp(event);
      tapWasKey = Module['_torvoTap']() !== 0;
      arrived();
      played();
    }
    focusUnlessTapped(event);
  }
  function focusUnlessTapped(event) {
    if (tapWasKey && !isLink(event.target)) {
      startAudio();
      event.preventDefault();
      return;
    }
    focusField(event);
  }
  document.addEventListener('pointerdown', tap);
  document.addEventListener('touchend', focusUnlessTapped);
  // A window moved to a screen of another pixel density is fitted anew
  // too, though its size in CSS pixels stays.
  function watchPixelRatio() {
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () {
      fit();
      watchPixelRatio();
    }, {once: true});
  }
  // When the game cannot run, the page says why and what to do in place of
  // the picture, in the game's language.
  var kTroubles = {disk: 'troubleDisk', load: 'troubleLoad', stop: 'troubleStop'};
  var troubled = false;
  function showTrouble(kind) {
    if (troubled) return;
    troubled = true;
    finished = true;
    if (wake) wake();
    var notice = document.getElementById('trouble');
    var line = notice.appendChild(document.createElement('span'));
    line.lang = torvoTexts.language();
    line.textContent = text(kTroubles[kind]);
    canvas.style.display = 'none';
    showCursor(0, 0, 0, 0, 0, false, 0, 0);
    endLine.hidden = true;
    notice.hidden = false;
  }
  function stopped() { showTrouble(runtimeInitialized ? 'stop' : 'load'); }
  if (location.protocol === 'file:') showTrouble('disk');
  Module['onAbort'] = stopped;
  window.addEventListener('error', stopped);
  window.addEventListener('unhandledrejection', stopped);

  window.addEventListener('resize', fit);
  // The canvas's size in device pixels changes with the pixel ratio, where
  // the window's size in CSS pixels stays, and maybe before the media
  // query hears of it.
  if (window.ResizeObserver) {
    try {
      new ResizeObserver(function () {
        if ((window.devicePixelRatio || 1) !== fittedRatio) fit();
      }).observe(canvas, {box: 'device-pixel-content-box'});
    } catch (unsupported) {
      // Safari knows no device pixel box; the media query serves there.
    }
  }
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', fit);
    window.visualViewport.addEventListener('scroll', fit);
  }
  watchPixelRatio();
  fit();
  // The field gets the focus only from a tap or click: the keydown events
  // reach the document without it, and a focused field keeps the browser
  // blinking its (unseen) caret all the time.

  // The page's own words in the game's language (page_texts.js), and the
  // link to the other language: the same address with its lang parameter,
  // so that following it starts a new game in that language. Spoken again
  // when a kept or watched game turns out to be of the other language.
  function speakLanguage() {
    var language = torvoTexts.language();
    document.documentElement.lang = language;
    // The note on the way out of the game for a keyboard alone (leaveGame).
    wayOut.textContent = text('wayOut');
    field.setAttribute('aria-label', text('keyboard'));
    document.getElementById('turn').textContent = text('turn');
    endLine.firstChild.textContent = text('gameOver');
    endLine.querySelector('a').textContent = text('newGame');
    var link = document.getElementById('language');
    var other = language === 'en' ? 'fi' : 'en';
    var address = new URL(window.location.href);
    address.searchParams.set('lang', other);
    link.href = address.toString();
    link.lang = other;
    link.textContent = text('inOtherLanguage');
    // The other language is a new game: a game kept here would otherwise
    // continue in the language it was begun in. The player is asked first
    // (keeping.js). Refused, the link gives the focus back to the game,
    // so that the keys typed next are the game's again. The language is
    // the one the page speaks when the link is followed.
    if (!linkWatched) {
      link.addEventListener('click', function (event) {
        var away = torvoTexts.language() === 'en' ? 'fi' : 'en';
        if (typeof torvoKeeping === 'undefined' || torvoKeeping.leaveFor(away)) return;
        event.preventDefault();
        field.focus({preventScroll: true});
      });
      linkWatched = true;
    }
    link.hidden = false;
  }

  return {
    // The page's language, 'en' or 'fi', for the program's start.
    language: function () {
      return torvoTexts.language();
    },

    // The picture's changed rectangle, from its RGBA pixels in the
    // program's memory; the view is made again when the memory grows.
    paint: function (pixels, x, y, width, height) {
      if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, kWidth * kHeight * 4), kWidth, kHeight);
      }
      pictureContext.putImageData(image, 0, 0, x, y, width, height);
      show(x, y, width, height);
    },

    // The screen has changed: the game compares it with the mirror in the
    // next frame.
    mirrorLater: function () {
      if (!mirrorFrame) mirrorFrame = requestAnimationFrame(followMirror);
    },

    // The cursor's rectangle in the picture's pixels, or none (width 0),
    // in its colour (0xRRGGBB), and its blink: shown or not, until the
    // toggle so many milliseconds on, then every half period.
    cursor: showCursor,

    // One row of the screen's text, 1 to 25, for screen readers and
    // copying: said when the game wrote it, unsaid when it was typed.
    mirrorRow: function (row, text, said) { writeRow(mirrorRows[row - 1], text, said); },

    // Rows 1 to 24 scrolled up by so many rows, their text with them.
    mirrorScroll: function (rows) {
      var lastRow = mirrorRows[24];
      var added = [];
      for (var i = 0; i < rows; ++i) {
        mirrorRows[i].remove();
        added.push(mirror.insertBefore(document.createElement('div'), lastRow));
      }
      mirrorRows = mirrorRows.slice(rows, 24).concat(added, lastRow);
    },

    // Ends the game's wait, to take what was queued for it.
    wake: arrived,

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

    // How much of the tones asked for so far the audio clock has still to
    // play, in seconds: the game decides from it how the next one starts.
    toneQueued: function () {
      return audio ? Math.max(0, nextToneStart - audio.currentTime) : 0;
    },

    // A square wave on the audio clock, with the fades of the shared
    // synthesis: straight after the tone before, or after the lead-in from
    // now, as the game says. Before the first key or tap there is no
    // sound, and the game keeps its pace anyway.
    tone: function (frequencyHz, seconds, followOn, leadInSeconds, fadeSeconds, level) {
      if (!audio || seconds <= 0) return;
      var start = followOn ? Math.max(nextToneStart, audio.currentTime) : audio.currentTime + leadInSeconds;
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

    // The canvas keeps the last screen; the page says the game is over.
    finish: function (exitStatus) {
      finished = true;
      if (wake) wake();
      document.body.dataset.exitStatus = String(exitStatus);
      showCursor(0, 0, 0, 0, 0, false, 0, 0);
      // Not where the game went on in another tab (keeping.js).
      endLine.hidden = typeof torvoKeeping !== 'undefined' && !torvoKeeping.ended();
      // The first Tab goes to the link, not to the field for the keys.
      field.tabIndex = -1;
      field.blur();
      fit();
    },
  };
})();

// After the first visit the page starts from the files its service worker
// keeps, with no network; a new build takes over on the visit after the
// one that finds it. Registered once the page has loaded, so that its
// downloads wait for the game's. Pages opened from disk have none.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('service-worker.js', {updateViaCache: 'none'}).catch(function () {});
  });
}
