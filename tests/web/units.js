// The units the page test opens, drops and pastes: the fixtures of tests/data written in each
// encoding and with each line break the text-file model reads, and what tabrosa-format makes
// of the same files, which the page must match byte for byte.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const kUtf8Mark = Buffer.from([0xef, 0xbb, 0xbf]);

function utf16(text, order) {
  const le = Buffer.from('\ufeff' + text, 'utf16le');
  return order === 'le' ? le : le.swap16();
}

function windows1252(text) {
  // Only the characters the units below add: Latin-1 ones, which are their own bytes.
  return Buffer.from(text, 'latin1');
}

function withBreaks(text, lineBreak) {
  return text.replace(/\r\n/g, lineBreak);
}

// Every kind of unit, each from a fixture (CR LF, ASCII), with a line of characters beyond
// ASCII where the encoding has them.
const kinds = [
  { name: 'crlf.pas', fixture: 'unit_customer_form.pas', make: (t) => Buffer.from(t, 'latin1') },
  {
    name: 'lf.pas',
    fixture: 'unit_control_flow.pas',
    make: (t) => Buffer.from(withBreaks(t, '\n')),
  },
  { name: 'cr.pas', fixture: 'sample.pas', make: (t) => Buffer.from(withBreaks(t, '\r')) },
  {
    name: 'utf8-mark.pas',
    fixture: 'unit_classes.pas',
    make: (t) => Buffer.concat([kUtf8Mark, Buffer.from('{ Grüße aus 東京 }\r\n' + t)]),
  },
  {
    name: 'utf16le.pas',
    fixture: 'unit_control_flow.pas',
    make: (t) => utf16('{ π ≈ 3.14159, 𝄞 }\r\n' + t, 'le'),
  },
  {
    name: 'utf16be.pas',
    fixture: 'sample.pas',
    make: (t) => utf16(withBreaks('{ Ω }\r\n' + t, '\n'), 'be'),
  },
  {
    name: 'windows-1252.pas',
    fixture: 'unit_classes.pas',
    make: (t) => windows1252('{ café, naïve }\r\n' + t),
  },
  {
    name: 'windows-1252-mark.pas',
    fixture: 'sample.pas',
    make: (t) => Buffer.concat([kUtf8Mark, windows1252('{ déjà vu }\r\n' + t)]),
  },
];

// Writes every unit into `folder` and answers, for each, its path, bytes and what
// tabrosa-format prints for it: formatted, with each --eol, and --stats.
function makeUnits(folder, dataFolder, tabrosaFormat) {
  const run = (args) => execFileSync(tabrosaFormat, args, { maxBuffer: 1 << 30 });
  return kinds.map((kind) => {
    const text = fs.readFileSync(path.join(dataFolder, kind.fixture), 'latin1');
    const bytes = kind.make(text);
    const file = path.join(folder, kind.name);
    fs.writeFileSync(file, bytes);
    return {
      name: kind.name,
      file,
      bytes,
      formatted: run([file]),
      formattedLf: run(['--eol=lf', file]),
      formattedCrlf: run(['--eol=crlf', file]),
      stats: run(['--stats', file]).toString('utf8'),
    };
  });
}

// The text a file's bytes hold, as the page shows it: behind its mark, UTF-16 or UTF-8 decoded,
// or Windows-1252 for bytes that are no UTF-8.
function textOf(bytes) {
  if (bytes[0] === 0xff && bytes[1] === 0xfe)
    return new TextDecoder('utf-16le').decode(bytes.subarray(2));
  if (bytes[0] === 0xfe && bytes[1] === 0xff)
    return new TextDecoder('utf-16be').decode(bytes.subarray(2));
  const text = bytes.subarray(bytes.subarray(0, 3).equals(kUtf8Mark) ? 3 : 0);
  try {
    return new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(text);
  } catch {
    return new TextDecoder('windows-1252').decode(text);
  }
}

module.exports = { makeUnits, textOf, utf16 };
