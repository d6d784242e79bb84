// The roads through the game as a player plays them in the browser, read
// back from the canvas: the kitchen note gives the mother's PIN, the online
// bank moves her money to the hero's account with its modem tones, the
// cash machine puts it into the pocket, and the computer store ends the
// game. The road plays the deepest waits the game has (a line read and the
// tone waits inside the online bank), so it also proves Asyncify's stack.
'use strict';

const {test, before, after, afterEach} = require('node:test');
const assert = require('node:assert/strict');
const {
  Session, screens, expectShows, expectBlankRows, expectHeaderBar, reachMainMenu, startGame, awaitHome,
} = require('./support');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });
afterEach(() => session.closePages());

const showsComputerMenu = (screen) =>
  screen.hasText(4, 1, 'Menet tietokoneelle ja käynnistät sen.') && screen.editsLineAt(12, 1);
const showsBankMenu = (screen) =>
  screen.hasText(4, 3, 'Tilitiedot') && screen.hasText(7, 1, '0 Katkaise yhteys') && screen.editsLineAt(9, 1);
const showsCashMachineMenu = (screen) =>
  screen.hasText(14, 33, 'Tilitiedot') && screen.hasText(15, 33, 'Nosta rahaa') && screen.editsLineAt(19, 30);

async function openHomeComputer(game) {
  await game.type('3\r');
  return game.waitFor('home computer', showsComputerMenu);
}

async function dialMothersBank(game) {
  await game.type('2\r');
  return game.hurryUntil('login name prompt', (s) => s.hasText(14, 1, 'Mikä on nimesi?') && s.editsLineAt(15, 1));
}

async function logIn(game, name, pin) {
  await game.type(name + '\r');
  await game.awaitLine(17, 1, 'Mikä on tunnuslukusi?', 18, 1);
  await game.type(pin + '\r');
  return game.awaitText(20, 1, 'Tarkistetaan tietoja...');
}

async function transfer(game, target, amount) {
  await game.type('2\r');
  await game.awaitLine(4, 1, 'Tili, jolle siirretään ', 4, 24);
  await game.type(target + '\r');
  await game.awaitLine(6, 1, 'Siirron Määrä ', 6, 15);
  await game.type(amount + '\r');
  return game.awaitText(8, 1, 'Siirretty tililtä 9605 tilille ');
}

async function disconnect(game) {
  await game.type('0\r');
  await game.awaitText(10, 1, 'Yhteys katkaistu');
  return game.hurryUntil('computer menu after the bank', showsComputerMenu);
}

async function quitAtHome(game) {
  await game.type('0\r');
  await game.awaitLine(4, 1, 'Haluatko varmasti lopettaa Torvon?', 9, 1);
  await game.type('0\r');
  await game.awaitText(16, 5, 'jos sinulla on ehdotuksia tai kysyttävää.');
  await game.type('x');
  assert.equal(await game.exitStatus(), '0');
}

// A tick of the 18.2 Hz clock, in seconds.
const kTick = 1 / 18.2;

test('the kitchen note opens the mother\'s account, the modem sounds, and the farewell ends with 0', async () => {
  const game = await session.open();
  let screen = await startGame(game, 'Ville');
  expectHeaderBar(screen, 1);
  expectShows(screen, screens.home);

  await game.type('4\r');
  screen = await game.awaitText(11, 1, 'Terveisin isä.');
  expectHeaderBar(screen, 1);
  expectShows(screen, screens.kitchenNote);
  expectBlankRows(screen, 12, 25);
  assert.equal(screen.cursor, null, 'the note waits for a key');
  await game.type(' ');
  await awaitHome(game, 0);

  screen = await openHomeComputer(game);
  expectShows(screen, screens.homeComputerMenu);
  await dialMothersBank(game);
  await logIn(game, 'Eeva Saarikangas', '7041');
  // The checking takes its full time: nothing may be pending at the
  // welcome's key wait.
  screen = await game.awaitText(23, 1, 'Tervetuloa sähköiseen pankkiin Eeva.');
  expectShows(screen, screens.bankWelcome);
  await game.type(' ');
  screen = await game.waitFor('bank menu', showsBankMenu);
  expectHeaderBar(screen, 1);
  expectShows(screen, screens.bankMenu);

  screen = await transfer(game, '7407', '500');
  expectShows(screen, screens.transferred);
  await game.hurryUntil('bank menu after the transfer', showsBankMenu);
  await disconnect(game);

  // The connect tones, the checking tones and the disconnection, in order
  // and each as long as the game asks, one after the other on the audio
  // clock.
  const tones = await game.tones();
  const expected = [[643, 2], [373, 1], [632, 1], [473, 2], [640, 2], [742, 1], [547, 2], [633, 2]];
  assert.deepEqual(tones.map((tone) => tone.frequency), expected.map(([hz]) => hz), JSON.stringify(tones));
  tones.forEach((tone, i) => {
    assert.equal(tone.type, 'square');
    assert.ok(Math.abs(tone.stop - tone.start - expected[i][1] * kTick) < 1e-6,
      `tone ${i} of ${tone.frequency} Hz lasts ${tone.stop - tone.start} s`);
    if (i > 0) assert.ok(tone.start >= tones[i - 1].stop - 1e-9, `tone ${i} starts before the one before ends`);
  });
  // The audio context rested before the tones and ran for them.
  const states = await game.page.evaluate(() => window.__torvoAudioStates);
  assert.ok(states.includes('suspended') && states.indexOf('running', states.indexOf('suspended')) > 0,
    `the audio context went ${states.join(', ')}`);

  await game.type('0\r');
  await awaitHome(game, 0);
  await quitAtHome(game);
  screen = await game.read();
  expectShows(screen, screens.farewell);
  assert.ok(await game.page.$eval('#again', (line) => !line.hidden), 'the page offers a new game');
  game.expectNoProblems();
  await game.close();
});

