// The engine in WebAssembly, as the worker calls it: texts go into the module's memory as
// bytes, answers are read from there (see engine_api.cpp).
import createTabrosaEngine from 'tabrosa-engine';
import { textDecoder, writeWindows1252 } from './text_bytes.js';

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

  // Puts `text` into the module as its bytes: Windows-1252 when `eightBit`, else UTF-8.
  // Answers their number, or -1 when `eightBit` and the text holds a character Windows-1252
  // does not have.
  putText(text, eightBit) {
    if (eightBit) {
      const start = this.room(text.length);
      return writeWindows1252(text, this.heap().subarray(start, start + text.length));
    }
    // Most source text is ASCII: room for a little more than one byte a character first, and
    // three a character (the most UTF-8 needs for one UTF-16 unit) only when that was short.
    const encoder = new TextEncoder();
    let capacity = text.length + (text.length >> 3) + 16;
    let start = this.room(capacity);
    const { read, written } = encoder.encodeInto(
      text,
      this.heap().subarray(start, start + capacity),
    );
    if (read === text.length) return written;
    capacity = written + 3 * (text.length - read);
    start = this.room(capacity); // keeps the bytes written so far
    const rest = encoder.encodeInto(
      text.slice(read),
      this.heap().subarray(start + written, start + capacity),
    );
    return written + rest.written;
  }

  // Reads a file's bytes as the programs read them. Answers its text and kind, or why it is
  // no text they can write back.
  readFile(bytes) {
    const start = this.room(bytes.length);
    this.heap().set(bytes, start);
    if (!this.module._tabrosa_read_file(bytes.length)) {
      return { ok: false, reason: this.answerText(false) };
    }
    const eightBit = this.module._tabrosa_file_is_eight_bit() === 1;
    const text = this.answerBytes();
    return {
      ok: true,
      text: textDecoder(eightBit).decode(text),
      holdsNul: text.includes(0),
      mark: this.module._tabrosa_file_mark(),
      eightBit,
      lineBreak: this.module._tabrosa_file_line_break(),
    };
  }

  // Formats the `size` bytes put in last. Answers the result and its changes (three numbers
  // a changed line: index, spaces, wanted spaces), or that it would pass `limit` bytes.
  format(size, eightBit, firstBreak, eol, limit) {
    const began = performance.now();
    const done = this.module._tabrosa_format(size, firstBreak, eol, limit);
    const engineMs = performance.now() - began;
    if (!done) return { tooLarge: true, engineMs };
    const result = this.answerText(eightBit);
    const at = this.module._tabrosa_changes() >> 2;
    const count = this.module._tabrosa_change_count();
    const changes = new Uint32Array(this.module.HEAPU32.subarray(at, at + 3 * count));
    return { tooLarge: false, result, changes, engineMs };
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
