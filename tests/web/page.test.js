// The page in a real browser, used as a visitor uses it: units opened, dropped and pasted, the
// result and the downloaded file compared with tabrosa-format's on the same files, the report
// read, the keyboard and the accessibility tree, bad input, a phone's screen. Screenshots go
// into TABROSA_SCREENSHOTS, to be looked at.
//
// TABROSA_WEB_SITE: the built page. TABROSA_FORMAT: tabrosa-format. TABROSA_TEST_DATA: the
// fixtures.
'use strict';

const { after, before, describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { catchDownloads, launch, serve } = require('./browser.js');
const { makeUnits, textOf, utf16 } = require('./units.js');

const site = process.env.TABROSA_WEB_SITE;
const tabrosaFormat = process.env.TABROSA_FORMAT;
const screenshots =
  process.env.TABROSA_SCREENSHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'tabrosa-shots-'));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tabrosa-web-test-'));
const units = makeUnits(scratch, process.env.TABROSA_TEST_DATA, tabrosaFormat);
const unit = (name) => units.find((u) => u.name === name);

let server;
let browser;
let downloads;

before(async () => {
  fs.mkdirSync(screenshots, { recursive: true });
  server = await serve(site);
  browser = await launch();
  downloads = await catchDownloads(browser);
  await browser
    .defaultBrowserContext()
    .overridePermissions(server.url, [
      'clipboard-read',
      'clipboard-write',
      'clipboard-sanitized-write',
    ]);
});

after(async () => {
  await browser?.close();
  server?.stop();
  downloads?.remove();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// ---- Driving the page ----

async function openPage(url = server.url, viewport = { width: 1280, height: 900 }, media = []) {
  const page = await browser.newPage();
  await page.emulateMediaFeatures(media);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  page.errors = errors;
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForSelector('body.ready');
  await resultShown(page);
  return page;
}

// Waits until the result pane shows the source as it is.
function resultShown(page) {
  return page.waitForFunction(
    () =>
      !document.body.classList.contains('stale') &&
      !document.getElementById('result-editor').hasAttribute('aria-busy'),
  );
}

const text = (page, selector) => page.$eval(selector, (e) => e.textContent);

// Does `action` and waits for the status line to match `pattern`; answers the status.
async function statusAfter(page, action, pattern) {
  await action();
  try {
    await page.waitForFunction(
      (source) => new RegExp(source).test(document.getElementById('status').textContent),
      {},
      pattern.source,
    );
  } catch (error) {
    error.message += `; the status says: ${await text(page, '#status')}`;
    throw error;
  }
  return text(page, '#status');
}

async function openByChooser(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
  await chooser.accept([file]);
}

// Drops a file with these bytes on the source pane, as a file manager does.
async function drop(page, name, bytes) {
  await page.evaluate(
    (name, base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([bytes], name));
      const target = document.querySelector('#source-editor .cm-content');
      for (const type of ['dragenter', 'dragover', 'drop']) {
        target.dispatchEvent(
          new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }),
        );
      }
    },
    name,
    bytes.toString('base64'),
  );
}

