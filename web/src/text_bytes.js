// Characters and the bytes of a text, as the programs hold them: UTF-8, or for a text that is
// no valid UTF-8 one byte a character in Windows-1252, the code page the desktop program reads
// such a file in.

// A mark in front of the text is a character of it (the file's own mark is already gone), so
// the decoder must not drop it.
const utf8 = new TextDecoder('utf-8', { ignoreBOM: true });
// Every byte is a character here, the five that Windows-1252 leaves free among them (as the
// control characters of the same number), so bytes come back as they were.
const windows1252 = new TextDecoder('windows-1252');

export function textDecoder(eightBit) {
  return eightBit ? windows1252 : utf8;
}

// The bytes 0x80 to 0x9F by their characters, the inverse of the decoder; every other byte is
// its own character.
const bytesOfHighCharacters = (() => {
  const map = new Map();
  for (let byte = 0x80; byte <= 0x9f; ++byte) {
    map.set(windows1252.decode(Uint8Array.of(byte)).charCodeAt(0), byte);
  }
  return map;
})();

// Writes `text` into `out` (room for one byte a character) in Windows-1252. Answers the number
// of bytes, or -1 when the text holds a character that Windows-1252 has not.
export function writeWindows1252(text, out) {
  for (let i = 0; i < text.length; ++i) {
    const code = text.charCodeAt(i);
    if (code < 0x80 || (code >= 0xa0 && code <= 0xff)) {
      out[i] = code;
    } else {
      const byte = bytesOfHighCharacters.get(code);
      if (byte === undefined) return -1;
      out[i] = byte;
    }
  }
  return text.length;
}

// Characters taken at a time from a text: small enough that no copy of the whole text is made.
const kPiece = 1 << 16;

// The pieces of `text` (a CodeMirror Text), its line breaks as LF, each piece ending between
// two characters, never inside a pair of UTF-16 units.
function* piecesOf(text) {
  for (let from = 0; from < text.length;) {
    let to = Math.min(text.length, from + kPiece);
    let piece = text.sliceString(from, to);
    const last = piece.charCodeAt(piece.length - 1);
    if (to < text.length && last >= 0xd800 && last <= 0xdbff) piece = text.sliceString(from, ++to);
    from = to;
    yield piece;
  }
}

// `bytes`' first `size` in a new buffer of `capacity`.
function grown(bytes, size, capacity) {
  const larger = new Uint8Array(capacity);
  larger.set(bytes.subarray(0, size));
  return larger;
}

function encodeUtf8(text) {
  const encoder = new TextEncoder();
  // Most source text is ASCII: room for a little more than one byte a character first, and
  // three a character (the most UTF-8 needs for one UTF-16 unit) for the rest when short.
  let bytes = new Uint8Array(text.length + (text.length >> 3) + 16);
  let size = 0;
  let left = text.length;
  for (let piece of piecesOf(text)) {
    left -= piece.length;
    for (;;) {
      const { read, written } = encoder.encodeInto(piece, bytes.subarray(size));
      size += written;
      if (read === piece.length) break;
      piece = piece.slice(read);
      bytes = grown(bytes, size, size + 3 * (piece.length + left) + 16);
    }
  }
  return { bytes, size };
}

// The bytes of `text` (a CodeMirror Text) as the engine takes them, every line break an LF:
// Windows-1252 when `eightBit` and each character has a byte there, else UTF-8. Answers them
// (the first `size` of `bytes`) and whether they are Windows-1252. Made a piece at a time, so
// that the page's thread copies no whole text on the way; the buffer is handed to the worker.
export function encodeText(text, eightBit) {
  if (eightBit) {
    const bytes = new Uint8Array(text.length);
    let size = 0;
    for (const piece of piecesOf(text)) {
      if (writeWindows1252(piece, bytes.subarray(size)) < 0)
        return { ...encodeUtf8(text), eightBit: false };
      size += piece.length;
    }
    return { bytes, size, eightBit: true };
  }
  return { ...encodeUtf8(text), eightBit: false };
}
