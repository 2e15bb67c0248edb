// Bundles the page into OUT_DIR: index.html, tabrosa.js (the page, with the worker and the
// engine's WebAssembly inside it), tabrosa.css, the icon, and the licences of the packages
// bundled. The worker's script is a string in the page's, so nothing is fetched but the three
// files: the page works from any static host and from file://.
//
// Usage: NODE_PATH=.../node_modules node build.js ENGINE_JS ICON OUT_DIR
//   ENGINE_JS  the engine's module, as emscripten made it (the WebAssembly inside it)
//   ICON       the program's icon (SVG)
'use strict';

const esbuild = require('esbuild');
const fs = require('fs');
const path = require('path');

const [engineJs, icon, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node build.js ENGINE_JS ICON OUT_DIR');
  process.exit(2);
}
const source = path.join(__dirname, 'src');
const nodePaths = (process.env.NODE_PATH || '').split(path.delimiter).filter(Boolean);

const common = {
  bundle: true,
  format: 'iife',
  minify: true,
  target: ['chrome100', 'firefox100', 'safari15'],
  nodePaths,
  metafile: true,
  logLevel: 'warning',
};

// The engine's module is named in the worker as 'tabrosa-engine'.
const engineModule = {
  name: 'tabrosa-engine',
  setup(build) {
    build.onResolve({ filter: /^tabrosa-engine$/ }, () => ({ path: path.resolve(engineJs) }));
  },
};

// The licence of every package from npm that went into the bundles.
function bundledLicences(...metafiles) {
  const packages = new Set();
  for (const metafile of metafiles) {
    for (const input of Object.keys(metafile.inputs)) {
      const found = /node_modules\/((?:@[^/]+\/)?[^/]+)\//.exec(input);
      if (found) packages.add(found[1]);
    }
  }
  const texts = [];
  for (const name of [...packages].sort()) {
    const folder = nodePaths.map((p) => path.join(p, name)).find((p) => fs.existsSync(p));
    const licence = folder && fs.readdirSync(folder).find((f) => /^licen[cs]e/i.test(f));
    if (!licence) throw new Error(`no licence file for the bundled package ${name}`);
    const { version } = JSON.parse(fs.readFileSync(path.join(folder, 'package.json'), 'utf8'));
    texts.push(
      `${name} ${version}\n\n${fs.readFileSync(path.join(folder, licence), 'utf8').trim()}\n`,
    );
  }
  const rule = `\n${'-'.repeat(72)}\n\n`;
  return `The page bundles these packages from npm, under these terms:\n\n${texts.join(rule)}`;
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const worker = await esbuild.build({
    ...common,
    entryPoints: [path.join(source, 'worker.js')],
    plugins: [engineModule],
    write: false,
  });
  const page = await esbuild.build({
    ...common,
    entryPoints: [path.join(source, 'main.js')],
    define: { TABROSA_WORKER_SOURCE: JSON.stringify(worker.outputFiles[0].text) },
    loader: { '.pas': 'text' },
    outfile: path.join(outDir, 'tabrosa.js'),
  });
  await esbuild.build({
    ...common,
    entryPoints: [path.join(source, 'tabrosa.css')],
    outfile: path.join(outDir, 'tabrosa.css'),
  });
  fs.copyFileSync(path.join(source, 'index.html'), path.join(outDir, 'index.html'));
  fs.copyFileSync(icon, path.join(outDir, 'tabrosa.svg'));
  fs.writeFileSync(
    path.join(outDir, 'third-party-licences.txt'),
    bundledLicences(worker.metafile, page.metafile),
  );
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
