// The worker that runs the engine, so that however long a text takes, the page stays
// responsive. It answers each request with a message of the same id; when the engine fails
// (out of memory, say) it answers `failed`, and the page starts another worker.
import { Engine } from './engine.js';

const engine = Engine.load();

// The page shows no result larger than this: a deep nesting's can be thousands of times its
// source. Memory then stays in proportion to the source.
const MiB = 1024 * 1024;
function resultLimit(sourceSize) {
  return Math.min(256 * MiB, 16 * MiB + 4 * sourceSize);
}

const operations = {
  read({ bytes }) {
    return engine.then((e) => e.readFile(new Uint8Array(bytes)));
  },

  // The source's result and its statistics report. A text said to be 8-bit that holds a
  // character Windows-1252 lacks is taken as UTF-8, and the answer says so.
  async format({ text, eightBit, firstBreak, eol }) {
    const e = await engine;
    let size = e.putText(text, eightBit);
    if (size < 0) {
      eightBit = false;
      size = e.putText(text, false);
    }
    const report = e.statistics(size);
    const limit = resultLimit(size);
    const answer = e.format(size, eightBit, firstBreak, eol, limit);
    return { ...answer, report, eightBit, limit };
  },

  async download({ mark }) {
    return { bytes: (await engine).encodedResult(mark) };
  },
};

self.onmessage = async ({ data }) => {
  try {
    const answer = await operations[data.op](data);
    const transfer = [answer.changes?.buffer, answer.bytes?.buffer].filter(Boolean);
    self.postMessage({ id: data.id, ...answer }, transfer);
  } catch (error) {
    self.postMessage({
      id: data.id,
      failed: String(error && error.message ? error.message : error),
    });
  }
};

engine.then(
  () => self.postMessage({ ready: true }),
  (error) => self.postMessage({ failed: String(error) }),
);
