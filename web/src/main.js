// The page: a source pane formatted into a result pane as the user types, the statistics
// report of the source, files opened, dropped and downloaded through the text-file model.
// Everything the engine does happens in its worker (worker_client.js).
import { Text } from '@codemirror/state';
import { WorkerClient } from './worker_client.js';
import {
  createResultEditor,
  createSourceEditor,
  formattedText,
  goToLine,
  markChangedLines,
  showText,
} from './editors.js';
import {
  LineBreak,
  Mark,
  chosenLineBreak,
  encodingName,
  firstLineBreakOf,
  lineBreakName,
  lineBreakText,
} from './file_kinds.js';
import { encodeText, textDecoder } from './text_bytes.js';
import { ChangeList } from './change_list.js';
import { copyText, saveBytes } from './clipboard_and_download.js';
import sampleText from './sample.pas';

const MiB = 1024 * 1024;
// Larger files are not read: the page would need several times their size. The command-line
// formatter has no such limit.
const kLargestFile = 256 * MiB;

const $ = (id) => document.getElementById(id);
const ui = {
  open: $('open'),
  chooser: $('chooser'),
  format: $('format'),
  stop: $('stop'),
  live: $('live'),
  eol: $('eol'),
  keepOption: $('eol-keep'),
  copy: $('copy'),
  download: $('download'),
  previous: $('previous-change'),
  next: $('next-change'),
  status: $('status'),
  sourceInfo: $('source-info'),
  resultInfo: $('result-info'),
  report: $('report'),
  dropZone: $('drop-zone'),
};

// The document in the source pane: its name, and how its file is written back.
let doc = { name: 'unit.pas', mark: Mark.none, eightBit: false, lineBreak: LineBreak.crlf };

// Each edit, a new line-break choice or a new file makes a new version of the input; the result
// and the worker's kept copy of it belong to the version they were made from.
let inputVersion = 0;
let resultVersion = -1;
let result = null; // the result shown, { lineBreak } (what its lines end with), or null
let engineMs = 0; // how long the engine took for the result
const changes = new ChangeList();

// "1 line", "2 lines".
function counted(number, thing) {
  return `${number} ${thing}${number === 1 ? '' : 's'}`;
}

function say(message, { error = false } = {}) {
  ui.status.textContent = message;
  ui.status.classList.toggle('error', error);
}

// The source's lines as the engine counts them: a line break at the very end starts no
// further line (the editor shows an empty one there).
function sourceLineCount() {
  const text = source.state.doc;
  return text.lines - (text.line(text.lines).length === 0 ? 1 : 0);
}

function showSourceInfo() {
  const lines = sourceLineCount();
  const parts = [doc.name, encodingName(doc), lineBreakName(doc.lineBreak), counted(lines, 'line')];
  ui.sourceInfo.textContent = parts.join(' · ');
  ui.keepOption.textContent = `as loaded (${lineBreakName(doc.lineBreak)})`;
}

// What the result pane shows, beside its title: `note`, or else the result's counts, said to be
// out of date while the source has changed since.
function showResultInfo(note) {
  const current = resultVersion === inputVersion && result !== null;
  ui.resultInfo.textContent =
    note ?? `${describeResult()}${current || result === null ? '' : ' (out of date)'}`;
  ui.copy.disabled = result === null;
  ui.previous.disabled = ui.next.disabled = changes.count === 0 || !current;
  document.body.classList.toggle('stale', !current);
}

function describeResult() {
  if (result === null) return 'No result';
  const breaks = resultView.state.doc.length > 0 ? ` · ${lineBreakName(result.lineBreak)}` : '';
  const lines =
    changes.count === 0 ? 'no line changes' : `${counted(changes.count, 'line')} re-indented`;
  return `${lines}${breaks} · ${Math.round(engineMs)} ms`;
}

// ---- Formatting ----

let timer = 0;
let running = null;
let wanted = false;

// Formats as the user types, once typing pauses (longer for a larger text), or, `now`, as soon
// as the edit is shown.
function scheduleFormat(now = false) {
  clearTimeout(timer);
  showResultInfo();
  if (!ui.live.checked) return;
  timer = setTimeout(formatNow, now ? 0 : 250 + Math.min(1500, source.state.doc.length / 10000));
}

// Formats the source now; resolves when the result pane shows the source as it is then (or the
// status says why it cannot).
function formatNow() {
  clearTimeout(timer);
  wanted = true;
  if (!running) {
    running = (async () => {
      while (wanted) {
        wanted = false;
        await formatOnce();
      }
      running = null;
    })();
  }
  return running;
}

// The source as it is now, put in bytes for the worker. A text said to be 8-bit that holds a
// character Windows-1252 lacks is UTF-8 from now on, and the page says so.
function sourceBytes() {
  const encoded = encodeText(source.state.doc, doc.eightBit);
  if (doc.eightBit && !encoded.eightBit) {
    doc.eightBit = false;
    showSourceInfo();
    say(
      'The source holds a character Windows-1252 lacks: it is UTF-8 from now on, and downloads ' +
        'as UTF-8.',
    );
  }
  return encoded;
}

