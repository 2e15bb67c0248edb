// The engine in WebAssembly, as the worker calls it: texts go into the module's memory as
// bytes, answers are read from there (see engine_api.cpp).
import createTabrosaEngine from 'tabrosa-engine';
import { textDecoder } from './text_bytes.js';

export class Engine {
  static async load() {
    return new Engine(await createTabrosaEngine());
  }

  constructor(module) {
    this.module = module;
  }

  // The module's memory; a new view after every call, since memory may grow.
  heap() {
    return this.module.HEAPU8;
  }

  // The size of the module's memory: it grows with the largest text and result so far.
  memorySize() {
    return this.heap().length;
  }

  // Room for `size` bytes in the module's memory, and where it starts.
  room(size) {
    return this.module._tabrosa_input(size);
  }

  answerBytes() {
    const start = this.module._tabrosa_answer_data();
    return this.heap().subarray(start, start + this.module._tabrosa_answer_size());
  }

  answerText(eightBit) {
    return textDecoder(eightBit).decode(this.answerBytes());
  }

  // Puts `bytes` (a file's content, or a text's as encodeText in text_bytes.js makes them) into
  // the module; answers their number.
  putBytes(bytes) {
    const start = this.room(bytes.length);
    this.heap().set(bytes, start);
    return bytes.length;
  }

  // Reads a file's bytes as the programs read them. Answers its kind and its text's bytes (in
  // UTF-8, or in Windows-1252 when `eightBit`), or why it is no text they can write back.
  readFile(bytes) {
    if (!this.module._tabrosa_read_file(this.putBytes(bytes))) {
      return { ok: false, reason: this.answerText(false) };
    }
    const eightBit = this.module._tabrosa_file_is_eight_bit() === 1;
    const text = this.answerBytes().slice();
    return {
      ok: true,
      text,
      holdsNul: text.includes(0),
      mark: this.module._tabrosa_file_mark(),
      eightBit,
      lineBreak: this.module._tabrosa_file_line_break(),
    };
  }

  // Formats the `size` bytes put in last, and keeps the result for encodedResult. Answers its
  // changes (three numbers a changed line: index, spaces, wanted spaces), from which the page
  // makes the text it shows, or that the result would pass `limit` bytes.
  format(size, firstBreak, eol, limit) {
    const began = performance.now();
    const done = this.module._tabrosa_format(size, firstBreak, eol, limit);
    const engineMs = performance.now() - began;
    if (!done) return { tooLarge: true, engineMs };
    const at = this.module._tabrosa_changes() >> 2;
    const count = this.module._tabrosa_change_count();
    const changes = new Uint32Array(this.module.HEAPU32.subarray(at, at + 3 * count));
    return { tooLarge: false, changes, engineMs };
  }

  // The statistics report of the `size` bytes put in last: 31 lines, each ended by LF.
  statistics(size) {
    this.module._tabrosa_statistics(size);
    return this.answerText(false);
  }

  // The last result as a file's content that starts with `mark`.
  encodedResult(mark) {
    this.module._tabrosa_encode_result(mark);
    return this.answerBytes().slice();
  }
}
