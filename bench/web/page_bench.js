// Measures the page: what a visitor downloads (WebAssembly and JavaScript, raw and compressed),
// how long headless Chromium takes from the request to the engine's start and to the first
// result, and how long the engine takes in the browser on a unit against the native engine
// and tabrosa-format on the same file.
//
//   NODE_PATH=build/tests/web/npm/node_modules node bench/web/page_bench.js \
//     SITE UNIT TABROSA_FORMAT ENGINE_BENCH [RUNS]
//
// SITE: the built page (build/web-wasm/web/site or build-web/web/site); UNIT: a unit, such as
// the 10 MiB one bench/engine/real_unit.sh makes; ENGINE_BENCH: build/bench/engine/engine_bench.
// The puppeteer-core of the page's test drives Debian's Chromium.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const zlib = require('zlib');
const { launch, serve } = require('../../tests/web/browser.js');

const [site, unit, tabrosaFormat, engineBench, runsText] = process.argv.slice(2);
if (!engineBench) {
  console.error('usage: node page_bench.js SITE UNIT TABROSA_FORMAT ENGINE_BENCH [RUNS]');
  process.exit(2);
}
const runs = Number(runsText || 7);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const gzip = (bytes) => zlib.gzipSync(bytes, { level: 9 }).length;
const brotli = (bytes) =>
  zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;

function sizes() {
  const script = fs.readFileSync(path.join(site, 'tabrosa.js'));
  // The WebAssembly is inside the script, in base64, where the engine's module names it.
  const found = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(
    script.toString('latin1'),
  );
  const wasm = Buffer.from(found[1], 'base64');
  const javascript = Buffer.from(script.toString('latin1').replace(found[1], ''), 'latin1');
  const page = Buffer.concat(
    ['index.html', 'tabrosa.js', 'tabrosa.css'].map((f) => fs.readFileSync(path.join(site, f))),
  );
  const row = (name, bytes) =>
    `${name.padEnd(38)} ${kib(bytes.length).padStart(10)} ${kib(gzip(bytes)).padStart(10)} ${kib(brotli(bytes)).padStart(10)}`;
  console.log(
    `${'size'.padEnd(38)} ${'raw'.padStart(10)} ${'gzip -9'.padStart(10)} ${'brotli 11'.padStart(10)}`,
  );
  console.log(row('WebAssembly (the engine)', wasm));
  console.log(row('WebAssembly as base64 in tabrosa.js', Buffer.from(found[1])));
  console.log(row('JavaScript without the WebAssembly', javascript));
  console.log(row('tabrosa.js as served', script));
  console.log(row('the page: index.html, .js, .css', page));
}

// From the request to the engine's start and to the first result shown, each load in a fresh
// browser context (nothing cached).
async function loadTimes(browser, url) {
  const ready = [];
  const shown = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(
      () => performance.getEntriesByName('tabrosa-result-shown').length > 0,
    );
    const [r, s] = await page.evaluate(() => [
      performance.getEntriesByName('tabrosa-engine-ready')[0].startTime,
      performance.getEntriesByName('tabrosa-result-shown')[0].startTime,
    ]);
    ready.push(r);
    shown.push(s);
    await context.close();
  }
  return { ready: median(ready), shown: median(shown) };
}

// The engine's time in the page's worker for the unit, formatted again and again; and the
// time from opening the file to its result shown.
async function browserEngine(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(url);
  await page.waitForSelector('body.ready');
  const shownAfter = async (action) => {
    const before = await page.evaluate(
      () => performance.getEntriesByName('tabrosa-result-shown').length,
    );
    const began = Date.now();
    await action();
    await page.waitForFunction(
      (n) => performance.getEntriesByName('tabrosa-result-shown').length > n,
      { timeout: 120000 },
      before,
    );
    return Date.now() - began;
  };
  const opened = await shownAfter(async () => {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
    await chooser.accept([unit]);
  });
  const engine = [];
  const roundTrip = [];
  for (let i = 0; i < runs; ++i) {
    roundTrip.push(await shownAfter(() => page.click('#format')));
    engine.push(
      Number(/· (\d+) ms$/.exec(await page.$eval('#result-info', (e) => e.textContent))[1]),
    );
  }
  await page.close();
  return { opened, engine: median(engine), roundTrip: median(roundTrip) };
}

function nativeEngine() {
  const output = execFileSync(
    engineBench,
    [
      '--benchmark_filter=^BM_FormatRealisticUnit$',
      `--benchmark_repetitions=${runs}`,
      '--benchmark_format=json',
    ],
    { env: { ...process.env, TABROSA_BENCH_UNIT: path.resolve(unit) }, maxBuffer: 1 << 26 },
  );
  const results = JSON.parse(output).benchmarks.filter((b) => b.run_type === 'iteration');
  return median(results.map((b) => b.real_time));
}

function nativeProcess() {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const began = process.hrtime.bigint();
    execFileSync(tabrosaFormat, [unit], { maxBuffer: 1 << 30 });
    times.push(Number(process.hrtime.bigint() - began) / 1e6);
  }
  return median(times);
}

async function main() {
  sizes();
  const server = await serve(site);
  const browser = await launch();
  try {
    for (const [name, url] of [
      ['python3 -m http.server', server.url],
      ['file://', pathToFileURL(path.join(site, 'index.html')).href],
    ]) {
      const t = await loadTimes(browser, url);
      console.log(
        `load from ${name}: engine ready ${t.ready.toFixed(0)} ms, first result ${t.shown.toFixed(0)} ms (median of ${runs})`,
      );
    }
    const unitSize = fs.statSync(unit).size;
    const b = await browserEngine(browser, server.url);
    const native = nativeEngine();
    const process_ = nativeProcess();
    console.log(`unit: ${(unitSize / 1048576).toFixed(1)} MiB`);
    console.log(
      `engine in Chromium (WebAssembly, in the worker): ${b.engine} ms (median of ${runs})`,
    );
    console.log(
      `engine native (engine_bench BM_FormatRealisticUnit): ${native.toFixed(0)} ms; ratio ${(b.engine / native).toFixed(2)}`,
    );
    console.log(
      `tabrosa-format, whole process: ${process_.toFixed(0)} ms; ratio ${(b.engine / process_).toFixed(2)}`,
    );
    console.log(
      `page: Format to result shown ${b.roundTrip} ms; file opened to result shown ${b.opened} ms`,
    );
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