test('the whole road: the transfer, the cash machine, the victory and a new game from nothing', async () => {
  const game = await session.open();
  await startGame(game, 'Ville');

  await openHomeComputer(game);
  await game.type('3\r');
  let screen = await game.awaitText(5, 1, 'Lisäksi huomaat, että sen tunnusluku on 2608.');
  expectShows(screen, screens.homeNotes);
  await game.type(' ');
  await game.waitFor('computer menu after the notes', showsComputerMenu);
  await dialMothersBank(game);
  await logIn(game, 'Eeva Saarikangas', '7041');
  await game.hurryUntil('bank menu', showsBankMenu);
  await transfer(game, '7407', '500');
  await game.hurryUntil('bank menu after the transfer', showsBankMenu);
  await disconnect(game);
  await game.type('0\r');
  await awaitHome(game, 0);

  await game.type('5\r');
  screen = await game.awaitLine(4, 3, 'Pankkiautomaatille', 9, 1);
  expectShows(screen, screens.bankHall);
  await game.type('1\r');
  screen = await game.awaitText(14, 35, 'Anna kortti');
  expectShows(screen, screens.cashMachineLogo);
  expectShows(screen, screens.cardScreen);
  await game.type(' ');
  await game.awaitLine(14, 30, 'Anna tunnusluku ', 14, 46);
  await game.type('2608\r');
  await game.awaitText(15, 30, 'Tunnusluku oikein.');
  screen = await game.hurryUntil('cash machine menu', showsCashMachineMenu);
  expectShows(screen, screens.cashMachineMenu);
  await game.type('2\r');
  screen = await game.awaitLine(16, 30, 'Noston määrä ', 16, 43);
  expectShows(screen, screens.withdrawalPrompt);
  await game.type('600\r');
  await game.awaitText(19, 30, 'Nosto suoritettu.');
  await game.hurryUntil('cash machine menu after the withdrawal', showsCashMachineMenu);
  await game.type('0\r');
  await game.awaitText(14, 35, 'Ota kortti');
  await game.type(' ');
  await game.awaitLine(4, 3, 'Pankkiautomaatille', 9, 1);
  await game.type('0\r');
  await awaitHome(game, 600);

  for (let marks = 650; marks <= 2000; marks += 50) {
    await game.type('72 nwosqc\r');
    await awaitHome(game, marks);
  }

  await game.type('8\r');
  screen = await game.awaitLine(9, 1, 'Kirjoita nimesi ', 9, 17);
  expectShows(screen, screens.victory);
  await game.type('Kuka tahansa\r');
  screen = await game.awaitLine(14, 3, 'Ehdottomasti', 17, 1);
  expectShows(screen, screens.playAgain);

  // Every wait on the road, the online bank's line reads and tone waits
  // the deepest of them, fits Asyncify's stack with room to spare.
  const stack = await game.asyncifyStack();
  assert.ok(stack.mostUsed > 0 && stack.mostUsed * 4 <= stack.size, JSON.stringify(stack));

  await game.type('1\r');
  await reachMainMenu(game, 'Eeva');
  await game.type('1\r');
  await awaitHome(game, 0);
  await quitAtHome(game);
  game.expectNoProblems();
  await game.close();
});