async function formatOnce() {
  const version = inputVersion;
  const formatted = source.state.doc;
  const lineBreak = chosenLineBreak(Number(ui.eol.value), doc.lineBreak);
  const { bytes, size } = sourceBytes();
  const busy = setTimeout(() => {
    ui.stop.hidden = false;
    say('Formatting…');
  }, 400);
  const resultPane = $('result-editor');
  resultPane.setAttribute('aria-busy', 'true');
  const answer = await client.request(
    'format',
    { buffer: bytes.buffer, size, firstBreak: doc.lineBreak, eol: Number(ui.eol.value) },
    [bytes.buffer],
  );
  clearTimeout(busy);
  ui.stop.hidden = true;
  resultPane.removeAttribute('aria-busy');

  if (answer.failed !== undefined) {
    showNoResult();
    if (answer.stopped && answer.failed === 'stopped') {
      say('Formatting stopped. Press Format to start it again.');
    } else {
      say(`The engine could not format this text (${answer.failed}); it was started anew.`, {
        error: true,
      });
    }
    return;
  }
  ui.report.textContent = answer.report;
  if (answer.tooLarge) {
    showNoResult();
    say(
      `The result would be larger than ${Math.round(answer.limit / MiB)} MiB, which this page ` +
        'does not show (a deep nesting gives every line its spaces). tabrosa-format writes such ' +
        'a result to a file as it is made.',
      { error: true },
    );
    return;
  }
  result = { lineBreak };
  engineMs = answer.engineMs;
  resultVersion = version;
  changes.set(answer.changes);
  const changedIndexes = changes.lineIndexes();
  showText(resultView, formattedText(formatted, answer.changes), changedIndexes);
  if (version === inputVersion) markChangedLines(source, changedIndexes);
  showResultInfo();
  if (ui.status.textContent === 'Formatting…') say('');
  // For bench/web: when, and how much memory the engine holds for it.
  performance.mark('tabrosa-result-shown', { detail: { engineMemory: answer.memory } });
}

// A format asked for, by the button or Ctrl+Enter: the status line, which a screen reader
// reads out, says what came of it (or, when it failed, why).
async function formatAsked() {
  await formatNow();
  if (result === null || resultVersion !== inputVersion) return;
  const lines =
    changes.count === 0 ? 'no line changes' : `${counted(changes.count, 'line')} re-indented`;
  const breaks =
    resultView.state.doc.length > 0 ? `, ${lineBreakName(result.lineBreak)} line breaks` : '';
  say(`Formatted: ${lines}${breaks}.`);
}

function showNoResult() {
  result = null;
  resultVersion = -1;
  changes.set(new Uint32Array());
  showText(resultView, Text.empty, new Uint32Array());
  markChangedLines(source, new Uint32Array());
  showResultInfo();
}

// ---- Files ----

async function openFile(file) {
  if (file.size > kLargestFile) {
    say(
      `${file.name} is ${Math.round(file.size / MiB)} MiB; this page reads files up to ` +
        `${kLargestFile / MiB} MiB.`,
      { error: true },
    );
    return;
  }
  say(`Reading ${file.name}…`);
  const bytes = await file.arrayBuffer();
  const answer = await client.request('read', { bytes }, [bytes]);
  if (answer.failed !== undefined) {
    say(`Could not read ${file.name} (${answer.failed}). The source is as it was.`, {
      error: true,
    });
    return;
  }
  if (!answer.ok) {
    say(`Cannot read ${file.name}: ${answer.reason}. The source is as it was.`, { error: true });
    return;
  }
  doc = {
    name: file.name,
    mark: answer.mark,
    eightBit: answer.eightBit,
    lineBreak: answer.lineBreak,
  };
  replaceSource(textDecoder(answer.eightBit).decode(answer.text));
  const nul = answer.holdsNul ? ' It holds NUL bytes, so it may be no text at all.' : '';
  say(
    `Opened ${file.name}: ${encodingName(doc)}, ${lineBreakName(doc.lineBreak)} line breaks.${nul}`,
  );
  await formatNow();
}

function replaceSource(text) {
  source.dispatch({
    changes: { from: 0, to: source.state.doc.length, insert: text },
    selection: { anchor: 0 },
  });
}

// A paste that replaces the whole source starts a new document, with the pasted text's kind
// of line break. The page inserts it itself, since the editor would read the clipboard again:
// for a large text, that alone holds the page up for a while.
function pasted(event, view) {
  const { selection } = view.state;
  const { from, to } = selection.main;
  if (selection.ranges.length > 1 || from !== 0 || to !== view.state.doc.length) return false;
  const text = event.clipboardData?.getData('text/plain');
  if (!text) return false;
  doc = { name: 'unit.pas', mark: Mark.none, eightBit: false, lineBreak: firstLineBreakOf(text) };
  const inserted = view.state.toText(text);
  view.dispatch({
    changes: { from, to, insert: inserted },
    selection: { anchor: inserted.length },
    userEvent: 'input.paste',
    scrollIntoView: true,
  });
  event.preventDefault();
  return true;
}

