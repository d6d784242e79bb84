// The page keeps its game: the running game's log in the browser's local
// storage, so that a reload, a closed tab or a phone that dropped the tab
// in the background loses nothing; and an address parameter, ?watch=NAME,
// that names a log on the same site to watch. The game's side calls
// torvoKeeping from web_keeping.cpp; this file is loaded ahead of the
// compiled program, beside page.js, and touches nothing of page.js.

var torvoKeeping = (function () {
  'use strict';

  var kStorageName = 'torvo-log';
  var kept = null;  // the stored text as last written, once read
  var watched = {asked: false, text: '', problem: ''};

  function storage() {
    try {
      return window.localStorage;
    } catch (error) {
      return null;  // storage refused (a sandboxed frame, a blocked site)
    }
  }

  function read() {
    if (kept === null) {
      var store = storage();
      try {
        kept = (store && store.getItem(kStorageName)) || '';
      } catch (error) {
        kept = '';
      }
    }
    return kept;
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

  var note = null;
  // A refused watch is said first, before what became of the player's own game.
  var refusal = '';
  function showNote(text, linkText) {
    text = refusal + text;
    if (!note) {
      note = document.createElement('p');
      note.id = 'kept';
      note.style.cssText = 'position: fixed; left: 0; right: 0; bottom: 0; margin: 0; padding: 0.4em;' +
        'text-align: center; font: 16px sans-serif; color: #aaa; background: #000;';
      document.body.appendChild(note);
    }
    note.textContent = text;
    if (linkText) {
      var link = document.createElement('a');
      link.href = '';
      link.style.color = '#5ff';
      link.textContent = linkText;
      link.addEventListener('click', function (event) {
        event.preventDefault();
        forget();
        window.location.reload();
      });
      note.appendChild(document.createTextNode(' '));
      note.appendChild(link);
    }
  }

  function forget() {
    kept = '';
    var store = storage();
    try {
      if (store) store.removeItem(kStorageName);
    } catch (error) {
      // Nothing was kept, then.
    }
  }

  return {
    kept: read,
    append: function (line) {
      var text = read() + line;
      var store = storage();
      try {
        if (!store) return false;
        store.setItem(kStorageName, text);
      } catch (error) {
        return false;  // the storage is full or refused: the game goes on unkept
      }
      kept = text;
      return true;
    },
    forget: forget,
    watchAsked: function () { return watched.asked; },
    watchedText: function () { return watched.text; },
    watchProblem: function () { return watched.problem; },

    // The line under the picture, in the language of the game that goes
    // on (page_texts.js).
    continued: function () { showNote(torvoTexts.text('continued'), torvoTexts.text('startNew')); },
    dropped: function (problem) { showNote(torvoTexts.text('dropped', problem)); },
    watching: function () { showNote(torvoTexts.text('watching'), torvoTexts.text('startOwn')); },
    watchRefused: function (problem) {
      refusal = torvoTexts.text('watchRefused', problem);
      showNote('');
      refusal += ' ';
    },
    hideNote: function () {
      if (note) note.remove();
      note = null;
    },
  };
})();
