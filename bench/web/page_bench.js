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
  return { ready, shown };
}

// The unit opened in the page; answers the time from opening it to its result shown, and a
// function that formats it once more and answers the engine's time in the worker and the time
// from the button to the result shown.
async function openInPage(page) {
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
  const formatAgain = async () => {
    const roundTrip = await shownAfter(() => page.click('#format'));
    const info = await page.$eval('#result-info', (e) => e.textContent);
    return { engine: Number(/· (\d+) ms$/.exec(info)[1]), roundTrip };
  };
  return { opened, formatAgain };
}

// The native engine on the same unit: one repetition of engine_bench's realistic unit, in ms.
function nativeEngineOnce() {
  const output = execFileSync(
    engineBench,
    ['--benchmark_filter=^BM_FormatRealisticUnit$', '--benchmark_format=json'],
    { env: { ...process.env, TABROSA_BENCH_UNIT: path.resolve(unit) }, maxBuffer: 1 << 26 },
  );
  return JSON.parse(output).benchmarks[0].real_time;
}

// Its output goes to /dev/null, so that no pipe into this process is timed with it.
function nativeProcessOnce() {
  const devNull = fs.openSync('/dev/null', 'w');
  const began = process.hrtime.bigint();
  execFileSync(tabrosaFormat, [unit], { stdio: ['ignore', devNull, 'inherit'] });
  fs.closeSync(devNull);
  return Number(process.hrtime.bigint() - began) / 1e6;
}

const figures = (values) =>
  `median ${median(values).toFixed(0)} ms, best ${Math.min(...values).toFixed(0)} ms`;

// The three in turn, so that whatever else the machine does weighs on each alike.
async function engineSpeed(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(url);
  await page.waitForSelector('body.ready');
  const { opened, formatAgain } = await openInPage(page);
  const times = { browser: [], roundTrip: [], native: [], process: [] };
  for (let i = 0; i < runs; ++i) {
    const { engine, roundTrip } = await formatAgain();
    times.browser.push(engine);
    times.roundTrip.push(roundTrip);
    times.native.push(nativeEngineOnce());
    times.process.push(nativeProcessOnce());
  }
  await page.close();
  const ratio = (a, b) =>
    `${(median(a) / median(b)).toFixed(2)} by medians, ${(Math.min(...a) / Math.min(...b)).toFixed(2)} by bests`;
  console.log(`unit: ${(fs.statSync(unit).size / 1048576).toFixed(1)} MiB, ${runs} runs of each`);
  console.log(`engine in Chromium (WebAssembly, in the page's worker): ${figures(times.browser)}`);
  console.log(`engine native (engine_bench BM_FormatRealisticUnit): ${figures(times.native)}`);
  console.log(`  ratio browser / native: ${ratio(times.browser, times.native)}`);
  console.log(`tabrosa-format, the whole process: ${figures(times.process)}`);
  console.log(`  ratio browser engine / tabrosa-format: ${ratio(times.browser, times.process)}`);
  console.log(`page: Format pressed to result shown: ${figures(times.roundTrip)}`);
  console.log(`page: file opened to result shown: ${opened} ms`);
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
      console.log(`load from ${name}, ${runs} times in a fresh context:`);
      console.log(`  engine ready ${figures(t.ready)}; first result ${figures(t.shown)}`);
    }
    await engineSpeed(browser, server.url);
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