async function download() {
  if (resultVersion !== inputVersion) await formatNow();
  if (resultVersion !== inputVersion) return; // the status says why
  const answer = await client.request('download', { mark: doc.mark });
  if (answer.failed !== undefined) {
    say(`Could not make the file (${answer.failed}).`, { error: true });
    return;
  }
  saveBytes(answer.bytes, doc.name);
  say(
    `Downloaded ${doc.name}: ${encodingName(doc)}, ` +
      `${lineBreakName(result.lineBreak)} line breaks, ${answer.bytes.length} bytes.`,
  );
}

async function copyResult() {
  if (result === null) return;
  const text = resultView.state.doc;
  const copied = await copyText(text.sliceString(0, text.length, lineBreakText(result.lineBreak)));
  say(
    copied
      ? 'The result is on the clipboard.'
      : 'The clipboard refused the result: select it in the result pane and copy it from there.',
    {
      error: !copied,
    },
  );
}

function goToChange(step) {
  const change = changes.step(
    step,
    resultView.state.doc.lineAt(resultView.state.selection.main.head).number - 1,
  );
  if (!change) return;
  goToLine(resultView, change.line);
  const text = resultView.state.doc.line(change.line + 1).text.trim() || '(blank)';
  say(
    `Line ${change.line + 1}: ${counted(change.spaces, 'space')} become ${change.wantedSpaces}. ` +
      text,
  );
}

// ---- Set-up ----

// The first start formats the sample; a worker started after a failure waits for the next
// edit, since the same text would fail again.
let started = false;
const client = new WorkerClient({
  onReady() {
    document.body.classList.add('ready');
    performance.mark('tabrosa-engine-ready');
    if (started) return;
    started = true;
    formatNow();
  },
  onNoStart(reason) {
    showResultInfo('No result');
    say(
      `The engine cannot start in this browser (${reason}). It needs WebAssembly and web workers.`,
      { error: true },
    );
  },
});

const source = createSourceEditor($('source-editor'), {
  text: sampleText,
  onChange(update) {
    ++inputVersion;
    showSourceInfo();
    // A paste is no typing to wait for the end of.
    scheduleFormat(update.transactions.some((t) => t.isUserEvent('input.paste')));
  },
  onPaste: pasted,
});
const resultView = createResultEditor($('result-editor'));

ui.open.addEventListener('click', () => ui.chooser.click());
ui.chooser.addEventListener('change', () => {
  const [file] = ui.chooser.files;
  ui.chooser.value = '';
  if (file) openFile(file);
});
ui.format.addEventListener('click', formatAsked);
ui.stop.addEventListener('click', () => client.restart('stopped'));
ui.live.addEventListener(
  'change',
  () => ui.live.checked && resultVersion !== inputVersion && formatNow(),
);
ui.eol.addEventListener('change', () => {
  ++inputVersion;
  formatNow();
});
ui.copy.addEventListener('click', copyResult);
ui.download.addEventListener('click', download);
ui.previous.addEventListener('click', () => goToChange(-1));
ui.next.addEventListener('click', () => goToChange(1));

// Keys that work wherever the focus is, the panes included.
const keys = {
  'Mod-Enter': formatAsked,
  'Mod-s': download,
  'Mod-o': () => ui.open.click(),
  F8: () => goToChange(1),
  'Shift-F8': () => goToChange(-1),
};
window.addEventListener(
  'keydown',
  (event) => {
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    const mod = event.ctrlKey || event.metaKey ? 'Mod-' : '';
    const name = `${event.shiftKey ? 'Shift-' : ''}${mod}${key}`;
    const action = keys[name];
    if (!action) return;
    event.preventDefault();
    event.stopPropagation();
    action();
  },
  true,
);

// A file dropped anywhere on the page opens, instead of the browser showing it or the editor
// inserting its text.
let dragDepth = 0;
const carriesFiles = (event) => [...(event.dataTransfer?.types || [])].includes('Files');
window.addEventListener('dragenter', (event) => {
  if (!carriesFiles(event)) return;
  ++dragDepth;
  ui.dropZone.hidden = false;
});
window.addEventListener('dragleave', (event) => {
  if (carriesFiles(event) && --dragDepth <= 0) {
    dragDepth = 0;
    ui.dropZone.hidden = true;
  }
});
window.addEventListener(
  'dragover',
  (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  },
  true,
);
window.addEventListener(
  'drop',
  (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.stopPropagation();
    dragDepth = 0;
    ui.dropZone.hidden = true;
    const [file] = event.dataTransfer.files;
    if (file) openFile(file);
  },
  true,
);

showSourceInfo();
showResultInfo('Starting the engine…');
