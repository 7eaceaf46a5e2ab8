'use strict';
// The VS Code workbench in the browser page, driven through the keyboard
// as a user drives it, read through the DOM.  The selectors are those of
// VS Code 1.100 (code-server 4.100.3).
const { waitFor } = require('./wait');

class Workbench {
  constructor(page) {
    this.page = page;
  }

  async open(url) {
    await this.page.goto(url);
    await this.page.waitForSelector('.monaco-workbench .part.editor', { timeout: 60000 });
    // The explorer shows the folder once the workspace has loaded.
    await this.page.waitForSelector('.explorer-folders-view .monaco-list-row', { timeout: 60000 });
  }

  async statusText(id) {
    const element = await this.page.$(`[id="${id}"]`);
    return element ? (await element.innerText()).trim() : '';
  }

  async waitForStatus(id, expected, timeoutMs = 15000) {
    await waitFor(`the status bar's ${id} to show "${expected}"`, async () => (await this.statusText(id)) === expected,
      { timeoutMs, describe: async () => `it shows "${await this.statusText(id)}"` });
  }

  // Quick open: the file whose name is typed.
  async openFile(name) {
    await this.page.keyboard.press('Control+P');
    await this.page.waitForSelector('.quick-input-widget:not(.hidden) input', { timeout: 15000 });
    await this.page.keyboard.type(name);
    await waitFor(`quick open to list ${name}`, () => this.page.$(
      `.quick-input-widget .monaco-list-row[aria-label^="${name}"]`), { timeoutMs: 15000 });
    await this.page.keyboard.press('Enter');
    await waitFor(`${name} to be the active editor`, () => this.page.$(
      `.tabs-container .tab.active[aria-label^="${name}"]`), { timeoutMs: 15000 });
  }

  // Puts the caret at a line (and column), both from 1, through Go to Line,
  // and waits until the status bar shows it there.
  async goTo(line, column = 1) {
    await this.page.keyboard.press('Control+G');
    await this.page.waitForSelector('.quick-input-widget:not(.hidden) input', { timeout: 15000 });
    await this.page.keyboard.type(column === 1 ? `${line}` : `${line}:${column}`);
    await this.page.keyboard.press('Enter');
    await this.page.waitForSelector('.quick-input-widget.hidden, .quick-input-widget[style*="display: none"]',
      { state: 'attached', timeout: 15000 });
    await this.waitForStatus('status.editor.selection', `Ln ${line}, Col ${column}`);
  }

  // The coloured pieces of a line (from 1) as the editor shows it:
  // [text, colour class] pairs; undefined while the line is not shown.
  async lineSpans(line) {
    return this.page.evaluate((wanted) => {
      const editor = document.querySelector('.editor-group-container.active .monaco-editor');
      if (!editor) return undefined;
      const number = [...editor.querySelectorAll('.margin-view-overlays .line-numbers')]
        .find((element) => element.textContent.trim() === String(wanted));
      if (!number) return undefined;
      const top = number.closest('[style*="top"]').style.top;
      const view = [...editor.querySelectorAll('.view-lines .view-line')].find((element) => element.style.top === top);
      return view ? [...view.querySelectorAll('span > span')].map((span) =>
        [span.textContent.replace(/\u00a0/g, ' '), span.className.split(' ')[0]]) : undefined;
    }, line);
  }

  async lineText(line) {
    const spans = await this.lineSpans(line);
    return spans && spans.map(([text]) => text).join('');
  }

  async waitForLine(line, expected, timeoutMs = 15000) {
    await waitFor(`line ${line} to read "${expected}"`, async () => (await this.lineText(line)) === expected,
      { timeoutMs, describe: async () => `it reads "${await this.lineText(line)}"` });
  }

  // The labels of the rows a list shows.
  async rowLabels(selector) {
    return this.page.$$eval(selector, (rows) => rows.map((row) => row.getAttribute('aria-label') || ''));
  }

  async count(selector) {
    return (await this.page.$$(selector)).length;
  }

  // Runs a command of the command palette by its title.
  async runCommand(title) {
    await this.page.keyboard.press('F1');
    await this.page.waitForSelector('.quick-input-widget:not(.hidden) input', { timeout: 15000 });
    await this.page.keyboard.type(title);
    await waitFor(`the command palette to offer "${title}"`, () => this.page.$(
      `.quick-input-widget .monaco-list-row[aria-label*="${title}"]`), { timeoutMs: 15000 });
    await this.page.keyboard.press('Enter');
  }
}

module.exports = { Workbench };
