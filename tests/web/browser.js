// Debian's Chromium, headless, driven through puppeteer-core, and the page served as a static
// host serves it: by `python3 -m http.server`, as README tells. The machine may have no
// network, so Chromium is kept from reaching for one.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kChromium = process.env.TABROSA_CHROMIUM || '/usr/bin/chromium';

// Serves `folder` on a free port of the loopback address; answers its address and a stop.
function serve(folder) {
  const server = spawn(
    'python3',
    ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
    {
      stdio: ['ignore', 'pipe', 'ignore'],
    },
  );
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const found = /port (\d+)/.exec(said);
      if (found) {
        server.stdout.removeAllListeners('data');
        server.stdout.resume();
        resolve({ url: `http://127.0.0.1:${found[1]}/`, stop: () => server.kill() });
      }
    });
    server.on('exit', (code) => reject(new Error(`http.server ended with ${code}: ${said}`)));
  });
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tabrosa-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox needs an unprivileged user.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: kChromium, headless: true, args });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Downloads go into a folder of their own; `next()` answers the bytes of the next download that
// completes, with the name the page gave it.
async function catchDownloads(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tabrosa-downloads-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {
    behavior: 'allowAndName',
    downloadPath: folder,
    eventsEnabled: true,
  });
  const names = new Map();
  const waiting = [];
  session.on('Browser.downloadWillBegin', ({ guid, suggestedFilename }) =>
    names.set(guid, suggestedFilename),
  );
  session.on('Browser.downloadProgress', ({ guid, state }) => {
    if (state !== 'completed' && state !== 'canceled') return;
    const next = waiting.shift();
    if (!next) return;
    if (state === 'canceled') next.reject(new Error('the download was cancelled'));
    else next.resolve({ name: names.get(guid), bytes: fs.readFileSync(path.join(folder, guid)) });
  });
  return {
    next: () => new Promise((resolve, reject) => waiting.push({ resolve, reject })),
    remove: () => fs.rmSync(folder, { recursive: true, force: true }),
  };
}

module.exports = { serve, launch, catchDownloads };
