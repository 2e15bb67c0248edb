'use strict';
// tabrosa-lsp driven by the protocol libraries VS Code's own client is built on
// (vscode-jsonrpc, vscode-languageserver-protocol), with the client's buffer kept by
// vscode-languageserver-textdocument as an editor keeps it: formatting a real unit, a range
// of it, and a line break and a semicolon typed, with the buffer checked after each.
//
// Environment: TABROSA_LSP (the server), TABROSA_TEST_DATA (tests/data).
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {
  createProtocolConnection,
  StreamMessageReader,
  StreamMessageWriter,
  InitializeRequest,
  InitializedNotification,
  DidOpenTextDocumentNotification,
  DidChangeTextDocumentNotification,
  DidCloseTextDocumentNotification,
  DocumentFormattingRequest,
  DocumentRangeFormattingRequest,
  DocumentOnTypeFormattingRequest,
  ShutdownRequest,
  ExitNotification,
  TextDocumentSyncKind,
  CancellationTokenSource,
  LSPErrorCodes,
} = require('vscode-languageserver-protocol/node');
const { TextDocument } = require('vscode-languageserver-textdocument');

const data = process.env.TABROSA_TEST_DATA;
const options = { tabSize: 4, insertSpaces: true };

let server;
let connection;
let exited;
let capabilities;

