// Measures the page: what a visitor downloads (WebAssembly and JavaScript, raw and compressed),
// how long headless Chromium takes from the request to the engine's start and to the first
// result, how long the engine takes in the browser on a unit against the native engine and
// tabrosa-format on the same file, and what a 20 MB paste costs the page: the longest task of
// its main thread (while one runs the page answers nothing) and its memory, against
// tabrosa-format's on the same text.
//
//   NODE_PATH=build/tests/web/npm/node_modules node bench/web/page_bench.js \
//     SITE UNIT TABROSA_FORMAT ENGINE_BENCH [RUNS]
//
// SITE: the built page (build/web-wasm/web/site or build-web/web/site); UNIT: a unit, such as
// the 10 MiB one bench/engine/real_unit.sh makes; ENGINE_BENCH: build/bench/engine/engine_bench.
// The puppeteer-core of the page's test drives Debian's Chromium.
'use strict';

const { execFileSync } = require('child_process');
const os = require('os');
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
const mib = (bytes) => `${(bytes / 1048576).toFixed(0)} MiB`;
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

// The page's main thread, from the start: how long each task of 50 ms or more took; and the
// longest since the last look.
function watchLongTasks(page) {
  return page.evaluateOnNewDocument(() => {
    window.tabrosaLongTasks = [];
    new PerformanceObserver((list) => {
      for (const task of list.getEntries()) window.tabrosaLongTasks.push(task.duration);
    }).observe({ type: 'longtask', buffered: true });
  });
}
const longestTask = async (page) =>
  page.evaluate(() => Math.max(0, ...window.tabrosaLongTasks.splice(0)));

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
  await watchLongTasks(page);
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(url);
  await page.waitForSelector('body.ready');
  await longestTask(page);
  const { opened, formatAgain } = await openInPage(page);
  const openTask = await longestTask(page);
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
  console.log(
    `page: file opened to result shown: ${opened} ms; the page's longest task ${openTask.toFixed(0)} ms`,
  );
}

// The memory of the page processes of the Chromium whose pid is `browserPid` (Linux): for
// each renderer's pid, its resident size and its peak, in MiB.
function renderers(browserPid) {
  const processes = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const status = fs.readFileSync(`/proc/${pid}/status`, 'latin1');
      const commandLine = fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      processes.set(Number(pid), { status, renderer: commandLine.includes('--type=renderer') });
    } catch {
      // ended meanwhile
    }
  }
  const parent = (pid) => Number(/PPid:\s+(\d+)/.exec(processes.get(pid)?.status)?.[1] || 0);
  const found = new Map();
  for (const [pid, { status, renderer }] of processes) {
    let above = parent(pid);
    while (above > 1 && above !== browserPid) above = parent(above);
    if (!renderer || above !== browserPid) continue;
    const inMiB = (name) => Number(new RegExp(`${name}:\\s+(\\d+)`).exec(status)[1]) / 1024;
    found.set(pid, { rss: inMiB('VmRSS'), peak: inMiB('VmHWM') });
  }
  return found;
}

// tabrosa-format's peak resident size on `file`, in MiB, as the kernel counts it for a child.
function nativePeak(file) {
  const script =
    'import resource, subprocess, sys\n' +
    'subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)\n' +
    'print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)';
  return Number(execFileSync('python3', ['-c', script, tabrosaFormat, file])) / 1024;
}

// The unit's text, repeated to 20 MiB, pasted over the whole source.
async function largePaste(browser, url) {
  const block = fs.readFileSync(unit, 'latin1');
  const text = block.repeat(Math.ceil((20 * 1048576) / block.length)).slice(0, 20 * 1048576);
  const file = path.join(os.tmpdir(), `tabrosa-bench-paste-${process.pid}.pas`);
  fs.writeFileSync(file, text, 'latin1');
  const page = await browser.newPage();
  await watchLongTasks(page);
  await page.setViewport({ width: 1280, height: 900 });
  await browser
    .defaultBrowserContext()
    .overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await page.goto(url);
  await page.waitForSelector('body.ready');
  await page.waitForFunction(() => performance.getEntriesByName('tabrosa-result-shown').length > 0);
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.click('#source-editor .cm-content');
  await longestTask(page);
  const before = renderers(browser.process().pid);
  const began = Date.now();
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.press('KeyV', { commands: ['paste'] });
  await page.keyboard.up('Control');
  await page.waitForFunction(
    () => performance.getEntriesByName('tabrosa-result-shown').length > 1,
    { timeout: 300000, polling: 250 },
  );
  const shown = Date.now() - began;
  const pasteTask = await longestTask(page);
  // A key typed at the top: the new format of the whole text.
  await page.keyboard.down('Control');
  await page.keyboard.press('Home');
  await page.keyboard.up('Control');
  await page.keyboard.type('x');
  await page.waitForFunction(
    () => performance.getEntriesByName('tabrosa-result-shown').length > 2,
    { timeout: 300000, polling: 250 },
  );
  const typedTask = await longestTask(page);
  const after = renderers(browser.process().pid);
  // A page built before it said so tells no engine memory.
  const engineMemory = await page.evaluate(
    () => performance.getEntriesByName('tabrosa-result-shown').at(-1).detail?.engineMemory,
  );
  const session = await page.createCDPSession();
  await session.send('HeapProfiler.collectGarbage');
  const { usedSize } = await session.send('Runtime.getHeapUsage');
  await page.close();
  // The page's process: the renderer that grew most.
  let grown = null;
  for (const [pid, now] of after) {
    const then = before.get(pid);
    if (then && (!grown || now.peak - then.rss > grown.peak - grown.rss))
      grown = { rss: then.rss, peak: now.peak, now: now.rss };
  }
  console.log('the unit, repeated to 20 MiB, pasted over the source:');
  console.log(
    `  paste to result shown ${shown} ms; the page's longest task ${pasteTask.toFixed(0)} ms`,
  );
  console.log(
    `  a key typed then: the page's longest task until the new result ${typedTask.toFixed(0)} ms`,
  );
  if (grown) {
    console.log(
      `  the page's process: ${grown.rss.toFixed(0)} MiB before, ${grown.now.toFixed(0)} MiB after, ` +
        `peak ${grown.peak.toFixed(0)} MiB`,
    );
  }
  const engine = engineMemory ? `the engine's WebAssembly memory ${mib(engineMemory)}; ` : '';
  console.log(`  ${engine}the page's JavaScript heap, collected, ${mib(usedSize)}`);
  console.log(`  tabrosa-format on the same text: peak ${nativePeak(file).toFixed(0)} MiB`);
  fs.rmSync(file, { force: true });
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
    await largePaste(browser, server.url);
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
