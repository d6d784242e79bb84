// The page's sound: the beep of a refused key, at most one a frame and
// none within a tenth of a second of the last, so that a paste into a full
// line sounds one beep and not one for every character.
'use strict';

const {test, before, after, afterEach} = require('node:test');
const assert = require('node:assert/strict');
const {Session, reachNamePrompt} = require('./support');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });
afterEach(() => session.closePages());

const kBeepHz = 880;

test('a paste of 1000 characters into a full line beeps once, not once a character', async () => {
  const game = await session.open();
  await reachNamePrompt(game);
  // The paste goes to the hidden field, which a tap on the screen focuses.
  await game.page.click('#screen');
  // The line holds 255 characters; what comes after them is refused.
  await game.insertText('a'.repeat(255));
  await game.awaitLine(11, 25, 'a'.repeat(56), 14, 40);
  await game.insertText('b'.repeat(1000));
  // A key after the paste shows when the game has taken all of it.
  await game.press('Home');
  await game.awaitLine(11, 25, 'a'.repeat(56), 11, 25);
  const beeps = (await game.tones()).filter((tone) => tone.frequency === kBeepHz);
  assert.ok(beeps.length >= 1, 'the refused characters beep');
  // However long the game took over the paste, one beep stands apart from
  // the next by a tenth of a second on the audio clock.
  beeps.forEach((beep, i) => {
    if (i > 0) assert.ok(beep.start - beeps[i - 1].start >= 0.1 - 1e-3, JSON.stringify(beeps));
  });
  assert.ok(beeps.length <= 3, `${beeps.length} beeps for one paste`);
  game.expectNoProblems();
  await game.close();
});
