// The page keeps its game: the running game's log in the browser's local
// storage, so that a reload, a closed tab or a phone that dropped the tab
// in the background loses nothing; and an address parameter, ?watch=NAME,
// that names a log on the same site to watch. The game's side calls
// torvoKeeping from web_keeping.cpp; this file is loaded ahead of the
// compiled program, after page.js.
//
// One tab at a time holds the kept game, by a Web Lock, which the browser
// lets go of when the tab closes, crashes or navigates away, so that no
// tab that died can keep the game from the next. Only the tab that holds
// it writes. A tab that finds it held waits with a link that asks the
// holder over a BroadcastChannel to let go: the holder then stops its
// game and says where it went.

var torvoKeeping = (function () {
  'use strict';

  // The log is stored in pieces of whole lines, kStorageName and then
  // kStorageName.1, .2 and on: a key rewrites only the last piece, so that
  // it costs the same at the hundred-thousandth key as at the first. A
  // piece is never written part way (setItem is whole or refused), so what
  // is stored is always the game up to some key. A log that an earlier
  // page kept whole is the first piece of one.
  var kStorageName = 'torvo-log';
  var kPieceSize = 1024;
  var kLock = 'torvo-game';

  // The texts are the page's (page_texts.js), in the language of the game
  // kept once the game has told it, else of the page.
  var text = torvoTexts.text;

  var pieces = null;  // the stored pieces as last written, once read
  var owned = false;  // this page holds the game, and only then writes
  var release = null;
  var moved = false;
  var trouble = '';
  var watched = {asked: false, text: '', problem: ''};

  function pieceName(index) { return index ? kStorageName + '.' + index : kStorageName; }
  function store() { return window.localStorage; }

  function load() {
    if (pieces !== null) return;
    pieces = [];
    try {
      for (var piece; (piece = store().getItem(pieceName(pieces.length))) !== null;) pieces.push(piece);
    } catch (error) {
      fail(text('storageBlocked'));
    }
  }

  function read() {
    load();
    return pieces.join('');
  }

  // Storage that fails is said at once, and nothing is written after it:
  // the game kept stays whole up to the key before.
  function fail(words) {
    if (trouble) return;
    trouble = words;
    troubleText = words;
    render();
  }

  function append(line) {
    if (!owned || trouble) return false;
    load();
    var last = pieces.length - 1;
    try {
      if (last < 0 || pieces[last].length >= kPieceSize) {
        // A piece that an earlier game left after its last would read as
        // part of this game.
        store().removeItem(pieceName(last + 2));
        store().setItem(pieceName(last + 1), line);
        pieces.push(line);
      } else {
        store().setItem(pieceName(last), pieces[last] + line);
        pieces[last] += line;
      }
      return true;
    } catch (error) {
      if (!/quota/i.test(error && error.name)) fail(text('storageBlocked'));
      else fail(store().length ? text('storageFull') : text('storageNone'));
      return false;
    }
  }

  function forget() {
    if (!owned) return;
    load();
    try {
      // The first piece first: without it nothing is kept.
      for (var i = 0; i <= pieces.length; ++i) store().removeItem(pieceName(i));
    } catch (error) {
      // Nothing was kept, then.
    }
    pieces = [];
  }

  function giveUp() {
    owned = false;
    if (release) release();
    release = null;
  }

  var offer = null;
  var waiting = false;
  function hold() {
    owned = true;
    clearTimeout(offer);
    hideNote();
    if (waiting) removeRunDependency(kLock);
    waiting = false;
    return new Promise(function (resolve) { release = resolve; });
  }

  // The log to watch is fetched before the game starts.
  var wanted = new URLSearchParams(window.location.search).get('watch');
  if (wanted !== null) {
    watched.asked = true;
    var address = null;
    try {
      address = new URL(wanted, window.location.href);
    } catch (error) {
      address = null;
    }
    if (!address || address.origin !== window.location.origin) {
      watched.problem = torvoTexts.text('notOnSite');
    } else {
      Module['preRun'] = Module['preRun'] || [];
      Module['preRun'].push(function () {
        addRunDependency('torvo-watch');
        fetch(address.href).then(function (response) {
          if (!response.ok) {
            watched.problem = torvoTexts.text('serverAnswered', response.status);
            return '';
          }
          return response.text();
        }).then(function (text) {
          watched.text = text;
        }).catch(function () {
          watched.problem = torvoTexts.text('notFetched');
        }).finally(function () {
          removeRunDependency('torvo-watch');
        });
      });
    }
  }

  // The line under the picture. It stands in the room that the picture
  // leaves it (page.js makes room while it shows), out of the way of the
  // link in the corner. A passing note goes at the player's next key; one
  // about the storage stays while the game plays.
  var note = null;
  var shown = {};
  var passing = false;
  // A refused watch is said first, before what became of the player's own game.
  var refusal = '';
  var troubleText = '';
  function showNote(words, linkText, follow) {
    shown = {words: words, link: linkText, follow: follow};
    passing = false;
    render();
  }

  function hideNote() {
    shown = {};
    refusal = '';
    render();
  }

  function render() {
    var words = [refusal, shown.words, troubleText].filter(Boolean).join(' ');
    if (note) note.remove();
    note = null;
    if (words) {
      note = document.body.appendChild(document.createElement('p'));
      note.id = 'kept';
      note.style.cssText = 'position: fixed; margin: 0; text-align: center; font: 16px/28px sans-serif; color: #aaa;';
      note.textContent = words;
      if (shown.link) {
        var link = document.createElement('a');
        link.href = '';
        link.style.color = '#5ff';
        link.textContent = shown.link;
        var follow = shown.follow;
        link.addEventListener('click', function (event) {
          event.preventDefault();
          if (follow) return follow();
          forget();
          window.location.reload();
        });
        note.append(' ', link);
      }
    }
    window.dispatchEvent(new Event('resize'));
  }

  function placeNote() {
    if (!note) return;
    var corner = document.getElementById('language');
    var aside = corner && !corner.hidden ? corner.offsetWidth : 0;
    note.style.top = document.getElementById('screen').getBoundingClientRect().bottom + 'px';
    note.style.left = note.style.right = aside + 'px';
  }
  window.addEventListener('resize', placeNote);
  // A key the game took or a tap, as page.js tells. Keys that stay the
  // page's or the browser's leave the note: the way out of the game and
  // the moves among the links, which lead to the note's own.
  function passed() {
    if (passing) hideNote();
    passing = false;
  }

  function passingNote(words, linkText) {
    showNote(words, linkText);
    passing = true;
  }

  // Asked for at once, while the program loads; the program waits for it
  // if it has not come by the time it would start.
  var channel = window.BroadcastChannel ? new BroadcastChannel(kLock) : null;
  if (!navigator.locks) {
    fail(text('noLocks'));
  } else {
    Module['preRun'] = Module['preRun'] || [];
    Module['preRun'].push(function () {
      waiting = !owned;
      if (waiting) addRunDependency(kLock);
    });
    navigator.locks.request(kLock, {ifAvailable: true}, function (lock) {
      if (lock) return hold();
      // The page before a reload may still be letting go of it: the offer
      // shows only where the game stays held.
      offer = setTimeout(function () {
        showNote(text('elsewhere'), text('bring'), function () {
          if (channel) channel.postMessage('bring');
        });
      }, 300);
      navigator.locks.request(kLock, hold);
    });
  }
  // Another tab asks for the game: it ends here as though the keyboard had
  // gone, and what is kept is the other tab's to continue.
  if (channel) {
    channel.onmessage = function () {
      if (!owned) return;
      giveUp();
      moved = true;
      showNote(text('moved'));
      Module['_torvoLeave']();
      torvoPage.wake();
    };
  }
  // A page left is no longer the game's; brought back from the browser's
  // back-forward cache it loads again, to continue whatever is kept now.
  window.addEventListener('pagehide', giveUp);
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) window.location.reload();
  });

  return {
    kept: read,
    append: append,
    forget: forget,
    watchAsked: function () { return watched.asked; },
    watchedText: function () { return watched.text; },
    watchProblem: function () { return watched.problem; },

    // The line under the picture, in the language of the game that goes
    // on (web_keeping.cpp tells it to page_texts.js).
    continued: function () { passingNote(text('continued'), text('startNew')); },
    dropped: function (problem) { passingNote(text('dropped', problem)); },
    watching: function () { showNote(text('watching'), text('startOwn')); },
    watchRefused: function (problem) {
      refusal = text('watchRefused', problem);
      passingNote('');
    },

    // The player played a key: a passing note goes.
    played: passed,

    // Whether a note is shown, for which page.js leaves room under the picture.
    noting: function () { return note !== null; },

    // The game is over here: a passing note goes, and whether the page is
    // to offer a new game (not where the game went to another tab).
    ended: function () {
      giveUp();
      if (!moved) {
        troubleText = '';
        hideNote();
      }
      return !moved;
    },

    // The link to the other language starts a new game in it: a game with
    // keys in it is not thrown away without asking.
    leaveFor: function (other) {
      if (!owned) return true;
      var log = read();
      var question = other === 'en' ? text('askEnglish') : text('askFinnish');
      if (log.indexOf('\n') < log.length - 1 && !window.confirm(question)) return false;
      forget();
      return true;
    },
  };
})();
