// SPDX-License-Identifier: GPL-3.0-or-later
// Carries out the program's commands on the page, in order: texts, focus moves, enabled and
// shown states, what a screen reader is told, and the boxes.

const $ = (id) => document.getElementById(id);

export class Screen {
  constructor(program) {
    this.program = program;
    this.pending = [];
    this.applying = false;
    this.boxOpen = false;
    this.ended = false;
    // The control that takes the focus back, and why: the page coming back to the front, a
    // box closing, or the window first shown.
    this.returning = null;
    // Where the focus goes back to as a box closes.
    this.returnTo = null;
    this.veilTimer = 0; // hides the emptied box
    this.settleTimer = 0;
    this.veil = $('veil');
    this.box = $('box');
    // What a box makes unreachable while it is open: the rest of the page.
    this.behind = [...document.body.children].filter((part) => part !== this.veil);
  }

  // A handler's commands run in order; those of a handler that one of them sets off (a
  // control being entered) run at once, before the rest. A box holds back what follows it.
  run(json) {
    const reply = JSON.parse(json);
    if (this.applying) this.pending.unshift(...reply.commands);
    else this.pending.push(...reply.commands);
    if (!this.applying) {
      this.applying = true;
      try {
        while (!this.boxOpen && this.pending.length) this.apply(this.pending.shift());
      } finally {
        this.applying = false;
      }
    }
    return reply.taken;
  }

  // Why the control takes the focus, as the program names it.
  reasonFor(target) {
    const returning = this.returning;
    this.returning = null;
    if (returning && returning.control === target) return returning.reason;
    return this.applying ? 'program' : 'user';
  }

  // The page has lost the keyboard; the control that has the focus gets it back with it.
  windowLeft() {
    this.returning = { control: document.activeElement, reason: 'window' };
  }

  apply(command) {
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
      case 'shown':
        this.returning = { control, reason: 'window' };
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
      case 'speak': {
        // A new node is read out even when its text is the same as the last one's.
        const line = document.createElement('p');
        line.textContent = command.text;
        $('announcer').replaceChildren(line);
        break;
      }
      case 'callback':
        clearTimeout(this.settleTimer);
        this.settleTimer = setTimeout(() => this.run(this.program.call('vorlane_settled')),
          command.after);
        break;
      case 'box':
        this.openBox(command);
        break;
      case 'title':
        // The window's caption: the page's title and its heading.
        document.title = command.text;
        document.querySelector('#Form1 > h1').textContent = command.text;
        break;
      case 'quit':
        this.ended = true;
        $('Form1').hidden = true;
        $('ended').hidden = false;
        $('startAgain').focus();
        break;
    }
  }

  openBox(command) {
    $('boxCaption').textContent = command.caption;
    $('boxText').textContent = command.text;
    $('boxStop').hidden = !command.stop;
    this.returnTo = document.activeElement;
    // The page under a modal box comes back with it closed, and with it the last message,
    // which a screen reader would read again (docs/web.md, "The live region emptied as a
    // box opens").
    $('announcer').replaceChildren();
    this.boxOpen = true;
    // Not the browser's modal dialog: a screen reader reads an alert each time the browser
    // reports it added, twice for a dialog in the top layer, and again as OK takes the
    // focus. An alert shown inside a plain veil is reported added once (docs/web.md, "The
    // box: an alert dialog in a plain veil").
    for (const part of this.behind) part.inert = true;
    clearTimeout(this.veilTimer);
    for (const part of this.box.children) part.hidden = false;
    this.veil.classList.remove('closing');
    this.veil.hidden = false;
    $('boxOK').focus();
  }

  closeBox() {
    for (const part of this.behind) part.inert = false;
    if (this.returnTo && this.returnTo !== document.body) {
      this.returning = { control: this.returnTo, reason: 'box' };
      this.returnTo.focus();
    } else {
      $('boxOK').blur();
    }
    this.returnTo = null;
    // The box's contents go first, the veil with the box a moment later: told that the box
    // around its focus has gone, a screen reader puts its focus elsewhere on the page, and
    // then reads the focus coming back as a move before what the program says next.
    for (const part of this.box.children) part.hidden = true;
    this.veil.classList.add('closing');
    this.veilTimer = setTimeout(() => {
      this.veil.hidden = true;
      this.veil.classList.remove('closing');
    });
    this.returning = null;
    this.boxOpen = false;
    this.run('{"taken":false,"commands":[]}');
  }
}
