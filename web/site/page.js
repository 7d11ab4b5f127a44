// SPDX-License-Identifier: GPL-3.0-or-later
// Carries the page's events to the program (vorlane.wasm) and carries out what it answers:
// texts, focus moves, enabled and shown states, boxes. It decides nothing itself.
'use strict';

(async () => {
  const $ = (id) => document.getElementById(id);
  const ids = (selector) => new Set([...document.querySelectorAll(selector)].map((element) => element.id));
  // The window's controls that take the focus as designed, and those that are clicked.
  const controls = ids('#clientArea input:not([disabled]), #clientArea button');
  const clickable = ids('#Form1 button');
  const box = $('box');
  const veil = $('veil');
  // What a box makes unreachable while it is open: the rest of the page.
  const behind = [...document.body.children].filter((part) => part !== veil);

  // The program loads while the browser finds the language's number format.
  const loading = createVorlane();
  // The separator of the browser's language, read once.
  const separator = new Intl.NumberFormat(navigator.language)
    .formatToParts(1.5).find((part) => part.type === 'decimal').value;
  const program = await loading;
  const call = (name, ...args) =>
    program.ccall(name, 'string', args.map((a) => (typeof a === 'string' ? 'string' : 'number')), args);

  let pending = [];
  let applying = false;
  let boxOpen = false;
  let ended = false;
  // The control that takes the focus back without being entered: the window coming back
  // to the front, or a box closing.
  let refocused = null;
  // Where the focus goes back to as a box closes.
  let returnTo = null;
  let veilTimer = 0;  // hides the emptied box
  // Messages of one moment are read together, in order, once the focus moves of the same
  // key or click are told; more of them do not stretch the moment.
  let announcing = '';
  let announceTimer = 0;
  const kSettleMilliseconds = 150;

  function deliverAnnouncement() {
    clearTimeout(announceTimer);
    announceTimer = 0;
    // A new node is read out even when its text is the same as the last one's.
    const line = document.createElement('p');
    line.textContent = announcing;
    announcing = '';
    $('announcer').replaceChildren(line);
  }

  // A handler's commands run in order; those of a handler that one of them sets off (a
  // control being entered) run at once, before the rest. A box holds back what follows it.
  function run(json) {
    const reply = JSON.parse(json);
    if (applying) pending.unshift(...reply.commands);
    else pending.push(...reply.commands);
    if (!applying) {
      applying = true;
      try {
        while (!boxOpen && pending.length) apply(pending.shift());
      } finally {
        applying = false;
      }
    }
    return reply.taken;
  }

  function apply(command) {
    const control = $(command.id);
    switch (command.do) {
      case 'text':
        if (control instanceof HTMLInputElement) control.value = command.text;
        else control.textContent = command.text;
        break;
      case 'enabled':
        control.disabled = !command.on;
        break;
      case 'visible':
        control.hidden = !command.on;
        break;
      case 'focus':
        control.focus();
        break;
      case 'blur':
        if (document.activeElement === control) control.blur();
        break;
      case 'caret':
        control.setSelectionRange(control.value.length, control.value.length);
        break;
      case 'describe':
        control.setAttribute('aria-description', command.text);
        break;
      case 'announce':
        announcing = announcing ? `${announcing} ${command.text}` : command.text;
        if (command.now) deliverAnnouncement();
        else if (!announceTimer) announceTimer = setTimeout(deliverAnnouncement, kSettleMilliseconds);
        break;
      case 'box':
        $('boxCaption').textContent = command.caption;
        $('boxText').textContent = command.text;
        $('boxStop').hidden = !command.stop;
        refocused = document.activeElement;
        returnTo = refocused;
        // The page under a modal box comes back with it closed, and with it the last
        // message, which a screen reader would read again.
        $('announcer').replaceChildren();
        boxOpen = true;
        // Not the browser's modal dialog: a screen reader reads an alert each time the
        // browser reports it added, twice for a dialog in the top layer, and again as OK
        // takes the focus. An alert shown inside a plain veil is reported added once.
        for (const part of behind) part.inert = true;
        clearTimeout(veilTimer);
        for (const part of box.children) part.hidden = false;
        veil.classList.remove('closing');
        veil.hidden = false;
        $('boxOK').focus();
        break;
      case 'title':
        document.title = command.text;
        break;
      case 'quit':
        ended = true;
        $('Form1').hidden = true;
        $('ended').hidden = false;
        $('startAgain').focus();
        break;
    }
  }

  function closeBox() {
    for (const part of behind) part.inert = false;
    if (returnTo && returnTo !== document.body) returnTo.focus();
    else $('boxOK').blur();
    returnTo = null;
    // The box's contents go first, the veil with the box a moment later: told that the box
    // around its focus has gone, a screen reader puts its focus elsewhere on the page, and
    // then reads the focus coming back as a move before what the program says next.
    for (const part of box.children) part.hidden = true;
    veil.classList.add('closing');
    veilTimer = setTimeout(() => {
      veil.hidden = true;
      veil.classList.remove('closing');
    });
    refocused = null;
    boxOpen = false;
    run('{"taken":false,"commands":[]}');
  }

  const focusedId = () => (controls.has(document.activeElement.id) ? document.activeElement.id : '');

  document.addEventListener('keydown', (event) => {
    if (boxOpen) {
      if (event.key === 'Enter' || event.key === 'Escape') {
        event.preventDefault();
        if (program.ccall('vorlane_box_key_down', 'number', ['string', 'number'],
          [event.key, event.repeat])) closeBox();
      }
      return;
    }
    if (ended) return;
    // The menu's letters, Alt+Q and Alt+H, by the letter typed (by the key's place where
    // Alt makes another character of it, as on a Mac).
    const letter = /^[a-z]$/i.test(event.key) ? event.key.toLowerCase() : event.code.replace(/^Key/, '').toLowerCase();
    const entry = { q: 'Quit1', h: 'Help1' }[letter];
    if (event.altKey && !event.ctrlKey && !event.metaKey && entry) {
      event.preventDefault();
      run(call('vorlane_click', entry));
      return;
    }
    const shifted = event.shiftKey || event.ctrlKey || event.altKey || event.metaKey;
    const down = (key) => run(call('vorlane_key_down', focusedId(), key, event.repeat ? 1 : 0,
      shifted ? 1 : 0, announcing ? 1 : 0));
    const nothingFocused = !document.activeElement || document.activeElement === document.body;
    if (nothingFocused && event.key.length === 1 && event.key.trim()) down('Character');
    if (event.key !== 'Enter') return;
    const onButton = document.activeElement instanceof HTMLButtonElement;
    if (down('Enter') || onButton) event.preventDefault();
  }, true);

  document.addEventListener('keyup', (event) => {
    if (boxOpen || ended || event.key !== 'Enter') return;
    run(call('vorlane_key_up', focusedId(), 'Enter', 0));
  }, true);

  for (const id of clickable) $(id).addEventListener('click', () => run(call('vorlane_click', id)));
  // The menu, and the window's face between the controls, leave the focus where it is.
  $('Form1').addEventListener('mousedown', (event) => {
    if (!event.target.closest('input:not(:disabled), button.button')) event.preventDefault();
  });

  document.addEventListener('focusin', (event) => {
    const target = event.target;
    if (target === refocused) {
      refocused = null;
      return;
    }
    refocused = null;
    if (controls.has(target.id)) run(call('vorlane_entered', target.id));
  });
  document.addEventListener('focusout', (event) => {
    if (controls.has(event.target.id)) run(call('vorlane_left', event.target.id));
  });
  window.addEventListener('blur', () => {
    refocused = document.activeElement;
    run(call('vorlane_keyboard_lost'));
  });

  for (const id of ['eGuessX', 'eGuessY']) {
    $(id).addEventListener('input', () => run(call('vorlane_typed', id, $(id).value)));
  }

  $('boxOK').addEventListener('click', () => {
    if (boxOpen) closeBox();
  });
  $('startAgain').addEventListener('click', () => location.reload());

  run(call('vorlane_start', separator));
  // The window is shown with the focus in X, which is not entering it.
  refocused = $('eGuessX');
  $('eGuessX').focus();
  document.documentElement.dataset.ready = 'true';

  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
})();
