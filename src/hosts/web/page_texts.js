// The page's own texts in both of the game's languages, and the choice of
// the language. Loaded first, ahead of page.js and keeping.js, which show
// a text by its key: torvoTexts.text('newGame'), with arguments for the
// placeholders %1$s, %2$s... of the text ('dropped', problem). A text the
// page shows is added here, in Finnish and in English; the table's test
// (tests/web/page_texts.test.js) fails on a text without both, or a key
// that the page asks for and the table lacks. The texts that come from the
// game's side (a log's refusal) are its messages, in po/en.po.

var torvoTexts = (function () {
  'use strict';

  var kTexts = {
    // The hidden field's label, for screen readers.
    keyboard: {fi: 'Näppäimistö', en: 'Keyboard'},
    // Under the picture on a phone held upright.
    turn: {
      fi: 'Käännä puhelin vaaka-asentoon, niin kuva on suurempi.',
      en: 'Turn the phone on its side for a larger picture.',
    },
    // The line at the end, and its link.
    gameOver: {fi: 'Peli on päättynyt. ', en: 'The game is over. '},
    newGame: {fi: 'Uusi peli', en: 'New game'},
    // The link to the other language, in that language.
    inOtherLanguage: {fi: 'In English', en: 'Suomeksi'},
    // In place of the picture when the game cannot run.
    troubleDisk: {
      fi: 'Peli ei käynnisty levyltä avattuna: avaa se web-palvelimelta (make serve tai mikä tahansa palvelin).',
      en: 'The game does not start from a file on disk: open it from a web server (make serve, or any server).',
    },
    troubleLoad: {
      fi: 'Pelin tiedostoa torvo.wasm ei saatu ladattua: tarjoa se sivun vieressä web-palvelimelta (make serve) ' +
          'ja lataa sivu uudelleen.',
      en: 'The game\'s file torvo.wasm did not load: serve it beside the page (make serve) and reload the page.',
    },
    troubleStop: {
      fi: 'Peli pysähtyi virheeseen. Lataa sivu uudelleen, niin peli alkaa alusta.',
      en: 'The game stopped on an error. Reload the page to start again.',
    },
    // The line under the picture about the game kept in the browser.
    continued: {fi: 'Peli jatkuu siitä, mihin se jäi.', en: 'The game goes on from where it was left.'},
    startNew: {fi: 'Aloita uusi peli', en: 'Start a new game'},
    dropped: {
      fi: 'Tallennettua peliä ei voitu jatkaa (%1$s), joten alkoi uusi peli.',
      en: 'The kept game could not be continued (%1$s), so a new game began.',
    },
    watching: {fi: 'Katsot tallennettua peliä.', en: 'You are watching a recorded game.'},
    startOwn: {fi: 'Aloita oma peli', en: 'Start your own game'},
    watchRefused: {fi: 'Peliä ei voitu näyttää (%1$s).', en: 'The game could not be shown (%1$s).'},
    // The way out of the game for a keyboard alone.
    wayOut: {
      fi: 'Ctrl+. (piste) vie pelistä linkkeihin, Shift+Tab takaisin.',
      en: 'Ctrl+. (full stop) leaves the game for the links, Shift+Tab comes back.',
    },
    // One tab plays the kept game: the offer in another, and the line in
    // the tab that let it go.
    elsewhere: {fi: 'Peli on auki toisessa välilehdessä.', en: 'The game is open in another tab.'},
    bring: {fi: 'Tuo se tänne', en: 'Bring it here'},
    moved: {fi: 'Peli siirtyi toiseen välilehteen.', en: 'The game moved to another tab.'},
    // The browser's storage failed, and the game is no longer kept.
    storageFull: {
      fi: 'Selaimen tallennustila on täynnä: peliä ei pidetä enää tallessa.',
      en: 'The browser\'s storage is full: the game is no longer kept.',
    },
    storageNone: {
      fi: 'Selain ei tallenna tälle sivulle mitään (yksityinen ikkuna?): peliä ei pidetä tallessa.',
      en: 'The browser stores nothing for this page (a private window?): the game is not kept.',
    },
    storageBlocked: {
      fi: 'Selain ei anna sivun tallentaa: peliä ei pidetä tallessa.',
      en: 'The browser does not let the page store anything: the game is not kept.',
    },
    noLocks: {
      fi: 'Selain ei pidä peliä tallessa tässä osoitteessa (vain https:llä tai localhostissa).',
      en: 'The browser does not keep the game at this address (only over https or on localhost).',
    },
    // The language link asks before it ends a game with keys in it.
    askEnglish: {
      fi: 'Aloitetaanko uusi peli englanniksi? Tämä peli päättyy.',
      en: 'Start a new game in English? This game ends.',
    },
    askFinnish: {
      fi: 'Aloitetaanko uusi peli suomeksi? Tämä peli päättyy.',
      en: 'Start a new game in Finnish? This game ends.',
    },
    // Why a log to watch did not come.
    notOnSite: {fi: 'loki ei ole tällä sivustolla', en: 'the log is not on this site'},
    serverAnswered: {fi: 'palvelin vastasi %1$s', en: 'the server answered %1$s'},
    notFetched: {fi: 'lokia ei saatu haettua', en: 'the log could not be fetched'},
  };

  // The language a name asks for, as --lang reads it: "en" or "fi" in any
  // case, alone or with a region ("en-GB", "FI_fi").
  function asked(name) {
    var primary = String(name).toLowerCase().split(/[-_.@]/)[0];
    return primary === 'en' || primary === 'fi' ? primary : null;
  }

  // The address's lang parameter, where it names one of the two; else the
  // first of the browser's languages that is English or Finnish; else one
  // of Finland (sv-FI) is Finnish, as a locale of Finland is on the
  // desktop; and any other English, which its reader more likely reads.
  function choose(search, languages) {
    var fromAddress = new URLSearchParams(search).get('lang');
    if (fromAddress !== null && asked(fromAddress)) return asked(fromAddress);
    var i;
    for (i = 0; i < languages.length; ++i) {
      if (asked(languages[i])) return asked(languages[i]);
    }
    for (i = 0; i < languages.length; ++i) {
      if (/^[a-z]+[-_]fi$/i.test(String(languages[i]))) return 'fi';
    }
    return 'en';
  }

  var hasWindow = typeof window !== 'undefined';
  var language = hasWindow
    ? choose(window.location.search, navigator.languages || [navigator.language || ''])
    : 'fi';
  var listeners = [];

  function fill(text, values) {
    return text.replace(/%([1-9])\$s|%%/g, function (all, index) {
      if (!index) return '%';
      var value = values[Number(index) - 1];
      return value === undefined ? '' : String(value);
    });
  }

  return {
    texts: kTexts,
    choose: choose,
    // 'en' or 'fi': the page's language, or the game's once it told it.
    language: function () { return language; },
    // The game goes on in a language of its own (a kept or watched game's):
    // the page's texts follow it.
    use: function (code) {
      if ((code !== 'en' && code !== 'fi') || code === language) return;
      language = code;
      listeners.forEach(function (listener) { listener(language); });
    },
    onChange: function (listener) { listeners.push(listener); },
    // The text of the key in the language, its placeholders filled in.
    text: function (key) {
      var entry = kTexts[key];
      if (!entry) throw new Error('no page text ' + key);
      return fill(entry[language], Array.prototype.slice.call(arguments, 1));
    },
  };
})();
