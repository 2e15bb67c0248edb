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