before(async () => {
  server = spawn(process.env.TABROSA_LSP, ['--stdio', '--log=error'], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  exited = new Promise((resolve) => server.on('exit', (code) => resolve(code)));
  connection = createProtocolConnection(
    new StreamMessageReader(server.stdout),
    new StreamMessageWriter(server.stdin),
  );
  connection.listen();
  const result = await connection.sendRequest(InitializeRequest.type, {
    processId: process.pid,
    rootUri: null,
    clientInfo: { name: 'node-client-test' },
    capabilities: { general: { positionEncodings: ['utf-16'] } },
  });
  capabilities = result.capabilities;
  await connection.sendNotification(InitializedNotification.type, {});
});

after(async () => {
  await connection.sendRequest(ShutdownRequest.type);
  await connection.sendNotification(ExitNotification.type);
  assert.equal(await exited, 0, 'the server ends with status 0 after shutdown and exit');
  connection.dispose();
});

let nextDocument = 0;

// Opens `text` as a new document, as an editor does with a buffer.
async function open(text) {
  const uri = `file:///buffers/unit${nextDocument++}.pas`;
  const document = TextDocument.create(uri, 'pascal', 1, text);
  await connection.sendNotification(DidOpenTextDocumentNotification.type, {
    textDocument: { uri, languageId: 'pascal', version: 1, text },
  });
  return document;
}

async function close(document) {
  await connection.sendNotification(DidCloseTextDocumentNotification.type, {
    textDocument: { uri: document.uri },
  });
}

// Applies `changes` (TextDocumentContentChangeEvent with ranges) to the buffer, and tells the
// server as an editor with incremental sync does.
async function change(document, changes) {
  const version = document.version + 1;
  const changed = TextDocument.update(document, changes, version);
  await connection.sendNotification(DidChangeTextDocumentNotification.type, {
    textDocument: { uri: document.uri, version },
    contentChanges: changes,
  });
  return changed;
}

// Each edit covers a line, or a run of lines that follow each other, from the start of the
// first to within the leading spaces of the last, and writes what it covers again with other
// leading spaces only; edits are in order, with unchanged lines between them.
function assertMinimal(document, edits) {
  const withoutIndentation = (text) => text.split(/\r\n|\r|\n/).map((line) => line.replace(/^ +/, ''));
  let previousEnd = -1;
  for (const edit of edits) {
    const { start, end } = edit.range;
    assert.equal(start.character, 0, 'an edit starts at the start of its line');
    assert.ok(start.line > previousEnd, `edit at line ${start.line} after the one before`);
    previousEnd = end.line;
    const covered = document.getText(edit.range);
    assert.match(covered.split(/\r\n|\r|\n/).pop(), /^ *$/, 'an edit ends in leading spaces');
    assert.deepEqual(withoutIndentation(edit.newText), withoutIndentation(covered),
                     'an edit changes leading spaces only');
  }
}

// Applies the edits the server answered, as the editor does.
function apply(document, edits) {
  assertMinimal(document, edits);
  return TextDocument.update(
    document,
    edits.map((edit) => ({ range: edit.range, text: edit.newText })),
    document.version + 1,
  );
}

const linesOf = (text) => text.split(/\r\n|\r|\n/);
const unit = (name) => fs.readFileSync(path.join(data, name), 'utf8');

test('initialize announces incremental sync and the three formatting requests', () => {
  assert.equal(capabilities.positionEncoding, 'utf-16');
  assert.equal(capabilities.textDocumentSync.change, TextDocumentSyncKind.Incremental);
  assert.equal(capabilities.textDocumentSync.openClose, true);
  assert.equal(capabilities.documentFormattingProvider, true);
  assert.equal(capabilities.documentRangeFormattingProvider, true);
  assert.equal(capabilities.documentOnTypeFormattingProvider.firstTriggerCharacter, '\n');
  assert.deepEqual(capabilities.documentOnTypeFormattingProvider.moreTriggerCharacter, [';']);
});

for (const name of ['sample', 'unit_classes', 'unit_control_flow', 'unit_customer_form']) {
  test(`formatting ${name}.pas gives the formatter's output`, async () => {
    const document = await open(unit(`${name}.pas`));
    const edits = await connection.sendRequest(DocumentFormattingRequest.type, {
      textDocument: { uri: document.uri },
      options,
    });
    assert.equal(apply(document, edits).getText(), unit(`${name}.expected.pas`));
    await close(document);
  });
}

test('a range takes the whole unit\'s indentation; the other lines keep theirs', async () => {
  const original = unit('unit_customer_form.pas');
  const formatted = linesOf(unit('unit_customer_form.expected.pas'));
  const document = await open(original);
  // Lines 40 to 60 (counted from 1), selected whole: up to the start of line 61.
  const edits = await connection.sendRequest(DocumentRangeFormattingRequest.type, {
    textDocument: { uri: document.uri },
    range: { start: { line: 39, character: 0 }, end: { line: 60, character: 0 } },
    options,
  });
  const result = linesOf(apply(document, edits).getText());
  linesOf(original).forEach((line, index) => {
    const inRange = index >= 39 && index <= 59;
    assert.equal(result[index], inRange ? formatted[index] : line, `line ${index + 1}`);
  });
  await close(document);
});

test('a line break typed indents the new line; a semicolon its own line', async () => {
  let document = await open('procedure P;\r\nbegin\r\n  x := 1;\r\nend;\r\n');
  // Enter at the end of "  x := 1;": the editor's auto-indent repeats its two spaces.
  document = await change(document, [
    { range: { start: { line: 2, character: 9 }, end: { line: 2, character: 9 } }, text: '\r\n  ' },
  ]);
  let edits = await connection.sendRequest(DocumentOnTypeFormattingRequest.type, {
    textDocument: { uri: document.uri },
    position: { line: 3, character: 2 },
    ch: '\n',
    options,
  });
  document = apply(document, edits);
  assert.deepEqual(linesOf(document.getText()).slice(0, 5),
                   ['procedure P;', 'begin', ' x := 1;', ' ', 'end;']);

  // "end" typed at the start of the blank line, then ";": the line goes back to the left.
  document = await change(document, [
    { range: { start: { line: 3, character: 1 }, end: { line: 3, character: 1 } }, text: 'end' },
  ]);
  document = await change(document, [
    { range: { start: { line: 3, character: 4 }, end: { line: 3, character: 4 } }, text: ';' },
  ]);
  edits = await connection.sendRequest(DocumentOnTypeFormattingRequest.type, {
    textDocument: { uri: document.uri },
    position: { line: 3, character: 5 },
    ch: ';',
    options,
  });
  document = apply(document, edits);
  assert.deepEqual(linesOf(document.getText()).slice(0, 4),
                   ['procedure P;', 'begin', ' x := 1;', 'end;']);
  await close(document);
});

test('edits counted in UTF-16 reach the server as the buffer has them', async () => {
  // "ä" is one UTF-16 unit, the emoji two: the line's text after them moves to a new line.
  let document = await open('begin\n  s := \'ä😀\'; x := 1;\nend;\n');
  const emojiEnd = document.getText().split('\n')[1].indexOf(';') + 1;
  document = await change(document, [
    { range: { start: { line: 1, character: emojiEnd }, end: { line: 1, character: emojiEnd + 1 } },
      text: '\n' },
  ]);
  const edits = await connection.sendRequest(DocumentFormattingRequest.type, {
    textDocument: { uri: document.uri },
    options,
  });
  assert.equal(apply(document, edits).getText(), 'begin\n s := \'ä😀\';\n x := 1;\nend;\n');
  await close(document);
});

test('a closed document is gone: formatting it is an error', async () => {
  const document = await open('begin\nx;\nend;\n');
  await close(document);
  await assert.rejects(
    connection.sendRequest(DocumentFormattingRequest.type, {
      textDocument: { uri: document.uri },
      options,
    }),
    /not open/,
  );
});

test('a cancellation stops a request being answered, and one waiting behind it', async () => {
  // The cancellations go out at once behind the requests: the server notes them while it
  // still works out the deep document's answer, which takes longer than reading them.
  // Once that answer was being written, its 200 MB of spaces, no cancellation could stop it
  // (a message half sent breaks the stream); the server's own tests stop the work itself
  // between the engine's pieces.
  const deep = await open('begin\n'.repeat(20000) + 'end;\n'.repeat(20000));
  const small = await open('begin\nx;\nend;\n');
  const working = new CancellationTokenSource();
  const waiting = new CancellationTokenSource();
  const answers = [
    connection.sendRequest(DocumentFormattingRequest.type,
                           { textDocument: { uri: deep.uri }, options }, working.token),
    connection.sendRequest(DocumentFormattingRequest.type,
                           { textDocument: { uri: small.uri }, options }, waiting.token),
  ].map((answer) => answer.then(() => 'answered', (error) => error.code));
  waiting.cancel();
  working.cancel();
  assert.deepEqual(await Promise.all(answers), [LSPErrorCodes.RequestCancelled, LSPErrorCodes.RequestCancelled]);
  // The server goes on with the next request.
  const edits = await connection.sendRequest(DocumentFormattingRequest.type,
                                             { textDocument: { uri: small.uri }, options });
  assert.equal(apply(small, edits).getText(), 'begin\n x;\nend;\n');
  await close(deep);
  await close(small);
});
