// The kinds of file the text-file model tells apart, by the numbers the engine's module uses
// (textfile/text_encoding.h, textfile/line_break.h), and how the page names them.

export const Mark = { none: 0, utf8: 1, utf16le: 2, utf16be: 3 };
export const LineBreak = { crlf: 0, lf: 1, cr: 2 };

const lineBreakNames = ['CR LF', 'LF', 'CR'];

export function lineBreakName(lineBreak) {
  return lineBreakNames[lineBreak];
}

export function lineBreakText(lineBreak) {
  return ['\r\n', '\n', '\r'][lineBreak];
}

// The line breaks the result has: those of the choice `eol` (the page's "Line breaks": 0 as
// loaded, 1 CR LF, 2 LF, as the engine's EolChoice numbers them) for a text whose first line
// break is `firstBreak`.
export function chosenLineBreak(eol, firstBreak) {
  return [firstBreak, LineBreak.crlf, LineBreak.lf][eol];
}

export function encodingName({ mark, eightBit }) {
  switch (mark) {
    case Mark.utf16le:
      return 'UTF-16 LE with mark';
    case Mark.utf16be:
      return 'UTF-16 BE with mark';
    case Mark.utf8:
      return eightBit ? 'Windows-1252 behind a UTF-8 mark' : 'UTF-8 with mark';
    default:
      return eightBit ? 'Windows-1252' : 'UTF-8';
  }
}

// The kind of the first line break of a text, as the model tells a file's: CR LF, a lone LF
// or a lone CR; CR LF when it has none. For a pasted text, whose breaks the editor does not
// keep, and to name the breaks of a result.
export function firstLineBreakOf(text) {
  const found = /\r\n|\r|\n/.exec(text);
  if (!found) return LineBreak.crlf;
  return found[0] === '\r\n' ? LineBreak.crlf : found[0] === '\n' ? LineBreak.lf : LineBreak.cr;
}
