// One tab at a time plays and writes the save. The playing tab holds a Web Lock for as long as it
// plays; another tab of the game waits and offers to play there. Taking over asks the playing tab
// (over a BroadcastChannel) to stop writing and let the lock go, and only then starts. Where the
// browser has no Web Locks (a page served over plain http to another machine) the tabs ask each
// other over the channel instead.
(function () {
  'use strict';
  const LOCK = 'skorrath-save';
  const ASK_MS = 300;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('skorrath-tabs') : null;
  let playing = false;
  let letGo = null;       // ends the lock's hold
  let onHandedOver = null;

  function holdLock(wait, granted, refused) {
    navigator.locks.request(LOCK, wait ? {} : { ifAvailable: true }, (lock) => {
      if (!lock) {
        refused();
        return undefined;
      }
      playing = true;
      granted();
      return new Promise((resolve) => { letGo = resolve; });
    });
  }

  // Without locks: a playing tab answers "playing" within ASK_MS.
  function ask(question, granted, refused) {
    if (!channel) {
      playing = true;
      granted();
      return;
    }
    let answered = false;
    const listen = (e) => { if (e.data === 'playing' || e.data === 'released') answered = e.data; };
    channel.addEventListener('message', listen);
    channel.postMessage(question);
    setTimeout(() => {
      channel.removeEventListener('message', listen);
      if (answered === 'playing' && question === 'who-plays') {
        refused();
      } else {
        playing = true;
        granted();
      }
    }, ASK_MS);
  }

  if (channel) {
    channel.addEventListener('message', (e) => {
      if (!playing) return;
      if (e.data === 'who-plays') channel.postMessage('playing');
      if (e.data !== 'take-over') return;
      // Stop every write first, then let the other tab in.
      playing = false;
      if (onHandedOver) onHandedOver();
      if (letGo) letGo();
      letGo = null;
      channel.postMessage('released');
    });
  }

  window.skorrathOneTab = {
    // granted() when this tab may play now; waiting() when another tab plays.
    start(granted, waiting, handedOver) {
      onHandedOver = handedOver;
      if (navigator.locks) holdLock(false, granted, waiting);
      else ask('who-plays', granted, waiting);
    },
    // The waiting tab's "Play here": granted() once the other tab has stopped.
    takeOver(granted) {
      if (channel) channel.postMessage('take-over');
      if (navigator.locks) holdLock(true, granted, () => {});
      else ask('take-over', granted, granted);
    },
    playing: () => playing,
  };
})();