// Puts `text` on the clipboard and pastes it over the whole source with the keyboard.
async function pasteOverSource(page, text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.click('#source-editor .cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.press('KeyV', { commands: ['paste'] });
  await page.keyboard.up('Control');
}

// The result as "Copy" puts it on the clipboard.
async function copiedResult(page) {
  await page.click('#copy');
  await page.waitForFunction(() => /clipboard/.test(document.getElementById('status').textContent));
  return page.evaluate(() => navigator.clipboard.readText());
}

async function downloaded(page) {
  const download = downloads.next();
  await page.click('#download');
  return download;
}

// The lines the result pane draws (it draws those in view), in order.
const shownResultLines = (page) =>
  page.$$eval('#result-editor .cm-line', (lines) => lines.map((line) => line.textContent));

// The lines whose leading spaces formatting changes, from the source and tabrosa-format's result.
function reindentedLines(source, formatted) {
  const spaces = (line) => /^ */.exec(line)[0].length;
  const before = source.split(/\r\n|\r|\n/);
  const after = formatted.split(/\r\n|\r|\n/);
  return after.filter((line, i) => i < before.length && spaces(line) !== spaces(before[i])).length;
}

// How much of each side of the focused control a ring in the page's focus colour follows,
// read off a screenshot: for each side, the share of its length (corners aside) with a pixel
// of that colour within a few pixels of the edge, inside or out. A pane's ring is the one
// around its frame, where a visitor looks for it.
async function focusRing(page) {
  // All of it in view, its ring too, as far as it fits: Tab scrolls only until some shows.
  await page.evaluate(() => {
    const focused = document.activeElement;
    const { top, bottom } = (focused.closest('.editor') || focused).getBoundingClientRect();
    const margin = 12;
    if (bottom + margin > innerHeight)
      scrollBy(0, Math.min(top - margin, bottom + margin - innerHeight));
    else if (top < margin) scrollBy(0, top - margin);
  });
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (png) => {
    const focused = document.activeElement;
    const box = (focused.closest('.editor') || focused).getBoundingClientRect();
    const hex = getComputedStyle(document.documentElement).getPropertyValue('--focus').trim();
    const ring = [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const { data, width, height } = context.getImageData(0, 0, picture.width, picture.height);
    const isRing = (x, y) => {
      if (x < 0 || y < 0 || x >= width || y >= height) return false;
      const at = 4 * (Math.round(y) * width + Math.round(x));
      return Math.hypot(data[at] - ring[0], data[at + 1] - ring[1], data[at + 2] - ring[2]) < 60;
    };
    // Each side: where it runs, and which way is out.
    const sides = {
      top: { from: box.left, to: box.right, at: (t, d) => [t, box.top - d] },
      bottom: { from: box.left, to: box.right, at: (t, d) => [t, box.bottom - 1 + d] },
      left: { from: box.top, to: box.bottom, at: (t, d) => [box.left - d, t] },
      right: { from: box.top, to: box.bottom, at: (t, d) => [box.right - 1 + d, t] },
    };
    const cover = { name: focused.id || focused.getAttribute('aria-label') || focused.tagName };
    for (const [name, { from, to, at }] of Object.entries(sides)) {
      const corner = Math.min(8, (to - from) / 4);
      let points = 0;
      let ringed = 0;
      for (let t = Math.ceil(from + corner); t < to - corner; ++t) {
        ++points;
        for (let d = -4; d <= 7; ++d) {
          if (isRing(...at(t, d))) {
            ++ringed;
            break;
          }
        }
      }
      cover[name] = points ? ringed / points : 1;
    }
    return cover;
  }, png);
}

async function selectLineBreaks(page, value) {
  await page.select('#eol', value);
  await resultShown(page);
}

// ---- The cases ----

describe('units read as the programs read them', () => {
  let page;
  before(async () => {
    page = await openPage();
  });
  after(() => page.close());

  for (const u of units) {
    it(`${u.name}: opened, formatted, counted and downloaded as tabrosa-format does`, async () => {
      const status = await statusAfter(page, () => openByChooser(page, u.file), /^Opened|^Cannot/);
      assert.match(status, new RegExp(`^Opened ${u.name.replace('.', '\\.')}`));
      await resultShown(page);

      assert.equal(await copiedResult(page), textOf(u.formatted), 'the result');
      const shown = await shownResultLines(page);
      assert.ok(shown.length > 5);
      assert.deepEqual(
        shown,
        textOf(u.formatted)
          .split(/\r\n|\r|\n/)
          .slice(0, shown.length),
        'the result pane',
      );
      assert.equal(await text(page, '#report'), u.stats, 'the statistics report');
      const count = reindentedLines(textOf(u.bytes), textOf(u.formatted));
      assert.match(
        await text(page, '#result-info'),
        count ? new RegExp(`^${count} lines? re-indented`) : /^no line changes/,
      );

      const file = await downloaded(page);
      assert.equal(file.name, u.name);
      assert.ok(
        file.bytes.equals(u.formatted),
        `${u.name}: the downloaded bytes differ from tabrosa-format's`,
      );
    });
  }

  it('writes the line breaks chosen, as --eol does', async () => {
    for (const u of [unit('utf16le.pas'), unit('lf.pas'), unit('windows-1252-mark.pas')]) {
      await statusAfter(
        page,
        () => openByChooser(page, u.file),
        new RegExp(`^Opened ${u.name.replace('.', '\\.')}`),
      );
      await resultShown(page);
      await selectLineBreaks(page, '2');
      assert.ok((await downloaded(page)).bytes.equals(u.formattedLf), `${u.name} with LF`);
      await selectLineBreaks(page, '1');
      assert.ok((await downloaded(page)).bytes.equals(u.formattedCrlf), `${u.name} with CR LF`);
      await selectLineBreaks(page, '0');
      assert.ok((await downloaded(page)).bytes.equals(u.formatted), `${u.name} as loaded`);
    }
  });

  it('turns an 8-bit unit into UTF-8 when a character Windows-1252 lacks is typed', async () => {
    const u = unit('windows-1252.pas');
    await statusAfter(
      page,
      () => openByChooser(page, u.file),
      /^Opened windows-1252\.pas: Windows-1252,/,
    );
    await resultShown(page);
    await page.click('#source-editor .cm-content');
    await page.keyboard.down('Control');
    await page.keyboard.press('Home');
    await page.keyboard.up('Control');
    const status = await statusAfter(page, () => page.keyboard.type('{ → } '), /UTF-8 from now on/);
    assert.match(status, /Windows-1252 lacks/);
    await resultShown(page);
    const file = await downloaded(page);
    assert.equal(file.bytes.toString('utf8'), '{ → } ' + textOf(u.formatted));
    assert.match(await text(page, '#source-info'), /· UTF-8 ·/);
  });

  it('does so too for such a character far into a large 8-bit unit', async () => {
    // Far past the first 65536 characters, which the page encodes on their own.
    const u = unit('windows-1252.pas');
    const bytes = Buffer.concat(Array(Math.ceil(200000 / u.bytes.length)).fill(u.bytes));
    const file = path.join(scratch, 'large-1252.pas');
    fs.writeFileSync(file, bytes);
    await statusAfter(page, () => openByChooser(page, file), /^Opened large-1252\.pas: Windows/);
    await resultShown(page);
    const clean = await downloaded(page);
    assert.ok(clean.bytes.equals(execFileSync(tabrosaFormat, [file])), 'in Windows-1252');
    await page.click('#source-editor .cm-content');
    await page.keyboard.down('Control');
    await page.keyboard.press('End');
    await page.keyboard.up('Control');
    await statusAfter(page, () => page.keyboard.type('{ → }'), /UTF-8 from now on/);
    await resultShown(page);
    fs.writeFileSync(file, textOf(bytes) + '{ → }', 'utf8');
    const utf8 = await downloaded(page);
    assert.ok(utf8.bytes.equals(execFileSync(tabrosaFormat, [file])), 'in UTF-8');
  });

  it('has shown no error', () => assert.deepEqual(page.errors, []));
});

describe('dropped and pasted units', () => {
  let page;
  before(async () => {
    page = await openPage();
  });
  after(() => page.close());

  for (const name of ['utf16le.pas', 'utf16be.pas', 'utf8-mark.pas', 'crlf.pas']) {
    it(`${name} dropped on the page`, async () => {
      const u = unit(name);
      await statusAfter(
        page,
        () => drop(page, u.name, u.bytes),
        new RegExp(`^Opened ${name.replace('.', '\\.')}`),
      );
      await resultShown(page);
      assert.equal(await copiedResult(page), textOf(u.formatted));
      assert.ok((await downloaded(page)).bytes.equals(u.formatted));
      assert.equal(await page.$eval('#drop-zone', (e) => e.hidden), true);
    });
  }

  for (const name of ['crlf.pas', 'lf.pas']) {
    it(`${name} pasted over the source keeps its line breaks`, async () => {
      const u = unit(name);
      await pasteOverSource(page, u.bytes.toString('latin1'));
      await page.waitForFunction(() =>
        document.getElementById('source-info').textContent.startsWith('unit.pas'),
      );
      await resultShown(page);
      assert.equal(await copiedResult(page), u.formatted.toString('latin1'));
      assert.equal(await text(page, '#report'), u.stats);
      assert.ok((await downloaded(page)).bytes.equals(u.formatted));
    });
  }

  // Texts whose lines keep or lose their spaces and breaks in every way formatting has, and
  // one whose character of two UTF-16 units straddles the page's pieces of 65536 units.
  const kLong = "begin\n  x := '" + 'y'.repeat(65536 - 15) + "\ud834\udd1e';\nend;\n";
  for (const [name, pasted] of [
    ['no break after the last line', '  begin\r\n\tx;\r\n  \ty;\r\n    end;'],
    ['blank lines at the end', 'begin\n\n  \n\nend;\n\n'],
    ['lone CRs', 'begin\rx;\r   y;\rend;\r'],
    ['only spaces', '   '],
    ['characters beyond ASCII', "begin\n \u00e9 := '\u20ac \ud834\udd1e';\n   end;\n"],
    ['a pair of UTF-16 units across two pieces', kLong],
  ]) {
    it(`a paste with ${name}: shown, copied and downloaded as tabrosa-format writes it`, async () => {
      const file = path.join(scratch, 'pasted.pas');
      fs.writeFileSync(file, pasted, 'utf8');
      const formatted = execFileSync(tabrosaFormat, [file]);
      await pasteOverSource(page, pasted);
      await resultShown(page);
      assert.equal(await copiedResult(page), formatted.toString('utf8'));
      assert.ok((await downloaded(page)).bytes.equals(formatted), 'the downloaded bytes');
      // The pane draws only the part in view of a line much wider than itself.
      const drawnWhole = (line) => (line.length < 1000 ? line : '(long)');
      const shown = (await shownResultLines(page)).map(drawnWhole);
      const lines = formatted.toString('utf8').split(/\r\n|\r|\n/);
      assert.deepEqual(shown, lines.slice(0, shown.length).map(drawnWhole), 'the result pane');
    });
  }

  it('has shown no error', () => assert.deepEqual(page.errors, []));
});

describe('bad input', () => {
  let page;
  before(async () => {
    page = await openPage();
  });
  after(() => page.close());

  it('refuses UTF-16 that does not decode, and keeps the source', async () => {
    const before = await copiedResult(page);
    for (const [name, bytes, reason] of [
      [
        'odd.pas',
        Buffer.concat([utf16('begin\r\nend;\r\n', 'le'), Buffer.from([0x41])]),
        /odd number of bytes/,
      ],
      [
        'surrogate.pas',
        Buffer.concat([utf16('x', 'le'), Buffer.from([0x00, 0xd8, 0x41, 0x00])]),
        /unpaired surrogate/,
      ],
      ['utf32.pas', Buffer.from([0xff, 0xfe, 0, 0, 0x41, 0, 0, 0]), /UTF-32/],
    ]) {
      const status = await statusAfter(page, () => drop(page, name, bytes), /^Cannot read/);
      assert.match(status, reason);
      assert.match(
        status,
        new RegExp(`^Cannot read ${name.replace('.', '\\.')}: .*The source is as it was\\.$`),
      );
      assert.equal(await copiedResult(page), before);
    }
  });

  it('reads binary bytes as Windows-1252 and says they may be no text', async () => {
    const bytes = Buffer.alloc(70000);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = (i * 7919 + (i >> 8)) & 0xff;
    const status = await statusAfter(
      page,
      () => drop(page, 'binary.bin', bytes),
      /^Opened|^Cannot/,
    );
    assert.match(status, /^Opened binary\.bin: Windows-1252, .*NUL bytes/);
    await resultShown(page);
    const file = path.join(scratch, 'binary.bin');
    fs.writeFileSync(file, bytes);
    const expected = execFileSync(tabrosaFormat, [file], { maxBuffer: 1 << 28 });
    assert.ok((await downloaded(page)).bytes.equals(expected));
  });

  it('says when a deep nesting gives a result too large to show, and stays usable', async () => {
    const depth = 100000;
    const nesting = 'begin\r\n'.repeat(depth) + 'end;\r\n'.repeat(depth);
    const status = await statusAfter(
      page,
      () => drop(page, 'deep.pas', Buffer.from(nesting)),
      /larger than/,
    );
    assert.match(status, /^The result would be larger than \d+ MiB/);
    assert.equal(await text(page, '#result-info'), 'No result');
    assert.equal(await page.$eval('#copy', (b) => b.disabled), true);
    await page.screenshot({ path: path.join(screenshots, 'too-large.png') });
    const u = unit('cr.pas');
    await statusAfter(page, () => openByChooser(page, u.file), /^Opened/);
    await resultShown(page);
    assert.equal(await copiedResult(page), textOf(u.formatted));
  });

  it('ends with Stop a format that does not finish, and formats again after it', async () => {
    const u = unit('lf.pas');
    await statusAfter(page, () => openByChooser(page, u.file), /^Opened lf\.pas/);
    await resultShown(page);
    // The worker held in the debugger: the next format hangs, as a very long one would.
    const [worker] = page.workers();
    await worker.client.send('Debugger.enable');
    await worker.client.send('Debugger.pause');
    await page.click('#format');
    await page.waitForSelector('#stop:not([hidden])');
    assert.equal(await text(page, '#status'), 'Formatting…');
    assert.equal(await page.evaluate(() => 6 * 7), 42, 'the page answers meanwhile');
    const status = await statusAfter(page, () => page.click('#stop'), /stopped/);
    assert.equal(status, 'Formatting stopped. Press Format to start it again.');
    assert.equal(await page.$eval('#copy', (b) => b.disabled), true);
    await statusAfter(page, () => page.click('#format'), /^Formatted/);
    await resultShown(page);
    assert.equal(await copiedResult(page), textOf(u.formatted));
  });

  it('formats a 20 MB paste off the page, which answers and can stop it meanwhile', async () => {
    const block = textOf(unit('crlf.pas').bytes);
    const large = block.repeat(Math.ceil((20 * 1024 * 1024) / block.length));
    const file = path.join(scratch, 'large.pas');
    fs.writeFileSync(file, large, 'latin1');
    await pasteOverSource(page, large);
    // While the worker formats, the page shows its Stop button: it is drawn and answers. (A
    // machine fast enough may finish first.)
    const first = await Promise.race([
      page.waitForSelector('#stop:not([hidden])', { timeout: 120000 }).then(() => 'busy'),
      resultShown(page).then(() => 'done'),
    ]);
    if (first === 'busy') {
      assert.equal(await page.evaluate(() => 6 * 7), 42);
      const status = await statusAfter(page, () => page.click('#stop'), /stopped/);
      assert.match(status, /^Formatting stopped/);
      await page.click('#format');
      await resultShown(page);
    }
    assert.match(await text(page, '#result-info'), /lines re-indented · CR LF · \d+ ms$/);
    const run = (args) => execFileSync(tabrosaFormat, args, { maxBuffer: 1 << 30 });
    assert.equal(await text(page, '#report'), run(['--stats', file]).toString());
    assert.ok((await downloaded(page)).bytes.equals(run([file])), 'the downloaded 20 MB result');
  });

  it('has shown no error', () => assert.deepEqual(page.errors, []));
});

describe('keyboard and screen reader', () => {
  let page;
  before(async () => {
    page = await openPage();
  });
  after(() => page.close());

  it('reaches every command, both panes and the report with Tab', async () => {
    const reached = [];
    await page.focus('body');
    for (let i = 0; i < 20; ++i) {
      await page.keyboard.press('Tab');
      reached.push(
        await page.evaluate(() => {
          const e = document.activeElement;
          return e.id || e.getAttribute('aria-label') || e.tagName;
        }),
      );
    }
    for (const wanted of [
      'open',
      'format',
      'live',
      'eol',
      'copy',
      'download',
      'Source',
      'next-change',
      'Result, read only',
      'report',
    ]) {
      assert.ok(reached.includes(wanted), `Tab does not reach ${wanted}: ${reached.join(', ')}`);
    }
  });

  it('rings whatever Tab reaches, the panes included, in the focus colour', async () => {
    await page.focus('body');
    const seen = new Set();
    for (let i = 0; i < 20; ++i) {
      await page.keyboard.press('Tab');
      const cover = await focusRing(page);
      if (cover.name === 'BODY' || seen.has(cover.name)) break;
      seen.add(cover.name);
      for (const side of ['top', 'right', 'bottom', 'left']) {
        assert.ok(
          cover[side] >= 0.9,
          `${cover.name}: the ring covers ${Math.round(100 * cover[side])}% of its ${side} side`,
        );
      }
    }
    assert.ok(seen.has('Source') && seen.has('Result, read only'), [...seen].join(', '));
  });

  it('formats with Ctrl+Enter and walks the changed lines with F8', async () => {
    await page.click('#source-editor .cm-content');
    await page.keyboard.press('End');
    await page.keyboard.type('\nbegin\nx;');
    // The status line, which a screen reader reads out, says what the format asked for did.
    const formatted = await statusAfter(
      page,
      async () => {
        await page.keyboard.down('Control');
        await page.keyboard.press('Enter');
        await page.keyboard.up('Control');
      },
      /^Formatted/,
    );
    await resultShown(page);
    const count = /^(\d+) lines re-indented/.exec(await text(page, '#result-info'))[1];
    assert.equal(formatted, `Formatted: ${count} lines re-indented, CR LF line breaks.`);
    const first = await statusAfter(page, () => page.keyboard.press('F8'), /^Line \d+:/);
    assert.match(first, /^Line 3: 0 spaces become 1\. e, f : Integer;$/);
    const next = await statusAfter(page, () => page.keyboard.press('F8'), /^Line 4:/);
    assert.match(next, /^Line 4: 0 spaces become 1\. TempList : TStringList;$/);
    const back = await statusAfter(
      page,
      async () => {
        await page.keyboard.down('Shift');
        await page.keyboard.press('F8');
        await page.keyboard.up('Shift');
      },
      /^Line 3:/,
    );
    assert.match(back, /^Line 3:/);
    await page.keyboard.press('F8');
    const blank = await statusAfter(page, () => page.keyboard.press('F8'), /^Line 5:/);
    assert.equal(blank, 'Line 5: 0 spaces become 1. (blank)');
  });

  it('names the panes, the report and the status for a screen reader', async () => {
    const tree = await page.accessibility.snapshot({ interestingOnly: true });
    const all = [];
    (function walk(node) {
      all.push(node);
      for (const child of node.children || []) walk(child);
    })(tree);
    const find = (role, name) => all.find((n) => n.role === role && n.name === name);
    assert.ok(find('textbox', 'Source'), 'the source pane');
    const result = find('textbox', 'Result, read only');
    assert.ok(result, 'the result pane');
    // Chromium does not pass aria-readonly on for an editable element; its name says it.
    assert.equal(
      await page.$eval('#result-editor .cm-content', (e) => e.getAttribute('aria-readonly')),
      'true',
    );
    assert.ok(find('button', 'Format') && find('button', 'Download') && find('button', 'Copy'));
    assert.ok(find('combobox', 'Line breaks'), 'the line-break choice');
    assert.ok(
      all.some((n) => n.role === 'status'),
      'the status line',
    );
    // Each landmark is told apart by its name.
    const landmarks = all.filter((n) => n.role === 'region').map((n) => n.name);
    assert.deepEqual(landmarks, [...new Set(landmarks)], 'two regions of one name');
    // The report, where Tab takes a reader: named, in a role that may have a name.
    await page.focus('#report');
    const focused = [];
    (function walk(node) {
      if (node.focused) focused.push(node);
      for (const child of node.children || []) walk(child);
    })(await page.accessibility.snapshot({ interestingOnly: true }));
    assert.equal(focused.length, 1);
    assert.equal(focused[0].name, 'Statistics of the source', 'the report, named');
    assert.ok(
      !['generic', 'none', 'presentation'].includes(focused[0].role),
      `the report is a ${focused[0].role}, whose name a screen reader need not read`,
    );
    const reportText = await text(page, '#report');
    assert.equal(reportText.split('\n').length, 32); // 31 lines, each ended by LF
  });

  it('has shown no error', () => assert.deepEqual(page.errors, []));
});

describe('how it looks', () => {
  it('on a wide screen', async () => {
    const page = await openPage();
    await page.keyboard.press('F8');
    await page.screenshot({ path: path.join(screenshots, 'wide.png') });
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('in a dark scheme', async () => {
    const dark = await openPage(server.url, { width: 1280, height: 900 }, [
      { name: 'prefers-color-scheme', value: 'dark' },
    ]);
    await dark.screenshot({ path: path.join(screenshots, 'dark.png') });
    assert.deepEqual(dark.errors, []);
    await dark.close();
  });

  it('on a phone: the panes one above the other, nothing wider than the screen', async () => {
    const page = await openPage(server.url, {
      width: 390,
      height: 844,
      isMobile: true,
      hasTouch: true,
      deviceScaleFactor: 2,
    });
    const layout = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      return {
        sourceBottom: box('source-editor').bottom,
        resultTop: box('result-editor').top,
        pageWidth: document.documentElement.scrollWidth,
        screenWidth: window.innerWidth,
      };
    });
    assert.ok(layout.resultTop > layout.sourceBottom, 'the result pane is below the source pane');
    assert.ok(
      layout.pageWidth <= layout.screenWidth,
      `the page is ${layout.pageWidth} px wide on a ${layout.screenWidth} px screen`,
    );
    // Scrolled through as a visitor does: the result pane, below the screen at first, measures
    // its lines once it comes into view.
    await page.evaluate(() => document.getElementById('result-editor').scrollIntoView());
    await page.evaluate(
      () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
    );
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({ path: path.join(screenshots, 'phone.png'), fullPage: true });
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('from file://, without a server', async () => {
    const page = await openPage(pathToFileURL(path.join(site, 'index.html')).href);
    assert.match(await text(page, '#result-info'), /^25 lines re-indented · CR LF · \d+ ms$/);
    assert.match(
      await text(page, '#report'),
      /Count of rows: 34\n\nCount of words: 93\n\nCount of characters: 423\n/,
    );
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
